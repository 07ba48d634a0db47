// web_costs < growth_runs.txt: for each run of the growth view named there
// (an input, N, a seed, then the n to report), inserts the N values into
// each structure of the native modules, built with their step reports,
// which the tool itself receives, and prints one JSON line a structure: at
// each n named, what the n-th insertion cost in each category that applies
// to it, counted through the page's own table (web/costs.h), and the
// height of the tree (and of the heap, a complete one) after it. The
// growth view's figures are compared with these.
//
// The values and their order are drawn here as the page draws them
// (web/src/growth.js): 1 to N, N down to 1, or 1 to N shuffled by a 32-bit
// xorshift from the seed; a word list is given each as five digits.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "avl/avl.h"
#include "bst/bst.h"
#include "common/step_report.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "web/costs.h"
#include "web/kinds.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace {

costs::Tally tally;  // what the insertion being done costs

struct Run {
    std::string order;
    int most;
    std::uint32_t seed;
    std::vector<int> reported;  // the n whose figures are written
};

std::vector<int> valuesOf(const Run& run) {
    std::vector<int> values(static_cast<std::size_t>(run.most));
    for (int at = 0; at < run.most; ++at) {
        values[static_cast<std::size_t>(at)] = run.order == "descending" ? run.most - at : at + 1;
    }
    if (run.order == "random") {
        std::uint32_t state = run.seed;
        for (int at = run.most - 1; at > 0; --at) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const auto other = static_cast<std::size_t>(state % static_cast<std::uint32_t>(at + 1));
            std::swap(values[static_cast<std::size_t>(at)], values[other]);
        }
    }
    return values;
}

int bstHeight(const bst::BstNode* node) {
    if (node == nullptr) {
        return 0;
    }
    const int left = bstHeight(node->leftChild);
    const int right = bstHeight(node->rightChild);
    return 1 + (left > right ? left : right);
}

template <typename List>
void tallyWord(List* list, int value) {
    char word[16];
    std::snprintf(word, sizeof word, "%05d", value);
    word_entry::WordEntry* entry = word_entry::createToken(word);
    if (entry != nullptr && addNode(list, entry) != 0) {
        word_entry::destroyToken(entry);
    }
}

// The structure a run is of: the one pointer set, the others null.
struct Measured {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    max_heap::MaxHeap* heap;
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;
};

Measured make(kinds::Kind kind, int most) {
    return {kind == kinds::kAvl ? avl::AVL_Create() : nullptr,
            kind == kinds::kBst ? bst::BST_Create() : nullptr,
            kind == kinds::kHeap ? max_heap::heapCreate(most) : nullptr,
            kind == kinds::kNumbers ? number_list::createList() : nullptr,
            kind == kinds::kWords ? word_list::createList() : nullptr,
            kind == kinds::kBiWords ? bi_word_list::createList() : nullptr};
}

void insert(const Measured& measured, int value) {
    if (measured.avlTree != nullptr) {
        avl::AVL_Insert(measured.avlTree, value);
    } else if (measured.bstTree != nullptr) {
        bst::BST_Insert(measured.bstTree, value);
    } else if (measured.heap != nullptr) {
        max_heap::heapInsert(measured.heap, value);
    } else if (measured.numbers != nullptr) {
        number_list::addNode(measured.numbers, value);
    } else if (measured.words != nullptr) {
        tallyWord(measured.words, value);
    } else {
        tallyWord(measured.biWords, value);
    }
}

// The levels of the tree holding `count` values; 0 for a list.
int height(const Measured& measured, int count) {
    if (measured.avlTree != nullptr) {
        return measured.avlTree->root->subtreeHeight;
    }
    if (measured.bstTree != nullptr) {
        return bstHeight(measured.bstTree->root);
    }
    int levels = 0;
    while (measured.heap != nullptr && (1 << levels) - 1 < count) {
        ++levels;  // levels 0 to levels - 1 hold 2^levels - 1 slots
    }
    return levels;
}

void release(const Measured& measured) {
    avl::AVL_Destroy(measured.avlTree);
    bst::BST_Destroy(measured.bstTree);
    if (measured.heap != nullptr) {
        max_heap::heapDestroy(measured.heap);
    }
    number_list::destroyList(measured.numbers);
    word_list::destroyList(measured.words);
    bi_word_list::destroyList(measured.biWords);
}

// One structure's run: the figures at each reported n.
struct Figures {
    std::vector<std::vector<int>> counts;  // by category, then by reported n
    std::vector<int> heights;
};

Figures measure(kinds::Kind kind, const Run& run) {
    const Measured measured = make(kind, run.most);
    Figures figures;
    figures.counts.resize(costs::kCategories);
    const std::vector<int> values = valuesOf(run);
    std::size_t next = 0;  // the next reported n
    for (int n = 1; n <= run.most; ++n) {
        tally = {};
        insert(measured, values[static_cast<std::size_t>(n - 1)]);
        if (next == run.reported.size() || run.reported[next] != n) {
            continue;
        }
        ++next;
        for (int category = 0; category < costs::kCategories; ++category) {
            figures.counts[static_cast<std::size_t>(category)].push_back(
                costs::total(&tally, static_cast<costs::Category>(category)));
        }
        figures.heights.push_back(height(measured, n));
    }
    release(measured);
    return figures;
}

void printList(const char* name, const std::vector<int>& numbers) {
    std::printf(",\"%s\":[", name);
    for (std::size_t at = 0; at < numbers.size(); ++at) {
        std::printf(at == 0 ? "%d" : ",%d", numbers[at]);
    }
    std::putchar(']');
}

void printRun(const Run& run) {
    const char* names[] = {"avl", "bst", "heap", "numbers", "words", "biwords"};
    for (int kind = kinds::kAvl; kind <= kinds::kBiWords; ++kind) {
        const auto structure = static_cast<kinds::Kind>(kind);
        const Figures figures = measure(structure, run);
        std::printf("{\"order\":\"%s\",\"most\":%d,\"seed\":%u,\"kind\":\"%s\"", run.order.c_str(),
                    run.most, static_cast<unsigned>(run.seed), names[kind]);
        printList("n", run.reported);
        for (int category = 0; category < costs::kCategories; ++category) {
            if (costs::applies(structure, static_cast<costs::Category>(category))) {
                printList(costs::kNames[category],
                          figures.counts[static_cast<std::size_t>(category)]);
            }
        }
        if (!kinds::isList(structure)) {
            printList("height", figures.heights);
        }
        std::puts("}");
    }
}

// Reads one run's line; comment lines and blank ones are skipped. 1 read;
// 0 the input ended; -1 a line that is not a run.
int nextRun(Run* run) {
    char line[1024];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (line[0] == '#' || line[0] == '\n') {
            continue;
        }
        char order[16];
        unsigned seed = 0;
        int used = 0;
        if (std::sscanf(line, "%15s %d %u%n", order, &run->most, &seed, &used) != 3) {
            return -1;
        }
        run->order = order;
        run->seed = seed;
        run->reported.clear();
        int n = 0;
        int more = 0;
        for (const char* at = line + used; std::sscanf(at, "%d%n", &n, &more) == 1; at += more) {
            run->reported.push_back(n);
        }
        return 1;
    }
    return 0;
}

}  // namespace

// The modules report here, every one watched; each report is counted
// through the page's table.
namespace steps::viewer {

int watching = 1;

void report(Step step, const void* where, int /*value*/) {
    costs::add(&tally, step, where);
}

void report(Step step, const void* where, const void* /*inserted*/) {
    costs::add(&tally, step, where);
}

void reportSwap(Step step, const void* heap, std::ptrdiff_t /*parent*/, std::ptrdiff_t /*child*/) {
    costs::add(&tally, step, heap);
}

void reportList(Step step, const void* /*list*/, const void* /*predecessor*/, const void* locus) {
    costs::add(&tally, step, locus);
}

}  // namespace steps::viewer

int main() {
    Run run;
    int read = 0;
    while ((read = nextRun(&run)) == 1) {
        printRun(run);
    }
    if (read < 0) {
        std::fputs("web_costs: a line is not a run: ORDER N SEED n...\n", stderr);
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
