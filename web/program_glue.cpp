// A program's view for the page: the structure the program's main made,
// found through the modules' reports of what they create and destroy, and
// drawn on request while the program waits for input or once it has ended.
// Linked into the programs' web builds alone; the program itself knows
// nothing of it. The structure is drawn by the docs' picture code, as SVG; a
// list is also written as text, one line per node, for a screen reader. A
// structure released is drawn as it goes, so that a program that has ended
// still shows what it built.
//
// The glue's own records (the drawing's nodes, the text) come from malloc
// and are released before the next drawing, so the program's allocations
// through operator new are the program's alone.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "avl/avl.h"
#include "bst/bst.h"
#include "common/step_report.h"
#include "docs/draw/picture.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace program_glue {

// The structures a program can hold; each program makes one of them.
struct Held {
    const avl::AvlTree* avlTree;
    const bst::BstTree* bstTree;
    const max_heap::MaxHeap* heap;
    const word_list::WordList* wordList;
    const bi_word_list::BiWordList* biWordList;
    const number_list::NumberList* numberList;
    char* text;  // the last drawing handed out, from open_memstream; released at the next
    std::size_t textSize;
    // The drawings of the structure as it was released, kept for the page
    // once the program holds nothing; null until then.
    char* releasedSvg;
    char* releasedText;
};

Held held;

// Where the structure that a create or destroy report names is kept; null
// for any other step.
const void** _placeOf(steps::Step step) {
    switch (step) {
        case steps::kAvlCreated:
        case steps::kAvlDestroyed:
            return reinterpret_cast<const void**>(&held.avlTree);
        case steps::kBstCreated:
        case steps::kBstDestroyed:
            return reinterpret_cast<const void**>(&held.bstTree);
        case steps::kHeapCreated:
        case steps::kHeapDestroyed:
            return reinterpret_cast<const void**>(&held.heap);
        case steps::kWordListCreated:
        case steps::kWordListDestroyed:
            return reinterpret_cast<const void**>(&held.wordList);
        case steps::kBiWordListCreated:
        case steps::kBiWordListDestroyed:
            return reinterpret_cast<const void**>(&held.biWordList);
        case steps::kNumberListCreated:
        case steps::kNumberListDestroyed:
            return reinterpret_cast<const void**>(&held.numberList);
        default:
            return nullptr;
    }
}

int _isCreation(steps::Step step) {
    return step == steps::kAvlCreated || step == steps::kBstCreated ||
           step == steps::kHeapCreated || step == steps::kWordListCreated ||
           step == steps::kBiWordListCreated || step == steps::kNumberListCreated;
}

int _bstNodes(const bst::BstNode* node) {
    return node == nullptr ? 0 : 1 + _bstNodes(node->leftChild) + _bstNodes(node->rightChild);
}

// Writes the list held as an SVG document, as the page draws a list's step;
// 0 when none is held or memory ran out.
int _writeListDrawing(std::FILE* out) {
    int capacity = 0;
    if (held.numberList != nullptr) {
        capacity = number_list::listCount(held.numberList);
    } else if (held.wordList != nullptr) {
        capacity = word_list::listCount(held.wordList);
    } else if (held.biWordList != nullptr) {
        capacity = bi_word_list::listCount(held.biWordList);
    } else {
        return 0;
    }
    picture::ListPanel panel{};
    panel.mode = picture::Mode::kPageStep;
    panel.itemCapacity = capacity;
    panel.items = static_cast<picture::ListItem*>(
        std::malloc(sizeof(picture::ListItem) * static_cast<std::size_t>(capacity + 1)));
    if (panel.items == nullptr) {
        return 0;
    }
    int drawn = 0;
    if (held.numberList != nullptr) {
        drawn = picture::drawNumberList(&panel, held.numberList, "");
    } else if (held.wordList != nullptr) {
        drawn = picture::drawWordList(&panel, held.wordList, "");
    } else {
        drawn = picture::drawBiWordList(&panel, held.biWordList, "");
    }
    const int written = drawn && picture::writeListSvg(out, "The program's structure", &panel);
    std::free(panel.items);
    return written;
}

// Writes the structure held as an SVG document, as the page draws a step (no
// ids, so nothing in it is taken for the structures' own state elsewhere on
// the page); 0 when none is held or memory ran out.
int _writeDrawing(std::FILE* out) {
    int capacity = 0;
    if (held.avlTree != nullptr) {
        capacity = held.avlTree->nodeCount;
    } else if (held.bstTree != nullptr) {
        capacity = _bstNodes(held.bstTree->root);
    } else if (held.heap != nullptr) {
        capacity = held.heap->capacity;
    } else {
        return _writeListDrawing(out);
    }
    auto* nodes = static_cast<picture::Node*>(
        std::malloc(sizeof(picture::Node) * static_cast<std::size_t>(capacity + 1)));
    if (nodes == nullptr) {
        return 0;
    }
    picture::Panel panel = picture::emptyPanel(nodes, capacity + 1, picture::Mode::kPageStep);
    int drawn = 0;
    if (held.avlTree != nullptr) {
        drawn = picture::drawAvl(&panel, held.avlTree, "");
    } else if (held.bstTree != nullptr) {
        drawn = picture::drawBst(&panel, held.bstTree, "");
    } else {
        drawn = picture::drawHeap(&panel, held.heap, "");
        panel.slotCount = held.heap->capacity;
    }
    const int written = drawn && picture::writeSvg(out, "The program's structure", &panel, 1);
    std::free(nodes);
    return written;
}

// Writes the list held, one node a line as its print has it; 0 when no list
// is held.
int _writeList(std::FILE* out) {
    if (held.numberList != nullptr) {
        for (const number_list::NumberListNode* node = held.numberList->front; node != nullptr;
             node = node->forward) {
            std::fprintf(out, "%d->", node->number);
        }
        std::fputs("NULL\n", out);
        return 1;
    }
    if (held.wordList != nullptr) {
        for (const word_list::WordListNode* node = held.wordList->front; node != nullptr;
             node = node->forward) {
            std::fprintf(out, "%s\t%" PRId64 "\n", node->entry->word, node->entry->occurrences);
        }
        return 1;
    }
    if (held.biWordList != nullptr) {
        for (const bi_word_list::BiWordListNode* node = held.biWordList->front; node != nullptr;
             node = node->forward) {
            std::fprintf(out, "%s\t%" PRId64 "\n", node->entry->word, node->entry->occurrences);
        }
        return 1;
    }
    return 0;
}

// What `write` writes, as a zero-terminated text from malloc that the
// caller releases; null when it writes nothing or memory ran out.
char* _written(int (*write)(std::FILE*)) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (out == nullptr) {
        return nullptr;
    }
    const int written = write(out);
    if (std::fclose(out) != 0 || !written) {
        std::free(text);
        text = nullptr;
    }
    return text;
}

// Hands out what `write` writes of the structure held, or when none is held
// the drawing `released`, as a text that stays valid until the next call.
const char* _drawing(int (*write)(std::FILE*), const char* released) {
    std::free(held.text);
    held.text = _written(write);
    return held.text != nullptr ? held.text : released;
}

// A structure is about to be released: its drawings are kept as they are.
void _keepReleased() {
    std::free(held.releasedSvg);
    std::free(held.releasedText);
    held.releasedSvg = _written(_writeDrawing);
    held.releasedText = _written(_writeList);
}

}  // namespace program_glue

// The modules report here (common/step_report.h); a program's glue keeps
// only what was made and destroyed.
namespace steps {

void report(Step step, const void* where, int /*value*/) {
    const void** place = program_glue::_placeOf(step);
    if (place == nullptr) {
        return;
    }
    if (program_glue::_isCreation(step)) {
        *place = where;
    } else {
        program_glue::_keepReleased();
        *place = nullptr;
    }
}

void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                std::ptrdiff_t /*child*/) {}

void reportList(Step /*step*/, const void* /*list*/, const void* /*predecessor*/,
                const void* /*locus*/) {}

}  // namespace steps

extern "C" {

// The structure the program holds, as SVG; once it holds nothing, the one it
// released last, as it was then; null when there is none yet.
const char* program_picture_svg() {
    return program_glue::_drawing(program_glue::_writeDrawing, program_glue::held.releasedSvg);
}

// The list the program holds, as text one node a line, or the one it
// released last, as program_picture_svg has it.
const char* program_picture_text() {
    return program_glue::_drawing(program_glue::_writeList, program_glue::held.releasedText);
}

}  // extern "C"
