/*
 * Turns one of the program's structures into a picture held in a Drawing, and that picture into
 * SVG text; the structure's own printed output is captured as text separately. draw picks the tree
 * or the list path by kind, and both leave their heap blocks in the Drawing, which release frees.
 * svg reads the Drawing and not the structure, setting a tree's or heap's marks again before it
 * writes. Structures arrive as untyped pointers, so the kind passed along must match the real
 * type: the casts rest on it alone.
 */
#include "web/drawing.h"

#include <cstdlib>
#include <cstring>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "web/print_capture.h"
#include "words/bi_word_list.h"
#include "words/word_list.h"

namespace drawing {

namespace {

// The N-th growth of an SVG text from now fails, for the tests; 0: none does.
long growthFailCountdown = 0;

// How an SVG text grows: as std::realloc does, but for the growth the tests
// make fail.
void* _growSvg(void* bytes, std::size_t size) {
    // With the countdown at 2, the first growth lowers it to 1 and proceeds, and the second
    // reaches 0 and fails; it then stays at 0, so later growths go through. As when std::realloc
    // fails, the old block is left as it was and still has to be freed.
    if (growthFailCountdown > 0 && --growthFailCountdown == 0) {
        return nullptr;
    }
    return std::realloc(bytes, size);
}

int _drawTree(Drawing* drawing, const void* structure, int room, picture::Mode mode,
              const char* caption) {
    auto* nodes = static_cast<picture::Node*>(
        std::malloc(sizeof(picture::Node) * static_cast<std::size_t>(room)));
    if (nodes == nullptr) {
        return 0;
    }
    picture::Panel* panel = &drawing->tree;
    *panel = picture::emptyPanel(nodes, room, mode);
    int drawn = 0;
    switch (drawing->kind) {
        case kinds::kAvl:
            drawn = picture::drawAvl(panel, static_cast<const avl::AvlTree*>(structure), caption);
            break;
        case kinds::kBst:
            drawn = picture::drawBst(panel, static_cast<const bst::BstTree*>(structure), caption);
            break;
        default: {
            const auto* heap = static_cast<const max_heap::MaxHeap*>(structure);
            drawn = picture::drawHeap(panel, heap, caption);
            // The slots follow the heap's capacity, which can exceed the number of elements it
            // holds.
            panel->slotCount = heap->capacity;
            break;
        }
    }
    return drawn;
}

// Works in two stages: the items are drawn first, then their words are copied into one block that
// the drawing owns. A failure at either stage returns 0 and leaves what was obtained in the
// drawing, for draw to release.
int _drawList(Drawing* drawing, const void* structure, int room, picture::Mode mode,
              const char* caption) {
    picture::ListPanel* panel = &drawing->list;
    panel->mode = mode;
    panel->itemCapacity = room;
    // One item more than the room, so that a room of 0 still asks for some bytes and a null can
    // only mean failure; the panel is told of `room` items alone.
    panel->items = static_cast<picture::ListItem*>(
        std::malloc(sizeof(picture::ListItem) * static_cast<std::size_t>(room + 1)));
    if (panel->items == nullptr) {
        return 0;
    }
    int drawn = 0;
    switch (drawing->kind) {
        case kinds::kNumbers:
            drawn = picture::drawNumberList(
                panel, static_cast<const number_list::NumberList*>(structure), caption);
            break;
        case kinds::kWords:
            drawn = picture::drawWordList(panel, static_cast<const word_list::WordList*>(structure),
                                          caption);
            break;
        default:
            drawn = picture::drawBiWordList(
                panel, static_cast<const bi_word_list::BiWordList*>(structure), caption);
            break;
    }
    // Starts at 1 so that a list without words still asks for a byte. For "ab" and "cde" the sum
    // is 1 + 3 + 4 = 8, terminators included.
    std::size_t bytes = 1;
    for (int index = 0; drawn && index < panel->itemCount; ++index) {
        const char* word = panel->items[index].word;
        bytes += word == nullptr ? 0 : std::strlen(word) + 1;
    }
    drawing->words = drawn ? static_cast<char*>(std::malloc(bytes)) : nullptr;
    if (drawing->words == nullptr) {
        return 0;
    }
    char* at = drawing->words;
    for (int index = 0; index < panel->itemCount; ++index) {
        picture::ListItem* item = &panel->items[index];
        if (item->word != nullptr) {
            const std::size_t size = std::strlen(item->word) + 1;
            std::memcpy(at, item->word, size);
            // From here the item points at the drawing's copy, so its text no longer depends on
            // where the word came from.
            item->word = at;
            at += size;
        }
    }
    return 1;
}

// Sets the drawing's marks on its panel's nodes, which the frames sharing
// the drawing each set again as they are written: the node marked and the
// nodes above it (2), or the heap's slots.
void _markNodes(const Drawing* drawing) {
    const picture::Panel* panel = &drawing->tree;
    const TreeMarks& marks = drawing->marks;
    int marked = -1;
    for (int index = 0; index < panel->nodeCount; ++index) {
        picture::Node* node = &panel->nodes[index];
        // Each node's mark is assigned, 1 or 0, which also clears what an earlier frame left. A
        // key of 0 in the marks means that no tree node is marked.
        node->mark = panel->isHeap ? index == marks.slot || index == marks.otherSlot
                                   : marks.key != 0 && node->key == marks.key;
        // A heap never sets this, so the walk up to the root below is for search trees alone.
        marked = node->mark && !panel->isHeap ? index : marked;
    }
    if (!marks.path || marked < 0) {
        return;
    }
    for (int above = panel->nodes[marked].parent; above >= 0; above = panel->nodes[above].parent) {
        panel->nodes[above].mark = 2;
    }
}

}  // namespace

// Overwrites the drawing without freeing what it held, so one that still owns blocks must be
// released first. On failure the blocks already obtained are freed here, and the caller gets 0.
int draw(Drawing* drawing, kinds::Kind kind, const void* structure, int room, picture::Mode mode,
         const char* caption) {
    *drawing = Drawing{};
    drawing->kind = kind;
    const int drawn = kinds::isList(kind) ? _drawList(drawing, structure, room, mode, caption)
                                          : _drawTree(drawing, structure, room, mode, caption);
    if (!drawn) {
        release(drawing);
    }
    return drawn;
}

// Nulling the pointers makes a second call harmless, as does freeing a drawing that was only
// partly made. The panels' counts are kept, so a released drawing must not be given to svg.
void release(Drawing* drawing) {
    std::free(drawing->tree.nodes);
    std::free(drawing->list.items);
    std::free(drawing->words);
    drawing->tree.nodes = nullptr;
    drawing->list.items = nullptr;
    drawing->words = nullptr;
}

void failSvgGrowth(int nth) {
    growthFailCountdown = nth;
}

// The caller owns the text returned, which grew through std::realloc. Null means that writing
// failed, and the partial text is then already freed.
char* svg(const Drawing* drawing, const char* title) {
    picture::Text written{};
    written.grow = _growSvg;
    if (!kinds::isList(drawing->kind)) {
        _markNodes(drawing);
    }
    const int drawn = kinds::isList(drawing->kind)
                          ? picture::writeListSvg(&written, title, &drawing->list)
                          : picture::writeSvg(&written, title, &drawing->tree, 1);
    if (!drawn) {
        picture::releaseText(&written);
        return nullptr;
    }
    return written.bytes;
}

char* printed(kinds::Kind kind, const void* structure) {
    switch (kind) {
        case kinds::kAvl:
            return print_capture::capture(
                [](const void* tree) { avl::printTree(static_cast<const avl::AvlTree*>(tree)); },
                structure);
        case kinds::kBst:
            return print_capture::capture(
                [](const void* tree) { bst::printTree(static_cast<const bst::BstTree*>(tree)); },
                structure);
        case kinds::kHeap:
            return print_capture::capture(
                [](const void* heap) {
                    max_heap::heapPrint(static_cast<const max_heap::MaxHeap*>(heap));
                },
                structure);
        case kinds::kNumbers:
            return print_capture::capture(
                [](const void* list) {
                    number_list::printList(static_cast<const number_list::NumberList*>(list));
                },
                structure);
        case kinds::kWords:
            return print_capture::capture(
                [](const void* list) {
                    word_list::printList(static_cast<const word_list::WordList*>(list));
                },
                structure);
        default:
            return print_capture::capture(
                [](const void* list) {
                    bi_word_list::printList(static_cast<const bi_word_list::BiWordList*>(list));
                },
                structure);
    }
}

}  // namespace drawing
