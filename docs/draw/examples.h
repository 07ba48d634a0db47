#pragma once
// The worked examples that the pictures in docs/ show. Each is one structure
// and a row of states; each state is reached from the one before by a few
// steps, written as text so that the table reads like the sessions:
// "+N" inserts N, "-N" deletes N (the binary search tree), "-" takes the
// greatest value out (the heap), separated by blanks.

namespace avl {
struct AvlTree;
}
namespace bst {
struct BstTree;
}
namespace max_heap {
struct MaxHeap;
}

namespace examples {

enum class Structure { kAvl, kBst, kHeap };

constexpr int kMostStates = 10;  // the longest row of states
constexpr int kHeapSlots = 20;   // the heap's capacity, as the heap program has it

// One state: how it is reached and what its caption says.
struct State {
    const char* steps;    // the steps from the state before
    const char* caption;  // the line above its picture
};

struct Example {
    const char* name;           // the picture's file name, without ".svg"
    const char* title;          // the picture's title
    Structure structure;        // the structure the steps work on
    State states[kMostStates];  // in order; the first with null steps ends them
};

extern const Example kExamples[];
extern const int kExampleCount;

// The number of states of `example`.
int stateCount(const Example* example);

// Apply one state's steps. 1: every step was done. 0: a step is malformed,
// an insertion found no memory or no free slot, a deletion found nothing to
// delete; the steps before it are done and the rest are not.
int applyAvl(avl::AvlTree* tree, const char* steps);
int applyBst(bst::BstTree* tree, const char* steps);
int applyHeap(max_heap::MaxHeap* heap, const char* steps);

}  // namespace examples
