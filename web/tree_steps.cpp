// The AVL tree, the binary search tree and the heap the page holds, their
// operations, and their modules' steps turned into frames: a caption in
// words and the nodes (or the heap's slots) the step is about.

#include <cstdint>
#include <cstdio>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "common/step_report.h"
#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "web/costs.h"
#include "web/families.h"

namespace trees {

namespace {

using frames::kTextSize;
using kinds::Kind;

constexpr const char* kNotLess = "\u2265";  // the sign "greater than or equal to", in UTF-8

// What a descent is for, which its captions say: an insertion sends an
// equal number right, a search stops at it.
enum class Descent { kInsertion, kLookup, kDeletion };

struct Held {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    int bstCount;  // nodes in bstTree; the tree keeps no count
    max_heap::MaxHeap* heap;
    // Who each slot's value is, followed through the swaps of a recorded
    // operation, by which the page draws the heap in place. An operation
    // the page replays unrecorded reports nothing: the keys are then dealt
    // afresh, slot by slot, when the heap is next drawn (heapKeysStale).
    unsigned long heapKeys[kinds::kHeapSlots];
    unsigned long nextHeapKey;
    int heapKeysStale;  // 1: an unrecorded operation changed the heap since its keys were dealt

    int rotations;         // rotations the AVL insertion made
    const void* markLeaf;  // the new leaf, once hung in
    Descent descent;       // what the operation's descent is for
    const void* compared;  // the node the descent compared last; null: none yet
    int wentLeft;          // 1: from `compared` the descent went left
    int leafPending;       // 1: the AVL insertion has not yet linked its new leaf
    int removalPending;    // 1: the AVL deletion has not yet climbed from the node it unlinked
    int successorMoved;    // 1: the deletion copied a successor's number up
};

Held held;

const void* _structure(Kind kind) {
    const void* const structures[] = {held.avlTree, held.bstTree, held.heap};
    return structures[kind];
}

unsigned long _key(const void* node) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
}

frames::Marks _node(const void* node) {
    return {node, nullptr, 0, -1, -1, 0};
}

// A node and the path a descent took from the root down to it.
frames::Marks _path(const void* node) {
    return {node, nullptr, 0, -1, -1, 1};
}

frames::Marks _slots(int slot, int otherSlot) {
    return {nullptr, nullptr, 0, slot, otherSlot, 0};
}

// An insertion, a deletion or a take the page replays, recording nothing:
// the module called, and of the glue's records only the search tree's count
// kept, and the heap's keys marked stale.
int _insertUnrecorded(Kind kind, int value) {
    switch (kind) {
        case kinds::kAvl:
            return avl::AVL_Insert(held.avlTree, value);
        case kinds::kBst: {
            const int inserted = bst::BST_Insert(held.bstTree, value);
            held.bstCount += inserted;
            return inserted;
        }
        default:
            held.heapKeysStale = 1;
            return max_heap::heapInsert(held.heap, value);
    }
}

int _removeUnrecorded(Kind kind, int value) {
    if (kind == kinds::kAvl) {
        return avl::AVL_Delete(held.avlTree, value);
    }
    const int deleted = bst::BST_Delete(held.bstTree, value);
    held.bstCount -= deleted;
    return deleted;
}

int _takeUnrecorded(int* value) {
    held.heapKeysStale = 1;
    return max_heap::heapDelete(held.heap, value);
}

// One operation of a recorded batch on `kind`, as insert, remove and take
// do it. A search tree has no take and the heap no deletion: kNoStructure.
int _replayOne(Kind kind, const batch::Operation& operation, int* taken) {
    const bool heap = kind == kinds::kHeap;
    switch (operation.type) {
        case batch::kInsert:
            if (heap && held.heap->lastIndex + 1 >= kinds::kHeapSlots) {
                return 0;
            }
            return insert(kind, operation.value);
        case batch::kDelete:
            return remove(kind, operation.value);
        default:
            if (!heap) {
                frames::drop();
                return kinds::kNoStructure;
            }
            return take(taken);
    }
}

// The batch refused at operation `at` with `result`, which stands in place
// of its type: the number done before it.
int _refused(batch::Operation* operations, int at, int result) {
    operations[at].type = result;
    return at;
}

// An unrecorded batch on a search tree, `kind` the same for every
// operation: its module called for each, and the search tree's count kept.
int _replaySearchTree(Kind kind, batch::Operation* operations, int count) {
    for (int at = 0; at < count; ++at) {
        const batch::Operation& operation = operations[at];
        int result = kinds::kNoStructure;
        switch (operation.type) {
            case batch::kInsert:
                result = _insertUnrecorded(kind, operation.value);
                break;
            case batch::kDelete:
                result = _removeUnrecorded(kind, operation.value);
                break;
            default:
                frames::drop();  // a tree has no take
                break;
        }
        if (result != 1) {
            return _refused(operations, at, result);
        }
    }
    return count;
}

// An unrecorded batch on the heap: its module called for each operation.
int _replayHeap(batch::Operation* operations, int count, int* taken) {
    for (int at = 0; at < count; ++at) {
        const batch::Operation& operation = operations[at];
        int result = kinds::kNoStructure;
        switch (operation.type) {
            case batch::kInsert:
                // A full heap's insertion is not tried, as the page does not
                // try it.
                result = held.heap->lastIndex + 1 < kinds::kHeapSlots
                             ? _insertUnrecorded(kinds::kHeap, operation.value)
                             : 0;
                break;
            case batch::kTake:
                result = _takeUnrecorded(taken);
                break;
            default:
                frames::drop();  // the heap has no deletion
                break;
        }
        if (result != 1) {
            return _refused(operations, at, result);
        }
    }
    return count;
}

// Deals each used slot of the heap a new key, once an unrecorded operation
// has left the keys behind.
void _dealHeapKeys() {
    for (int slot = 0; slot <= held.heap->lastIndex; ++slot) {
        held.heapKeys[slot] = held.nextHeapKey++;
    }
    held.heapKeysStale = 0;
}

// Starts an operation on a tree that `descent` is for.
void _startDescent(Descent descent) {
    held.rotations = 0;
    held.markLeaf = nullptr;
    held.descent = descent;
    held.compared = nullptr;
}

// The new leaf of the search tree, below the node the insertion compared
// last on the side it went, or the root when it compared none.
const void* _bstLeaf() {
    const auto* parent = static_cast<const bst::BstNode*>(held.compared);
    if (parent == nullptr) {
        return held.bstTree->root;
    }
    return held.wentLeft ? parent->leftChild : parent->rightChild;
}

// The number a node of either search tree holds: a step of the search
// tree's names one of its nodes, any other step one of the AVL tree's.
int _number(steps::Step step, const void* node) {
    switch (step) {
        case steps::kBstSuccessorFound:
        case steps::kBstSuccessorMoved:
        case steps::kBstWentLeft:
        case steps::kBstWentRight:
        case steps::kBstFound:
        case steps::kBstSuccessorWalked:
            return static_cast<const bst::BstNode*>(node)->number;
        default:
            return static_cast<const avl::AvlNode*>(node)->number;
    }
}

// How many children a node of either search tree has.
template <typename Node>
int _children(const Node* node) {
    return (node->leftChild != nullptr) + (node->rightChild != nullptr);
}

// The frame of a descent's step at `where`, seeking `value`: the way the
// step says the code went, and why. An insertion's right is "not less", a
// search's "greater", since a search stops at an equal number.
void _wentFrame(steps::Step step, const void* where, int value) {
    const bool left = step == steps::kBstWentLeft || step == steps::kAvlWentLeft;
    held.compared = where;
    held.wentLeft = left;
    const char* sign = left ? "<" : held.descent == Descent::kInsertion ? kNotLess : ">";
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, "%d %s %d: %s", value, sign, _number(step, where),
                  left ? "left" : "right");
    frames::take(step, caption, _path(where), 1);
}

// The frame of a search stopping at `where`, which holds `value`: a
// deletion's names the case its node is.
void _foundFrame(steps::Step step, const void* where, int value) {
    char caption[kTextSize];
    if (held.descent != Descent::kDeletion) {
        std::snprintf(caption, kTextSize, "%d = %d: found", value, _number(step, where));
    } else {
        const int children = step == steps::kAvlFound
                                 ? _children(static_cast<const avl::AvlNode*>(where))
                                 : _children(static_cast<const bst::BstNode*>(where));
        std::snprintf(caption, kTextSize, "found %d: %s", value,
                      children == 2   ? "two children, its successor takes its place"
                      : children == 0 ? "a leaf, it goes"
                                      : "one child, which takes its place");
    }
    frames::take(step, caption, _path(where), 1);
}

// The final frame of an operation: the structure as it returned.
void _finish(const char* caption) {
    frames::takeHeld();
    frames::take(frames::kGlueStep, caption, _node(held.markLeaf));
}

}  // namespace

int start() {
    held.nextHeapKey = 1;
    return make(kinds::kAvl) & make(kinds::kBst) & make(kinds::kHeap);
}

int make(Kind kind) {
    switch (kind) {
        case kinds::kAvl:
            held.avlTree = avl::AVL_Destroy(held.avlTree);
            held.avlTree = avl::AVL_Create();
            return held.avlTree != nullptr;
        case kinds::kBst:
            held.bstTree = bst::BST_Destroy(held.bstTree);
            held.bstCount = 0;
            held.bstTree = bst::BST_Create();
            return held.bstTree != nullptr;
        default:
            if (held.heap != nullptr) {
                max_heap::heapDestroy(held.heap);
            }
            held.heap = max_heap::heapCreate(kinds::kHeapSlots);
            return held.heap != nullptr;
    }
}

int present(Kind kind) {
    switch (kind) {
        case kinds::kAvl:
            return held.avlTree != nullptr;
        case kinds::kBst:
            return held.bstTree != nullptr;
        default:
            return held.heap != nullptr;
    }
}

int count(Kind kind) {
    switch (kind) {
        case kinds::kAvl:
            return held.avlTree->nodeCount;
        case kinds::kBst:
            return held.bstCount;
        default:
            return held.heap->lastIndex + 1;
    }
}

int insert(Kind kind, int value) {
    if (!frames::recording()) {
        return _insertUnrecorded(kind, value);
    }
    const char* const inserts[] = {"avl::AVL_Insert", "bst::BST_Insert", "max_heap::heapInsert"};
    frames::begin(kind, inserts[kind]);
    _startDescent(Descent::kInsertion);
    char caption[kTextSize];
    switch (kind) {
        case kinds::kAvl: {
            held.leafPending = 1;
            if (!avl::AVL_Insert(held.avlTree, value)) {
                frames::drop();
                return 0;
            }
            if (held.leafPending) {
                held.leafPending = 0;
                held.markLeaf = held.avlTree->root;
                std::snprintf(caption, kTextSize, "leaf %d hung in as the root", value);
                frames::take(frames::kGlueStep, caption, _node(held.markLeaf));
            }
            _finish(held.rotations > 0 ? "restored: every node balanced again"
                                       : "done: no node out of balance, no rotation");
            return 1;
        }
        case kinds::kBst:
            if (!bst::BST_Insert(held.bstTree, value)) {
                frames::drop();
                return 0;
            }
            ++held.bstCount;
            held.markLeaf = _bstLeaf();
            std::snprintf(caption, kTextSize, "leaf %d hung in", value);
            frames::take(frames::kGlueStep, caption, _node(held.markLeaf));
            return 1;
        default:
            if (!max_heap::heapInsert(held.heap, value)) {
                frames::drop();
                return 0;
            }
            frames::take(frames::kGlueStep, "heap order restored", frames::kNoMarks);
            return 1;
    }
}

// Deletes one copy of `value` from either search tree: 1 done, 0 not there.
int remove(Kind kind, int value) {
    if (kind != kinds::kBst && kind != kinds::kAvl) {
        frames::drop();
        return kinds::kNoStructure;
    }
    if (!frames::recording()) {
        return _removeUnrecorded(kind, value);
    }
    const bool avlTree = kind == kinds::kAvl;
    frames::begin(kind, avlTree ? "avl::AVL_Delete" : "bst::BST_Delete");
    _startDescent(Descent::kDeletion);
    held.removalPending = avlTree;  // the search tree reports no climb
    held.successorMoved = 0;
    const int deleted =
        avlTree ? avl::AVL_Delete(held.avlTree, value) : bst::BST_Delete(held.bstTree, value);
    if (!avlTree && deleted) {
        --held.bstCount;
    }
    char caption[kTextSize];
    if (!deleted) {
        std::snprintf(caption, kTextSize, "%d not found: nothing to delete", value);
        frames::take(frames::kGlueStep, caption, frames::kNoMarks);
        return 0;
    }
    frames::takeHeld();
    std::snprintf(caption, kTextSize, "%d deleted%s", value,
                  avlTree               ? (held.rotations > 0 ? ": every node balanced again"
                                                              : ": no node out of balance, no rotation")
                  : held.successorMoved ? ": the successor's old node unlinked"
                                        : "");
    frames::take(frames::kGlueStep, caption, frames::kNoMarks);
    return 1;
}

int take(int* value) {
    if (!frames::recording()) {
        return _takeUnrecorded(value);
    }
    frames::begin(kinds::kHeap, "max_heap::heapDelete");
    if (!max_heap::heapDelete(held.heap, value)) {
        frames::take(frames::kGlueStep, "the heap is empty: nothing to take", frames::kNoMarks);
        return 0;
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, "took out %d; heap order restored", *value);
    frames::take(frames::kGlueStep, caption, frames::kNoMarks);
    return 1;
}

// A replay's batches are the page's longest work. Unrecorded, the kind is
// read once for the batch, and each operation is its module's call and
// little more.
int replay(Kind kind, batch::Operation* operations, int count, int* taken) {
    if (!frames::recording()) {
        return kind == kinds::kHeap ? _replayHeap(operations, count, taken)
                                    : _replaySearchTree(kind, operations, count);
    }
    for (int at = 0; at < count; ++at) {
        const int result = _replayOne(kind, operations[at], taken);
        if (result != 1) {
            return _refused(operations, at, result);
        }
    }
    return count;
}

int lookup(Kind kind, int value) {
    // The heap has no search of its own: the glue reads its slots.
    const char* const lookups[] = {"avl::AVL_Retrieve", "bst::BST_Retrieve", nullptr};
    frames::begin(kind, lookups[kind]);
    _startDescent(Descent::kLookup);
    const void* found = nullptr;
    int slot = -1;
    switch (kind) {
        case kinds::kAvl:
            found = avl::AVL_Retrieve(held.avlTree, value);
            break;
        case kinds::kBst:
            found = bst::BST_Retrieve(held.bstTree, value);
            break;
        default:
            // The heap keeps no order to search by: every used slot is read.
            for (int at = 0; at <= held.heap->lastIndex && slot < 0; ++at) {
                slot = held.heap->slots[at] == value ? at : -1;
            }
            found = slot >= 0 ? held.heap : nullptr;
            break;
    }
    if (!frames::recording()) {
        return found != nullptr;
    }
    char caption[kTextSize];
    if (found == nullptr) {
        std::snprintf(caption, kTextSize, "%d not found", value);
    } else if (slot >= 0) {
        std::snprintf(caption, kTextSize, "found %d in slot %d", value, slot);
    } else {
        std::snprintf(caption, kTextSize, "found %d", value);
    }
    frames::take(frames::kGlueStep, caption, slot >= 0 ? _slots(slot, -1) : _node(found));
    return found != nullptr;
}

int draw(Kind kind, drawing::Drawing* drawing, picture::Mode mode, const char* caption) {
    // An insertion in progress has linked one node more than it has counted.
    const int room = count(kind) + 1;
    if (!drawing::draw(drawing, kind, _structure(kind), room, mode, caption)) {
        return 0;
    }
    if (kind == kinds::kHeap) {
        if (held.heapKeysStale) {
            _dealHeapKeys();
        }
        for (int slot = 0; slot < drawing->tree.nodeCount; ++slot) {
            drawing->tree.nodes[slot].key = held.heapKeys[slot];
        }
    }
    // Past a few hundred nodes the labels are left out, each circle keeping
    // its number in data-number: every insertion or deletion changes the
    // drawing's size, and the browser then lays out each of its texts again
    // (about 0.05 ms a text), which at 1,000 nodes would be most of an
    // operation's time.
    drawing->tree.labelled = room <= kinds::kMostLabelled;
    return 1;
}

void mark(drawing::Drawing* drawing, const frames::Marks& marks) {
    drawing->marks.key = marks.node == nullptr ? 0 : _key(marks.node);
    drawing->marks.path = marks.pathMarked;
    drawing->marks.slot = marks.slot;
    drawing->marks.otherSlot = marks.otherSlot;
}

int verdict(Kind kind, char* text) {
    switch (kind) {
        case kinds::kAvl: {
            const avl_check::Finding found = avl_check::firstBroken(held.avlTree);
            switch (found.invariant) {
                case 0:
                    std::snprintf(text, kTextSize,
                                  "checker: (1) order, (2) height, (3) balance, (4) count hold");
                    return 1;
                case 1:
                    std::snprintf(text, kTextSize, "checker: (1) order broken at %d",
                                  found.node->number);
                    return 0;
                case 2:
                    std::snprintf(text, kTextSize,
                                  "checker: (2) height broken at %d: stored %d, true %d",
                                  found.node->number, found.stored, found.actual);
                    return 0;
                case 3:
                    std::snprintf(text, kTextSize, "checker: (3) balance broken at %d: balance %+d",
                                  found.node->number, found.stored);
                    return 0;
                default:
                    std::snprintf(text, kTextSize,
                                  "checker: (4) count broken: nodeCount %d, %d nodes reachable",
                                  found.stored, found.actual);
                    return 0;
            }
        }
        case kinds::kBst: {
            const bst::BstNode* broken = bst_check::firstBroken(held.bstTree);
            if (broken == nullptr) {
                std::snprintf(text, kTextSize,
                              "checker: order holds (left below, right equal or above)");
                return 1;
            }
            std::snprintf(text, kTextSize, "checker: order broken at %d", broken->number);
            return 0;
        }
        default: {
            if (max_heap_check::checkHeap(held.heap)) {
                std::snprintf(text, kTextSize,
                              "checker: heap order holds (no value above its parent's)");
                return 1;
            }
            std::snprintf(text, kTextSize, "checker: heap order broken at slot %d",
                          max_heap_check::firstBrokenSlot(held.heap));
            return 0;
        }
    }
}

char* printed(Kind kind) {
    return drawing::printed(kind, _structure(kind));
}

}  // namespace trees

// The trees' and the heap's modules report their steps here
// (common/step_report.h) while the page records or the growth view
// measures; the lists' report through reportList.
namespace steps::viewer {

using trees::held;

void report(Step step, const void* where, int value) {
    if (costs::count(step, where)) {
        return;  // the growth view's own structure: counted, not drawn
    }
    if (step == kHeapPlaced) {
        held.heapKeys[value] = held.nextHeapKey++;
    } else if (step == kHeapLastToTop) {
        // Reported once lastIndex has dropped: the value came from the
        // slot after it.
        held.heapKeys[0] = held.heapKeys[held.heap->lastIndex + 1];
    }
    char caption[frames::kTextSize];
    switch (step) {
        case kAvlBalanceRead:
            frames::takeHeld();
            if (value > 1 || value < -1) {
                std::snprintf(caption, frames::kTextSize,
                              "unbalanced at %d: balance %+d, breaks (3)",
                              static_cast<const avl::AvlNode*>(where)->number, value);
                frames::take(step, caption, trees::_node(where));
            }
            return;
        case kAvlRightRight:
        case kAvlRightLeft:
        case kAvlLeftLeft:
        case kAvlLeftRight:
        case kAvlRightEven:
        case kAvlLeftEven: {
            // The four cases an insertion meets, numbered in order, and the
            // two that only a deletion meets.
            const char* names[] = {"right-right", "right-left", "left-left", "left-right"};
            const char* name = step == kAvlRightEven  ? "right-even"
                               : step == kAvlLeftEven ? "left-even"
                                                      : names[step - kAvlRightRight];
            std::snprintf(caption, frames::kTextSize, "%s case at %d", name,
                          static_cast<const avl::AvlNode*>(where)->number);
            frames::take(step, caption, trees::_node(where));
            return;
        }
        case kAvlRotateLeft:
        case kAvlRotateRight:
            // The tree is whole at the start of a rotation: the frame of the
            // one before it, if any, is taken now; this one's at the next
            // report, once the turned subtree is linked again.
            frames::takeHeld();
            std::snprintf(caption, frames::kTextSize, "rotate %s at %d",
                          step == kAvlRotateLeft ? "left" : "right",
                          static_cast<const avl::AvlNode*>(where)->number);
            frames::holdBack(step, caption, trees::_node(where));
            ++held.rotations;
            return;
        case kBstWentLeft:
        case kBstWentRight:
        case kAvlWentLeft:
        case kAvlWentRight:
            trees::_wentFrame(step, where, value);
            return;
        case kBstFound:
        case kAvlFound:
            trees::_foundFrame(step, where, value);
            return;
        case kBstSuccessorWalked:
        case kAvlSuccessorWalked:
            std::snprintf(caption, frames::kTextSize,
                          "successor search: %d has a left child, so left",
                          trees::_number(step, where));
            frames::take(step, caption, trees::_path(where), 1);
            return;
        case kBstSuccessorFound:
        case kAvlSuccessorFound:
            std::snprintf(caption, frames::kTextSize,
                          "successor %d found: the least number right of it",
                          trees::_number(step, where));
            frames::take(step, caption, trees::_node(where));
            return;
        case kBstSuccessorMoved:
        case kAvlSuccessorMoved:
            // The deleted node now holds the successor's number, and the
            // successor's node still holds it too, until it is unlinked.
            held.successorMoved = 1;
            std::snprintf(caption, frames::kTextSize,
                          "%d copied into the deleted node; its old node goes next",
                          trees::_number(step, where));
            frames::take(step, caption, trees::_node(where));
            return;
        case kHeapPlaced:
            std::snprintf(caption, frames::kTextSize, "%d placed in slot %d, the first free one",
                          held.heap->slots[value], value);
            frames::take(step, caption, trees::_slots(value, -1));
            return;
        case kHeapLastToTop:
            std::snprintf(caption, frames::kTextSize, "the last value, %d, moved into slot 0",
                          held.heap->slots[0]);
            frames::take(step, caption, trees::_slots(0, -1));
            return;
        default:
            return;
    }
}

void report(Step step, const void* where, const void* inserted) {
    if (costs::count(step, where)) {
        return;  // the growth view's own structure: counted, not drawn
    }
    if (step == kAvlRemovalClimbed) {
        // Back up past a node whose child was relinked: the tree is whole
        // again, so a rotation's frame held back is taken now. The first
        // climb is at the parent of the node taken out, unlinked and not
        // yet released.
        const int unlinked = held.removalPending;
        held.removalPending = 0;
        frames::takeHeld();
        if (unlinked) {
            char caption[frames::kTextSize];
            const int below = static_cast<const avl::AvlNode*>(where)->number;
            if (held.successorMoved) {
                std::snprintf(caption, frames::kTextSize,
                              "the successor's old node unlinked below %d", below);
            } else {
                std::snprintf(caption, frames::kTextSize, "%d unlinked below %d",
                              static_cast<const avl::AvlNode*>(inserted)->number, below);
            }
            frames::take(step, caption, trees::_node(where));
        }
        return;
    }
    if (step != kAvlClimbed) {
        return;
    }
    // The first climb is at the new leaf's parent, the leaf linked.
    const int leafLinked = held.leafPending;
    if (leafLinked) {
        held.leafPending = 0;
        held.markLeaf = inserted;
    }
    frames::takeHeld();
    if (leafLinked) {
        char caption[frames::kTextSize];
        std::snprintf(caption, frames::kTextSize, "leaf %d hung in below %d",
                      static_cast<const avl::AvlNode*>(inserted)->number,
                      static_cast<const avl::AvlNode*>(where)->number);
        frames::take(step, caption, trees::_node(inserted));
    }
}

void reportSwap(Step step, const void* heap, std::ptrdiff_t parent, std::ptrdiff_t child) {
    if (costs::count(step, heap)) {
        return;  // the growth view's own structure: counted, not drawn
    }
    const unsigned long key = held.heapKeys[parent];
    held.heapKeys[parent] = held.heapKeys[child];
    held.heapKeys[child] = key;
    const int* slots = held.heap->slots;
    char caption[frames::kTextSize];
    std::snprintf(caption, frames::kTextSize, "swap slots %td and %td: %d moves %s", parent, child,
                  step == kHeapSwappedUp ? slots[parent] : slots[child],
                  step == kHeapSwappedUp ? "up" : "down");
    frames::take(step, caption, trees::_slots(static_cast<int>(parent), static_cast<int>(child)));
}

}  // namespace steps::viewer
