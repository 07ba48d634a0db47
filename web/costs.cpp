#include "web/costs.h"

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
    unsigned categories;  // what each adds one to
};

// The one table of what each step costs; a step not named here costs
// nothing. The trees' walks down report no step, so their nodes compared
// and links followed are not counted: a tree's descent shows in its height.
constexpr Row kTable[] = {
    {steps::kListWalked, kLists, kNodeCompared | kLinkFollowed},  // less: on to the next node
    {steps::kListStopped, kLists, kNodeCompared},                 // not less: the search stops
    {steps::kAvlRotateLeft, _only(kinds::kAvl), kRotation},
    {steps::kAvlRotateRight, _only(kinds::kAvl), kRotation},
    {steps::kHeapSwappedUp, _only(kinds::kHeap), kSwap},
    {steps::kHeapSwappedDown, _only(kinds::kHeap), kSwap},
};

// Room for every steps::Step; a row past it does not compile.
constexpr int kMostSteps = 64;

// The table by step, so that a report costs one look-up.
struct ByStep {
    unsigned categories[kMostSteps];
};

constexpr ByStep _byStep() {
    ByStep index{};
    for (const Row& row : kTable) {
        index.categories[row.step] |= row.categories;
    }
    return index;
}

constexpr ByStep kByStep = _byStep();

struct Counting {
    Tally page;       // the page's last operation
    Tally* measured;  // the growth view's, while it measures; null: none
};

Counting counting;

}  // namespace

void add(Tally* tally, steps::Step step, const void* node) {
    unsigned categories = kByStep.categories[step];
    if (step == steps::kListStopped && node == nullptr) {
        categories &= ~kNodeCompared;  // stopped at the end: no node there
    }
    // A search of n nodes makes n reports: one add each, with no branch.
    tally->counts[kCompared] += static_cast<int>(categories & 1U);
    tally->counts[kFollowed] += static_cast<int>(categories >> kFollowed & 1U);
    tally->counts[kRotations] += static_cast<int>(categories >> kRotations & 1U);
    tally->counts[kSwaps] += static_cast<int>(categories >> kSwaps & 1U);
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
