// The page's view of the structures: plain exported functions over one AVL
// tree, one binary search tree and one max-heap, compiled to WebAssembly with
// the modules themselves. Each operation is recorded as frames: a snapshot of
// the real structure, walked from its root, at each step the module reports,
// with the verdict of the structure's own invariant check, the step that took
// it and the module function called, by which the page finds the code that
// made it. The page asks for each frame's picture, drawn by the docs' picture
// code, as SVG text.
//
// The glue's own records (frames, their nodes, the SVG text) come from malloc,
// so the allocation-failure hook below, which fails operator new, only ever
// fails an allocation of a module.
//
// Each state and frame also has a text view for a screen reader: the module's
// own print of the structure (the trees sideways, the heap's array), caught
// from standard output.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "common/step_report.h"
#include "docs/draw/picture.h"
#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "web/print_capture.h"

namespace {

// The structure an exported function works on, as the page numbers them.
enum Kind { kAvl = 0, kBst = 1, kHeap = 2 };

constexpr int kHeapSlots = 20;   // the heap's slots, as the heap program has them
constexpr int kMostFrames = 64;  // an operation's steps; an AVL insertion takes a handful
constexpr int kTextSize = 160;   // a caption or a verdict
constexpr std::size_t kSvgBuffer = 1 << 16;
constexpr int kMostLabelled = 200;  // the largest tree drawn with its numbers written on it

struct Frame {
    char caption[kTextSize];  // what the step did
    char verdict[kTextSize];  // what the checker says of the structure at that step
    int holds;                // 1: the checker accepts the structure
    int step;                 // the steps::Step whose report took it; -1: the glue took it
    const char* call;         // the module function the glue had called, as its source names it
    picture::Panel panel;     // the structure's shape; its nodes are the frame's own
    char* text;               // the module's print at that step, from malloc; null: none kept
};

struct Page {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    int bstCount;  // nodes in bstTree; the tree keeps no count
    max_heap::MaxHeap* heap;
    unsigned long heapKeys[kHeapSlots];  // who each slot's value is, followed through the swaps
    unsigned long nextHeapKey;

    Kind working;               // the structure of the operation being recorded
    int recording;              // 0 while the page replays a history: no frames then
    Frame frames[kMostFrames];  // the last operation's steps; the first frameCount are used
    int frameCount;
    int framesLost;  // 1: a step could not be recorded (too many, or no memory)

    // A step whose picture is only right once the tree is linked again (a
    // leaf not yet hung in, a rotated subtree not yet linked to its parent):
    // its frame is taken at the next report, or when the operation returns.
    char pending[kTextSize];
    const void* pendingMark;
    int pendingStep;  // the report that left it pending
    int insertedValue;
    int rotations;         // rotations the AVL insertion made
    const void* markLeaf;  // the new leaf, once found
    int leafPending;

    const char* calling;  // the module function being called, for the frames it makes; or null

    int taken;   // the value the last take-greatest gave
    char* text;  // the last SVG asked for, from open_memstream
    std::size_t textSize;
    char* stateText;  // the last print of a state asked for, from malloc
};

Page page;

// The N-th allocation through operator new from now fails; 0: none fails.
long failCountdown = 0;

void* _allocate(std::size_t size) {
    if (failCountdown > 0 && --failCountdown == 0) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

// --- recording ---

int _nodeCount(Kind kind) {
    switch (kind) {
        case kAvl:
            return page.avlTree->nodeCount;
        case kBst:
            return page.bstCount;
        case kHeap:
            return page.heap->lastIndex + 1;
    }
    return 0;
}

// Fills `panel` with the structure's shape now. Its nodes come from malloc;
// 0 when they cannot be had.
int _snapshot(Kind kind, picture::Panel* panel, picture::Mode mode, const char* caption) {
    // An insertion in progress has linked one node more than it has counted.
    const int capacity = _nodeCount(kind) + 1;
    auto* nodes = static_cast<picture::Node*>(
        std::malloc(sizeof(picture::Node) * static_cast<std::size_t>(capacity)));
    if (nodes == nullptr) {
        return 0;
    }
    *panel = picture::emptyPanel(nodes, capacity, mode);
    int drawn = 0;
    switch (kind) {
        case kAvl:
            drawn = picture::drawAvl(panel, page.avlTree, caption);
            break;
        case kBst:
            drawn = picture::drawBst(panel, page.bstTree, caption);
            break;
        case kHeap:
            drawn = picture::drawHeap(panel, page.heap, caption);
            panel->slotCount = kHeapSlots;
            for (int slot = 0; slot < panel->nodeCount; ++slot) {
                nodes[slot].key = page.heapKeys[slot];
            }
            break;
    }
    // Past a few hundred nodes the labels are left out, each circle keeping
    // its number in data-number: every insertion or deletion changes the
    // drawing's size, and the browser then lays out each of its texts again
    // (about 0.05 ms a text), which at 1,000 nodes would be most of an
    // operation's time.
    panel->labelled = capacity <= kMostLabelled;
    if (!drawn) {
        std::free(nodes);
        panel->nodes = nullptr;
        return 0;
    }
    return 1;
}

// The checker's verdict on the structure now, in words.
int _verdict(Kind kind, char* text) {
    switch (kind) {
        case kAvl: {
            const avl_check::Finding found = avl_check::firstBroken(page.avlTree);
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
        case kBst: {
            const bst::BstNode* broken = bst_check::firstBroken(page.bstTree);
            if (broken == nullptr) {
                std::snprintf(text, kTextSize,
                              "checker: order holds (left below, right equal or above)");
                return 1;
            }
            std::snprintf(text, kTextSize, "checker: order broken at %d", broken->number);
            return 0;
        }
        case kHeap: {
            const int slot = max_heap_check::firstBrokenSlot(page.heap);
            if (max_heap_check::checkHeap(page.heap)) {
                std::snprintf(text, kTextSize,
                              "checker: heap order holds (no value above its parent's)");
                return 1;
            }
            std::snprintf(text, kTextSize, "checker: heap order broken at slot %d", slot);
            return 0;
        }
    }
    return 0;
}

// The module's own print of the structure now, as a string from malloc; null
// when it could not be had.
char* _printed(Kind kind) {
    switch (kind) {
        case kAvl:
            return print_capture::capture([] { avl::printTree(page.avlTree); });
        case kBst:
            return print_capture::capture([] { bst::printTree(page.bstTree); });
        case kHeap:
            return print_capture::capture([] { max_heap::heapPrint(page.heap); });
    }
    return nullptr;
}

void _clearFrames() {
    for (int index = 0; index < page.frameCount; ++index) {
        std::free(page.frames[index].panel.nodes);
        std::free(page.frames[index].text);
    }
    page.frameCount = 0;
    page.framesLost = 0;
    page.pending[0] = '\0';
    page.pendingMark = nullptr;
    page.markLeaf = nullptr;
    page.leafPending = 0;
}

// Records the structure as it is now, the nodes (or slots) in `marks` marked;
// `step` is the report that took it.
void _takeFrame(const char* caption, const void* mark, int markSlot, int otherSlot, int step = -1) {
    if (!page.recording) {
        return;
    }
    if (page.frameCount == kMostFrames) {
        page.framesLost = 1;
        return;
    }
    Frame* frame = &page.frames[page.frameCount];
    std::snprintf(frame->caption, kTextSize, "%s", caption);
    if (!_snapshot(page.working, &frame->panel, picture::Mode::kPageStep, frame->caption)) {
        page.framesLost = 1;
        return;
    }
    frame->holds = _verdict(page.working, frame->verdict);
    frame->step = step;
    frame->call = page.calling;
    // A large tree's steps are drawn only when asked for, and each print of
    // it costs the operation time: only the state's text view has it then.
    frame->text = frame->panel.nodeCount <= kMostLabelled ? _printed(page.working) : nullptr;
    const auto markKey = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(mark));
    for (int index = 0; index < frame->panel.nodeCount; ++index) {
        picture::Node* node = &frame->panel.nodes[index];
        node->mark =
            (mark != nullptr && node->key == markKey) || index == markSlot || index == otherSlot;
        if (page.working == kHeap) {
            node->mark = index == markSlot || index == otherSlot;
        }
    }
    ++page.frameCount;
}

// Takes the frame of a step that waited for the tree to be linked again.
void _flushPending() {
    if (page.pending[0] != '\0') {
        _takeFrame(page.pending, page.pendingMark, -1, -1, page.pendingStep);
        page.pending[0] = '\0';
        page.pendingMark = nullptr;
    }
}

void _setPending(const char* caption, const void* mark, int step) {
    std::snprintf(page.pending, kTextSize, "%s", caption);
    page.pendingMark = mark;
    page.pendingStep = step;
}

// `call` names the module function the operation calls first.
void _beginOperation(Kind kind, const char* call) {
    _clearFrames();
    page.working = kind;
    page.calling = call;
}

}  // namespace

// The modules report their steps here (common/step_report.h).
namespace steps {

void report(Step step, const void* where, int value) {
    char caption[kTextSize];
    switch (step) {
        case kAvlClimbed: {
            const auto* node = static_cast<const avl::AvlNode*>(where);
            if (page.leafPending) {
                // The first node back up is the new leaf's parent.
                page.leafPending = 0;
                page.markLeaf =
                    page.insertedValue < node->number ? node->leftChild : node->rightChild;
                std::snprintf(caption, kTextSize, "leaf %d hung in below %d", page.insertedValue,
                              node->number);
                _takeFrame(caption, page.markLeaf, -1, -1, step);
                return;
            }
            _flushPending();
            return;
        }
        case kAvlBalanceRead: {
            _flushPending();
            if (value > 1 || value < -1) {
                std::snprintf(caption, kTextSize, "unbalanced at %d: balance %+d, breaks (3)",
                              static_cast<const avl::AvlNode*>(where)->number, value);
                _takeFrame(caption, where, -1, -1, step);
            }
            return;
        }
        case kAvlRightRight:
        case kAvlRightLeft:
        case kAvlLeftLeft:
        case kAvlLeftRight: {
            const char* names[] = {"right-right", "right-left", "left-left", "left-right"};
            std::snprintf(caption, kTextSize, "%s case at %d", names[step - kAvlRightRight],
                          static_cast<const avl::AvlNode*>(where)->number);
            _takeFrame(caption, where, -1, -1, step);
            return;
        }
        case kAvlRotateLeft:
        case kAvlRotateRight: {
            // The tree is whole at the start of a rotation: the frame of the
            // one before it, if any, is taken now.
            _flushPending();
            std::snprintf(caption, kTextSize, "rotate %s at %d",
                          step == kAvlRotateLeft ? "left" : "right",
                          static_cast<const avl::AvlNode*>(where)->number);
            _setPending(caption, where, step);
            ++page.rotations;
            return;
        }
        case kBstSuccessorFound:
            std::snprintf(caption, kTextSize, "successor %d found: the least number right of it",
                          static_cast<const bst::BstNode*>(where)->number);
            _takeFrame(caption, where, -1, -1, step);
            return;
        case kBstSuccessorMoved:
            std::snprintf(caption, kTextSize, "%d moved up into the deleted node",
                          static_cast<const bst::BstNode*>(where)->number);
            _takeFrame(caption, where, -1, -1, step);
            return;
        case kHeapPlaced:
            page.heapKeys[value] = page.nextHeapKey++;
            std::snprintf(caption, kTextSize, "%d placed in slot %d, the first free one",
                          page.heap->slots[value], value);
            _takeFrame(caption, nullptr, value, -1, step);
            return;
        case kHeapLastToTop:
            page.heapKeys[0] = page.heapKeys[page.heap->lastIndex + 1];
            std::snprintf(caption, kTextSize, "the last value, %d, moved into slot 0",
                          page.heap->slots[0]);
            _takeFrame(caption, nullptr, 0, -1, step);
            return;
        default:
            return;
    }
}

void reportSwap(Step step, const void* /*heap*/, std::ptrdiff_t parent, std::ptrdiff_t child) {
    const unsigned long key = page.heapKeys[parent];
    page.heapKeys[parent] = page.heapKeys[child];
    page.heapKeys[child] = key;
    const int* slots = page.heap->slots;
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, "swap slots %td and %td: %d moves %s", parent, child,
                  step == kHeapSwappedUp ? slots[parent] : slots[child],
                  step == kHeapSwappedUp ? "up" : "down");
    _takeFrame(caption, nullptr, static_cast<int>(parent), static_cast<int>(child), step);
}

}  // namespace steps

namespace {

// Makes the structure `kind` anew, empty. 1 on success; 0 when memory ran
// out, the structure then absent until a later clear succeeds.
int _makeEmpty(Kind kind) {
    switch (kind) {
        case kAvl:
            page.avlTree = avl::AVL_Destroy(page.avlTree);
            page.avlTree = avl::AVL_Create();
            return page.avlTree != nullptr;
        case kBst:
            page.bstTree = bst::BST_Destroy(page.bstTree);
            page.bstCount = 0;
            page.bstTree = bst::BST_Create();
            return page.bstTree != nullptr;
        case kHeap:
            if (page.heap != nullptr) {
                max_heap::heapDestroy(page.heap);
            }
            page.heap = max_heap::heapCreate(kHeapSlots);
            return page.heap != nullptr;
    }
    return 0;
}

int _present(int kind) {
    switch (kind) {
        case kAvl:
            return page.avlTree != nullptr;
        case kBst:
            return page.bstTree != nullptr;
        case kHeap:
            return page.heap != nullptr;
        default:
            return 0;
    }
}

// The final frame of an operation: the structure as it returned.
void _finish(const char* caption) {
    _flushPending();
    _takeFrame(caption, page.markLeaf, -1, -1);
}

// Writes `panel` as an SVG document into page.text. Null when memory ran out.
const char* _svgText(const picture::Panel* panel, const char* title) {
    std::free(page.text);
    page.text = nullptr;
    page.textSize = 0;
    std::FILE* out = open_memstream(&page.text, &page.textSize);
    if (out == nullptr) {
        return nullptr;
    }
    // A large buffer: a thousand nodes are half a megabyte of text, written
    // in a few hundred bytes at a time.
    std::setvbuf(out, nullptr, _IOFBF, kSvgBuffer);
    const int written = picture::writeSvg(out, title, panel, 1);
    if (std::fclose(out) != 0 || !written) {
        std::free(page.text);
        page.text = nullptr;
        return nullptr;
    }
    return page.text;
}

const Frame* _frame(int index) {
    return index >= 0 && index < page.frameCount ? &page.frames[index] : nullptr;
}

}  // namespace

// The functions the page calls. Kinds: 0 the AVL tree, 1 the binary search
// tree, 2 the heap. Results are the modules' own: 1 done, 0 not done; -1 when
// the structure is absent (memory ran out while making it).
extern "C" {

// Makes the three structures empty. 1 when all three could be made.
int web_start() {
    page.recording = 1;
    page.nextHeapKey = 1;
    return _makeEmpty(kAvl) & _makeEmpty(kBst) & _makeEmpty(kHeap);
}

// 0: operations record no frames (the page replaying a history); 1: they do.
void web_record(int on) {
    page.recording = on;
}

// Empties the structure. 1 on success; 0 when memory ran out.
int web_clear(int kind) {
    const char* const creates[] = {"avl::AVL_Create", "bst::BST_Create", "max_heap::heapCreate"};
    _beginOperation(static_cast<Kind>(kind),
                    kind >= kAvl && kind <= kHeap ? creates[kind] : nullptr);
    if (kind < kAvl || kind > kHeap || !_makeEmpty(static_cast<Kind>(kind))) {
        return 0;
    }
    _takeFrame("cleared", nullptr, -1, -1);
    return 1;
}

// Inserts `value`: 1 done; 0 the module could not (no memory for a node, or
// the heap is full), the structure unchanged.
int web_insert(int kind, int value) {
    if (!_present(kind)) {
        return -1;
    }
    const char* const inserts[] = {"avl::AVL_Insert", "bst::BST_Insert", "max_heap::heapInsert"};
    _beginOperation(static_cast<Kind>(kind), inserts[kind]);
    page.insertedValue = value;
    page.rotations = 0;
    char caption[kTextSize];
    switch (kind) {
        case kAvl: {
            page.leafPending = 1;
            if (!avl::AVL_Insert(page.avlTree, value)) {
                _clearFrames();
                return 0;
            }
            if (page.leafPending) {
                page.leafPending = 0;
                page.markLeaf = page.avlTree->root;
                std::snprintf(caption, kTextSize, "leaf %d hung in as the root", value);
                _takeFrame(caption, page.markLeaf, -1, -1);
            }
            _finish(page.rotations > 0 ? "restored: every node balanced again"
                                       : "done: no node out of balance, no rotation");
            return 1;
        }
        case kBst: {
            if (!bst::BST_Insert(page.bstTree, value)) {
                _clearFrames();
                return 0;
            }
            ++page.bstCount;
            std::snprintf(caption, kTextSize, "leaf %d hung in", value);
            _takeFrame(caption, nullptr, -1, -1);
            return 1;
        }
        default: {
            if (!max_heap::heapInsert(page.heap, value)) {
                _clearFrames();
                return 0;
            }
            _takeFrame("heap order restored", nullptr, -1, -1);
            return 1;
        }
    }
}

// Deletes one copy of `value` from the binary search tree: 1 done, 0 not there.
int web_delete(int kind, int value) {
    if (kind != kBst || !_present(kind)) {
        return -1;
    }
    _beginOperation(kBst, "bst::BST_Retrieve");
    char caption[kTextSize];
    const bst::BstNode* found = bst::BST_Retrieve(page.bstTree, value);
    if (found == nullptr) {
        std::snprintf(caption, kTextSize, "%d not found: nothing to delete", value);
        _takeFrame(caption, nullptr, -1, -1);
        return 0;
    }
    const bool twoChildren = found->leftChild != nullptr && found->rightChild != nullptr;
    const bool leaf = found->leftChild == nullptr && found->rightChild == nullptr;
    std::snprintf(caption, kTextSize, "found %d: %s", value,
                  twoChildren ? "two children, its successor takes its place"
                  : leaf      ? "a leaf, it goes"
                              : "one child, which takes its place");
    _takeFrame(caption, found, -1, -1);
    page.calling = "bst::BST_Delete";
    bst::BST_Delete(page.bstTree, value);
    --page.bstCount;
    std::snprintf(caption, kTextSize, "%d deleted", value);
    _takeFrame(caption, nullptr, -1, -1);
    return 1;
}

// Takes the greatest value out of the heap: 1 done (web_taken gives it), 0 empty.
int web_take(int kind) {
    if (kind != kHeap || !_present(kind)) {
        return -1;
    }
    _beginOperation(kHeap, "max_heap::heapDelete");
    if (!max_heap::heapDelete(page.heap, &page.taken)) {
        _takeFrame("the heap is empty: nothing to take", nullptr, -1, -1);
        return 0;
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, "took out %d; heap order restored", page.taken);
    _takeFrame(caption, nullptr, -1, -1);
    return 1;
}

int web_taken() {
    return page.taken;
}

// Looks `value` up: 1 found (the frame marks it), 0 not there.
int web_lookup(int kind, int value) {
    if (!_present(kind)) {
        return -1;
    }
    // The heap has no search of its own: the glue reads its slots.
    const char* const lookups[] = {"avl::AVL_Retrieve", "bst::BST_Retrieve", nullptr};
    _beginOperation(static_cast<Kind>(kind), lookups[kind]);
    const void* found = nullptr;
    int slot = -1;
    switch (kind) {
        case kAvl:
            found = avl::AVL_Retrieve(page.avlTree, value);
            break;
        case kBst:
            found = bst::BST_Retrieve(page.bstTree, value);
            break;
        default:
            // The heap keeps no order to search by: every used slot is read.
            for (int at = 0; at <= page.heap->lastIndex && slot < 0; ++at) {
                slot = page.heap->slots[at] == value ? at : -1;
            }
            found = slot >= 0 ? page.heap : nullptr;
            break;
    }
    char caption[kTextSize];
    if (found == nullptr) {
        std::snprintf(caption, kTextSize, "%d not found", value);
    } else if (slot >= 0) {
        std::snprintf(caption, kTextSize, "found %d in slot %d", value, slot);
    } else {
        std::snprintf(caption, kTextSize, "found %d", value);
    }
    _takeFrame(caption, kind == kHeap ? nullptr : found, slot, -1);
    return found != nullptr;
}

// The number of values the structure holds.
int web_count(int kind) {
    return _present(kind) ? _nodeCount(static_cast<Kind>(kind)) : 0;
}

// The structure's current state as SVG, drawn for the page. Null when memory
// ran out.
const char* web_state_svg(int kind) {
    if (!_present(kind)) {
        return nullptr;
    }
    picture::Panel panel{};
    if (!_snapshot(static_cast<Kind>(kind), &panel, picture::Mode::kPageState, "")) {
        return nullptr;
    }
    const char* text = _svgText(&panel, "the current state");
    std::free(panel.nodes);
    return text;
}

// The checker on the current state: 1 accepts; the words in web_state_verdict.
int web_state_holds(int kind) {
    char verdict[kTextSize];
    return _present(kind) && _verdict(static_cast<Kind>(kind), verdict);
}

const char* web_state_verdict(int kind) {
    static char verdict[kTextSize];
    if (!_present(kind)) {
        return "the structure could not be made";
    }
    _verdict(static_cast<Kind>(kind), verdict);
    return verdict;
}

// The frames of the last operation.
int web_frame_count() {
    return page.frameCount;
}

int web_frames_lost() {
    return page.framesLost;
}

const char* web_frame_caption(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? "" : frame->caption;
}

const char* web_frame_verdict(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? "" : frame->verdict;
}

int web_frame_holds(int index) {
    const Frame* frame = _frame(index);
    return frame != nullptr && frame->holds;
}

// The steps::Step that took the frame, or -1: the glue took it, before or
// after the call that web_frame_call names.
int web_frame_step(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? -1 : frame->step;
}

// The module function the glue had called when the frame was taken, named as
// in its source ("avl::AVL_Insert"); "" for a frame of the glue's own work.
const char* web_frame_call(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr || frame->call == nullptr ? "" : frame->call;
}

const char* web_frame_svg(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? nullptr : _svgText(&frame->panel, frame->caption);
}

// The text views: what the module's own print writes of the structure now
// (avl::printTree, bst::printTree, max_heap::heapPrint), and of it at a
// frame's step. Null when the structure is absent, the text could not be
// had, or the frame's tree was too large to keep a print of at every step.
const char* web_state_text(int kind) {
    std::free(page.stateText);
    page.stateText = _present(kind) ? _printed(static_cast<Kind>(kind)) : nullptr;
    return page.stateText;
}

const char* web_frame_text(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? nullptr : frame->text;
}

// For the tests: the `nth` allocation through operator new from now on fails
// (1: the next one); 0 lets every one succeed.
void web_fail_allocation(int nth) {
    failCountdown = nth;
}

}  // extern "C"

// Under WebAssembly the library's operator new aborts where it cannot
// allocate, nothrow or not; these forms return null instead, so the modules'
// documented failure results happen. The throwing forms, which only the
// checkers' containers use, are not counted by the hook and cannot return
// null: memory running out there ends the run.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return _allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return _allocate(size);
}
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        std::fputs("out of memory\n", stderr);
        std::abort();
    }
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
