#pragma once
// The steps of the lists, the trees and the heap, one named report at the
// place where each step happens. Every report is for a viewer: the page draws
// the structure at each step, and a program's view finds by them the
// structure its main holds; the modules themselves never read them. A plain
// build compiles every report to nothing; a build that watches the
// structures defines STRUCTURES_STEP_REPORT and supplies the reports itself.
//
// The orderings a viewer relies on:
// - A step that changes the structure is reported once the change is made,
//   the structure then whole, but for a rotation: kAvlRotateLeft and
//   kAvlRotateRight come as it begins, and the turned subtree is linked to
//   its parent only after the rotation returns. The tree is whole again at
//   the next report, or when the insertion or deletion returns.
// - kAvlClimbed also names the node being inserted; the first one of an
//   insertion is at the new leaf's parent, the leaf linked below it. An
//   insertion into the empty tree climbs nowhere: the leaf is the root.
// - kAvlRemovalClimbed also names the node being removed; the first one of a
//   deletion is at that node's parent, the node unlinked there but not yet
//   released, and nodeCount one less only once the deletion returns. A
//   deletion of a root with at most one child climbs nowhere.
// - kAvlSuccessorFound comes before the successor's number is copied,
//   kAvlSuccessorMoved after, and both before the successor is unlinked.
// - kHeapPlaced comes after lastIndex has grown to the new value's slot, and
//   kHeapLastToTop after it has dropped: the value moved into slot 0 came
//   from slot lastIndex + 1.
// - A swap is reported once the two slots' values are exchanged.
// - kBstSuccessorFound comes before the successor's number is copied,
//   kBstSuccessorMoved after, and both before the successor is unlinked.
// - A list's search reports each node it passes, then kListStopped where it
//   stops; a node is reported linked once it is in the list, and unlinked
//   once it is out but not yet released.
// - A structure is reported created once it is whole and empty, destroyed
//   before any of it is released.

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
    // A deletion from the AVL tree.
    kAvlRightEven,       // the case chosen at `where`: its right child's two subtrees equally tall
    kAvlLeftEven,        // the mirror: its left child's two subtrees equally tall
    kAvlSuccessorFound,  // `where` is the in-order successor of the node being deleted
    kAvlSuccessorMoved,  // its number now stands in the deleted node's place too
    kAvlRemovalClimbed,  // the deletion is back at `where`: its child relinked, its height set
};

#ifdef STRUCTURES_STEP_REPORT
// Defined by the program that watches. `where` is a node or the heap; `value`
// is what the step names, `parent` and `child` the two slots of a swap.
void report(Step step, const void* where, int value = 0);
// A climb's step at `where`, a node of the tree; `inserted` is the new node,
// or for kAvlRemovalClimbed the node being removed.
void report(Step step, const void* where, const void* inserted);
void reportSwap(Step step, const void* heap, std::ptrdiff_t parent, std::ptrdiff_t child);
// A list's step: `predecessor` and `locus` are nodes of `list`, or null.
void reportList(Step step, const void* list, const void* predecessor, const void* locus);
#else
inline void report(Step /*step*/, const void* /*where*/, int /*value*/ = 0) {}
inline void report(Step /*step*/, const void* /*where*/, const void* /*inserted*/) {}
inline void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                       std::ptrdiff_t /*child*/) {}
inline void reportList(Step /*step*/, const void* /*list*/, const void* /*predecessor*/,
                       const void* /*locus*/) {}
#endif

}  // namespace steps
