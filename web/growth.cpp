// The growth view's runs: one structure of its own at a time, apart from the
// six the page draws, into which the page inserts n values one by one and
// reads after each insertion what it cost (costs.h) and how tall the tree
// is. Its reports reach the same hooks as the page's (tree_steps.cpp,
// list_steps.cpp), watched while the run measures whether or not the page
// records, which count them here and draw nothing.
//
// A word list is given each value as a word of five digits, "00042", so
// that the words sort as their numbers do.

#include <cstdio>
#include <new>

#include "avl/avl.h"
#include "bst/bst.h"
#include "common/step_report.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "web/costs.h"
#include "web/export.h"
#include "web/frames.h"
#include "web/kinds.h"
#include "web/word_tally.h"
#include "words/bi_word_list.h"
#include "words/word_list.h"

namespace growth {

namespace {

// The structure measured is the one whose pointer is set; the others are null.
struct Run {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    max_heap::MaxHeap* heap;
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;
    int count;           // the values inserted
    costs::Tally tally;  // what the last insertion cost
};

Run run;

// Adds the word of `value` to a word list, five digits that sort as the
// numbers do: the module's addNode result.
template <typename List>
int _tally(List* list, int value) {
    char word[16];
    std::snprintf(word, sizeof word, "%05d", value);
    return word_tally::add(list, word);
}

// The levels of the search tree: its nodes walked depth first, each with its
// depth, from a stack of room for every node (a chain of 10,000 nodes is too
// deep to walk by recursion on the page's stack). -1 when memory ran out.
int _bstHeight() {
    struct Visit {
        const bst::BstNode* node;
        int depth;
    };
    if (run.bstTree->root == nullptr) {
        return 0;
    }
    Visit* stack = new (std::nothrow) Visit[static_cast<unsigned>(run.count) + 1];
    if (stack == nullptr) {
        return -1;
    }
    int height = 0;
    int size = 0;
    stack[size++] = {run.bstTree->root, 1};
    // A node is on the stack once, and popped before its children are pushed.
    while (size > 0) {
        const Visit visit = stack[--size];
        height = visit.depth > height ? visit.depth : height;
        if (visit.node->leftChild != nullptr) {
            stack[size++] = {visit.node->leftChild, visit.depth + 1};
        }
        if (visit.node->rightChild != nullptr) {
            stack[size++] = {visit.node->rightChild, visit.depth + 1};
        }
    }
    delete[] stack;
    return height;
}

// From now on the reports are the run's: counted into its tally.
void _measure() {
    costs::measure(&run.tally);
    steps::viewer::watching = 1;
}

// The reports are the page's again, reaching the glue only while it records.
void _measured() {
    costs::measure(nullptr);
    steps::viewer::watching = frames::recording();
}

void _release() {
    run.avlTree = avl::AVL_Destroy(run.avlTree);
    run.bstTree = bst::BST_Destroy(run.bstTree);
    if (run.heap != nullptr) {
        max_heap::heapDestroy(run.heap);
        run.heap = nullptr;
    }
    number_list::destroyList(run.numbers);
    run.numbers = nullptr;
    word_list::destroyList(run.words);
    run.words = nullptr;
    bi_word_list::destroyList(run.biWords);
    run.biWords = nullptr;
}

}  // namespace

}  // namespace growth

using growth::run;

// Starts a run on a new, empty structure numbered `kind` (web/kinds.h),
// which takes up to `most` values (the heap's capacity; the others take any
// number): 1 done; 0 memory ran out or no such structure, no run then.
// The structure of the run before is released.
WEB_EXPORT int web_growth_start(int kind, int most) {
    // The reports of making and releasing a structure are the run's too.
    growth::_measure();
    growth::_release();
    int made = 0;
    if (kinds::isKind(kind) && most >= 0) {
        switch (static_cast<kinds::Kind>(kind)) {
            case kinds::kAvl:
                made = (run.avlTree = avl::AVL_Create()) != nullptr;
                break;
            case kinds::kBst:
                made = (run.bstTree = bst::BST_Create()) != nullptr;
                break;
            case kinds::kHeap:
                made = (run.heap = max_heap::heapCreate(most)) != nullptr;
                break;
            case kinds::kNumbers:
                made = (run.numbers = number_list::createList()) != nullptr;
                break;
            case kinds::kWords:
                made = (run.words = word_list::createList()) != nullptr;
                break;
            default:
                made = (run.biWords = bi_word_list::createList()) != nullptr;
                break;
        }
    }
    growth::_measured();
    run.count = 0;
    run.tally = {};
    return made;
}

// Inserts `value` into the run's structure, its cost counted afresh: 1 done;
// 0 not (no memory, the heap full, no run). A list given a value it holds
// already is unchanged, and that is done too.
WEB_EXPORT int web_growth_insert(int value) {
    run.tally = {};
    growth::_measure();
    int done = 0;
    if (run.avlTree != nullptr) {
        done = avl::AVL_Insert(run.avlTree, value);
    } else if (run.bstTree != nullptr) {
        done = bst::BST_Insert(run.bstTree, value);
    } else if (run.heap != nullptr) {
        done = max_heap::heapInsert(run.heap, value);
    } else if (run.numbers != nullptr) {
        done = number_list::addNode(run.numbers, value) >= 0;
    } else if (run.words != nullptr) {
        done = growth::_tally(run.words, value) >= 0;
    } else if (run.biWords != nullptr) {
        done = growth::_tally(run.biWords, value) >= 0;
    }
    growth::_measured();
    run.count += done;
    return done;
}

// What the last insertion cost in `category` (costs::Category).
WEB_EXPORT int web_growth_cost(int category) {
    return category >= 0 && category < costs::kCategories
               ? costs::total(&run.tally, static_cast<costs::Category>(category))
               : 0;
}

// The levels of the run's tree (the heap's too, a complete one) now; 0 for
// an empty one or a list; -1 when memory ran out measuring it.
WEB_EXPORT int web_growth_height() {
    if (run.avlTree != nullptr) {
        return run.avlTree->root == nullptr ? 0 : run.avlTree->root->subtreeHeight;
    }
    if (run.bstTree != nullptr) {
        return growth::_bstHeight();
    }
    int levels = 0;
    if (run.heap != nullptr) {
        // Slot s is on level k when 2^k - 1 <= s < 2^(k+1) - 1.
        for (int first = 0; first <= run.heap->lastIndex; first = 2 * first + 1) {
            ++levels;
        }
    }
    return levels;
}

// Releases the run's structure.
WEB_EXPORT void web_growth_end() {
    growth::_measure();
    growth::_release();
    growth::_measured();
    run.count = 0;
}
