#include "web/costs.h"

#include <algorithm>
#include <iterator>

namespace costs {

namespace {

// The categories as bits of a table row.
constexpr unsigned kNodeCompared = 1U << kCompared;
constexpr unsigned kLinkFollowed = 1U << kFollowed;
constexpr unsigned kRotation = 1U << kRotations;
constexpr unsigned kSwap = 1U << kSwaps;

// The structures as bits of a table row: one, or the three lists, which
// share their steps.
constexpr unsigned _only(kinds::Kind kind) {
    return 1U << kind;
}
constexpr unsigned kLists = _only(kinds::kNumbers) | _only(kinds::kWords) | _only(kinds::kBiWords);

struct Row {
    steps::Step step;
    unsigned structures;  // whose reports these are
    unsigned categories;  // what each report counts one in
};

// The one table of what each step costs; a step not named here costs
// nothing. A tree's walk down compares a node and follows one of its links;
// the successor's search only follows left links.
constexpr Row kTable[] = {
    {steps::kListWalked, kLists, kNodeCompared | kLinkFollowed},  // less: on to the next node
    {steps::kListStopped, kLists, kNodeCompared},                 // not less: the search stops
    {steps::kBstWentLeft, _only(kinds::kBst), kNodeCompared | kLinkFollowed},
    {steps::kBstWentRight, _only(kinds::kBst), kNodeCompared | kLinkFollowed},
    {steps::kBstFound, _only(kinds::kBst), kNodeCompared},  // equal: the search stops
    {steps::kBstSuccessorWalked, _only(kinds::kBst), kLinkFollowed},
    {steps::kAvlWentLeft, _only(kinds::kAvl), kNodeCompared | kLinkFollowed},
    {steps::kAvlWentRight, _only(kinds::kAvl), kNodeCompared | kLinkFollowed},
    {steps::kAvlFound, _only(kinds::kAvl), kNodeCompared},
    {steps::kAvlSuccessorWalked, _only(kinds::kAvl), kLinkFollowed},
    {steps::kAvlRotateLeft, _only(kinds::kAvl), kRotation},
    {steps::kAvlRotateRight, _only(kinds::kAvl), kRotation},
    {steps::kHeapSwappedUp, _only(kinds::kHeap), kSwap},
    {steps::kHeapSwappedDown, _only(kinds::kHeap), kSwap},
};

// Each row's step has its place in a tally.
static_assert(std::all_of(std::begin(kTable), std::end(kTable),
                          [](const Row& row) { return static_cast<int>(row.step) < kMostSteps; }),
              "a step of the table has no place in a Tally");

struct Counting {
    Tally page;       // the page's last operation
    Tally* measured;  // the growth view's, while it measures; null: none
};

Counting counting;

}  // namespace

void add(Tally* tally, steps::Step step, const void* node) {
    if (static_cast<int>(step) >= kMostSteps) {
        return;  // no row's step (_fits), so it costs nothing
    }
    ++tally->reports[step];
    if (step == steps::kListStopped && node == nullptr) {
        ++tally->endStops;
    }
}

int total(const Tally* tally, Category category) {
    int sum = 0;
    for (const Row& row : kTable) {
        if ((row.categories >> category & 1U) != 0) {
            sum += tally->reports[row.step];
        }
    }
    // A search that stopped at the end compared no node there.
    return category == kCompared ? sum - tally->endStops : sum;
}

int applies(kinds::Kind kind, Category category) {
    for (const Row& row : kTable) {
        if ((row.structures >> kind & 1U) != 0 && (row.categories >> category & 1U) != 0) {
            return 1;
        }
    }
    return 0;
}

int count(steps::Step step, const void* node) {
    add(counting.measured != nullptr ? counting.measured : &counting.page, step, node);
    return counting.measured != nullptr;
}

void restart() {
    counting.page = {};
}

const Tally* last() {
    return &counting.page;
}

void measure(Tally* tally) {
    counting.measured = tally;
}

}  // namespace costs
