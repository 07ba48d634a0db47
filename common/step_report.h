#pragma once
// The steps of the lists, the trees and the heap that a viewer may show, one named report
// at the place where each step happens. A plain build compiles every report to
// nothing; a build that watches the structures defines STRUCTURES_STEP_REPORT
// and supplies steps::report itself.

#include <cstddef>

namespace steps {

enum Step {
    kAvlClimbed,      // the insertion is back at `where`: its child linked, its height set
    kAvlBalanceRead,  // `where` has balance `value` (left height minus right height)
    kAvlRightRight,   // the case chosen at `where`, named by the path to its tall grandchild
    kAvlRightLeft,    // and the three other cases, alike
    kAvlLeftLeft,
    kAvlLeftRight,
    kAvlRotateLeft,      // about to turn left about `where`
    kAvlRotateRight,     // about to turn right about `where`
    kBstSuccessorFound,  // `where` is the in-order successor of the node being deleted
    kBstSuccessorMoved,  // its number now stands in the deleted node's place too
    kHeapPlaced,         // the new value is in slot `value`
    kHeapSwappedUp,      // a value moved up: the parent's slot and the child's were swapped
    kHeapLastToTop,      // the last value was moved into slot 0
    kHeapSwappedDown,    // a value moved down: the parent's slot and the child's were swapped
    // The three ordered lists share their steps; `list` names the list.
    kListWalked,    // the search passed `predecessor`, less than the sought value, to `locus`
    kListStopped,   // the search stopped at `locus` (null: the end), not less than it
    kListLinked,    // `locus`, the new node, is linked in after `predecessor` (null: the front)
    kListCounted,   // the word at `locus` was there already: its count went up by one
    kListUnlinked,  // `locus`, the node after `predecessor`, is unlinked, not yet released
    // A structure made, whole and empty, and one about to be released; `where`
    // is it. A program's viewer finds the structure its main holds by these.
    kAvlCreated,
    kAvlDestroyed,
    kBstCreated,
    kBstDestroyed,
    kHeapCreated,
    kHeapDestroyed,
    kWordListCreated,
    kWordListDestroyed,
    kBiWordListCreated,
    kBiWordListDestroyed,
    kNumberListCreated,
    kNumberListDestroyed,
};

#ifdef STRUCTURES_STEP_REPORT
// Defined by the program that watches. `where` is a node or the heap; `value`
// is what the step names, `parent` and `child` the two slots of a swap.
void report(Step step, const void* where, int value = 0);
void reportSwap(Step step, const void* heap, std::ptrdiff_t parent, std::ptrdiff_t child);
// A list's step: `predecessor` and `locus` are nodes of `list`, or null.
void reportList(Step step, const void* list, const void* predecessor, const void* locus);
#else
inline void report(Step /*step*/, const void* /*where*/, int /*value*/ = 0) {}
inline void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                       std::ptrdiff_t /*child*/) {}
inline void reportList(Step /*step*/, const void* /*list*/, const void* /*predecessor*/,
                       const void* /*locus*/) {}
#endif

}  // namespace steps
