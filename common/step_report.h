#pragma once
// The steps of the lists, the trees and the heap, one named report at the
// place where each step happens. Every report is for a viewer: the page draws
// the structure at each step, and a program's view finds by them the
// structure its main holds; the modules themselves never read them. A plain
// build compiles every report to nothing, its machine code the same as with
// no report written; a build that watches the structures defines
// STRUCTURES_STEP_REPORT and supplies the viewer below.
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
// - A descent of either search tree reports each node it compares, from the
//   root down, before it follows the link it chose: kBstWentLeft or
//   kBstWentRight (kAvlWentLeft, kAvlWentRight), each `where` a child of the
//   one before. An insertion's come before its leaf is linked, and so before
//   its first climb; an insertion into the empty tree compares nothing. A
//   look-up's or a deletion's search ends with kBstFound (kAvlFound) at the
//   node it stops at, before anything is unlinked, or with no report when it
//   runs off the tree.
// - The successor's search begins at the right child of the node found, and
//   reports kBstSuccessorWalked (kAvlSuccessorWalked) at each node it leaves
//   for that node's left child, then kBstSuccessorFound (kAvlSuccessorFound)
//   at the node with none.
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
    // A descent of the search tree, one report at each node it compares;
    // `value` is the number sought. The step says which way the code went.
    kBstWentLeft,         // less than `where`'s number: the descent goes left
    kBstWentRight,        // not less (an insertion), or greater (a search): it goes right
    kBstFound,            // the look-up or the deletion's search stops at `where`, holding it
    kBstSuccessorWalked,  // the successor's search passes `where`, going left
    // The same four in the AVL tree.
    kAvlWentLeft,         // less than `where`'s number: the descent goes left
    kAvlWentRight,        // not less (an insertion), or greater (a search): it goes right
    kAvlFound,            // the look-up or the deletion's search stops at `where`, holding it
    kAvlSuccessorWalked,  // the successor's search passes `where`, going left
};

#ifdef STRUCTURES_STEP_REPORT
// A watching build's reports reach the viewer only while it watches: each is
// inlined where the module reports, a load of `viewer::watching` and a
// branch, and calls out only when the flag is set. The viewer defines the
// flag and sets it: the page while it records an operation's frames or
// measures a structure of its own, a program's view and the page's native
// tools for the whole run. A viewer hears nothing while the flag is clear:
// what it follows through the reports it takes up afresh once it watches
// again (the page deals its heap's keys anew).
namespace viewer {

extern int watching;  // nonzero: the reports reach the functions below

// Defined by the viewer. `where` is a node or the heap; `value` is what the
// step names, `parent` and `child` the two slots of a swap.
void report(Step step, const void* where, int value);
// A climb's step at `where`, a node of the tree; `inserted` is the new node,
// or for kAvlRemovalClimbed the node being removed.
void report(Step step, const void* where, const void* inserted);
void reportSwap(Step step, const void* heap, std::ptrdiff_t parent, std::ptrdiff_t child);
// A list's step: `predecessor` and `locus` are nodes of `list`, or null.
void reportList(Step step, const void* list, const void* predecessor, const void* locus);

}  // namespace viewer

inline void report(Step step, const void* where, int value = 0) {
    if (viewer::watching != 0) {
        viewer::report(step, where, value);
    }
}
inline void report(Step step, const void* where, const void* inserted) {
    if (viewer::watching != 0) {
        viewer::report(step, where, inserted);
    }
}
inline void reportSwap(Step step, const void* heap, std::ptrdiff_t parent, std::ptrdiff_t child) {
    if (viewer::watching != 0) {
        viewer::reportSwap(step, heap, parent, child);
    }
}
inline void reportList(Step step, const void* list, const void* predecessor, const void* locus) {
    if (viewer::watching != 0) {
        viewer::reportList(step, list, predecessor, locus);
    }
}
#elif defined(__clang__)
// A plain build's reports do nothing. Clang, which builds the fuzzers, drops
// an empty inline call as it reads it.
inline void report(Step /*step*/, const void* /*where*/, int /*value*/ = 0) {}
inline void report(Step /*step*/, const void* /*where*/, const void* /*inserted*/) {}
inline void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                       std::ptrdiff_t /*child*/) {}
inline void reportList(Step /*step*/, const void* /*list*/, const void* /*predecessor*/,
                       const void* /*locus*/) {}
#else
// A plain build's reports do nothing, and are declared to read and write no
// memory (gnu::const), so that GCC drops each call as it reads it. An empty
// inline function would go only once inlined, and a loop with one in it
// would by then be laid out otherwise: the same code, other instructions.
// GCC keeps gnu::const for a function that returns something, hence
// NoReport; clang would warn that its result is unused, hence the plain
// form above.
struct NoReport {};
[[gnu::const]] inline NoReport report(Step /*step*/, const void* /*where*/,
                                      int /*value*/ = 0) noexcept {
    return {};
}
[[gnu::const]] inline NoReport report(Step /*step*/, const void* /*where*/,
                                      const void* /*inserted*/) noexcept {
    return {};
}
[[gnu::const]] inline NoReport reportSwap(Step /*step*/, const void* /*heap*/,
                                          std::ptrdiff_t /*parent*/,
                                          std::ptrdiff_t /*child*/) noexcept {
    return {};
}
[[gnu::const]] inline NoReport reportList(Step /*step*/, const void* /*list*/,
                                          const void* /*predecessor*/,
                                          const void* /*locus*/) noexcept {
    return {};
}
#endif

}  // namespace steps
