// A program's view for the page: the structure the program's main made,
// found through the modules' reports of what they create and destroy, and
// drawn on request while the program waits for input or once it has ended.
// Linked into the programs' web builds alone; the program itself knows
// nothing of it. The structure is drawn by the docs' picture code, as SVG; a
// list is also written as text, as the module's own print writes it, for a
// screen reader. A structure released is drawn as it goes, so that a
// program that has ended still shows what it built.
//
// The glue's own records (the drawing's nodes, the text) come from malloc
// and are released before the next drawing, so the program's allocations
// through operator new are the program's alone.

#include <cstdlib>

#include "avl/avl.h"
#include "bst/bst.h"
#include "common/step_report.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "web/drawing.h"
#include "web/export.h"
#include "web/kinds.h"
#include "web/print_capture.h"
#include "words/bi_word_list.h"
#include "words/word_list.h"

namespace program_glue {

namespace {

struct Held {
    kinds::Kind kind;
    const void* structure;  // the structure the program holds, of that kind; null: none
    char* text;             // the last drawing handed out, from malloc; released at the next
    // The drawings of the structure as it was released, kept for the page
    // once the program holds nothing; null until then.
    char* releasedSvg;
    char* releasedText;
};

Held held;

// The structure that a create or destroy report names, and whether it was
// made; 0 for any other step.
int _madeOrReleased(steps::Step step, kinds::Kind* kind, int* made) {
    switch (step) {
        case steps::kAvlCreated:
        case steps::kAvlDestroyed:
            *kind = kinds::kAvl;
            break;
        case steps::kBstCreated:
        case steps::kBstDestroyed:
            *kind = kinds::kBst;
            break;
        case steps::kHeapCreated:
        case steps::kHeapDestroyed:
            *kind = kinds::kHeap;
            break;
        case steps::kNumberListCreated:
        case steps::kNumberListDestroyed:
            *kind = kinds::kNumbers;
            break;
        case steps::kWordListCreated:
        case steps::kWordListDestroyed:
            *kind = kinds::kWords;
            break;
        case steps::kBiWordListCreated:
        case steps::kBiWordListDestroyed:
            *kind = kinds::kBiWords;
            break;
        default:
            return 0;
    }
    *made = step == steps::kAvlCreated || step == steps::kBstCreated ||
            step == steps::kHeapCreated || step == steps::kNumberListCreated ||
            step == steps::kWordListCreated || step == steps::kBiWordListCreated;
    return 1;
}

int _bstNodes(const bst::BstNode* node) {
    return node == nullptr ? 0 : 1 + _bstNodes(node->leftChild) + _bstNodes(node->rightChild);
}

// The most nodes a drawing of the structure held needs room for.
int _room() {
    switch (held.kind) {
        case kinds::kAvl:
            return static_cast<const avl::AvlTree*>(held.structure)->nodeCount + 1;
        case kinds::kBst:
            return _bstNodes(static_cast<const bst::BstTree*>(held.structure)->root) + 1;
        case kinds::kHeap:
            return static_cast<const max_heap::MaxHeap*>(held.structure)->capacity + 1;
        case kinds::kNumbers:
            return number_list::listCount(
                static_cast<const number_list::NumberList*>(held.structure));
        case kinds::kWords:
            return word_list::listCount(static_cast<const word_list::WordList*>(held.structure));
        default:
            return bi_word_list::listCount(
                static_cast<const bi_word_list::BiWordList*>(held.structure));
    }
}

// The structure held as an SVG document, as the page draws a step (no ids,
// so nothing in it is taken for the structures' own state elsewhere on the
// page), from malloc; null when none is held or memory ran out.
char* _drawing() {
    drawing::Drawing drawn{};
    if (held.structure == nullptr ||
        !drawing::draw(&drawn, held.kind, held.structure, _room(), picture::Mode::kPageStep, "")) {
        return nullptr;
    }
    char* svg = drawing::svg(&drawn, "The program's structure");
    drawing::release(&drawn);
    return svg;
}

// The list held, as its module's print writes it, from malloc; null when no
// list is held or the print could not be had.
char* _listText() {
    if (held.structure == nullptr || !kinds::isList(held.kind)) {
        return nullptr;
    }
    switch (held.kind) {
        case kinds::kNumbers:
            return print_capture::capture([] {
                number_list::printList(static_cast<const number_list::NumberList*>(held.structure));
            });
        case kinds::kWords:
            return print_capture::capture([] {
                word_list::printList(static_cast<const word_list::WordList*>(held.structure));
            });
        default:
            return print_capture::capture([] {
                bi_word_list::printList(
                    static_cast<const bi_word_list::BiWordList*>(held.structure));
            });
    }
}

// Hands out `made`, or when it is null the drawing `released`, as a text
// that stays valid until the next call.
const char* _handOut(char* made, const char* released) {
    std::free(held.text);
    held.text = made;
    return made != nullptr ? made : released;
}

}  // namespace

}  // namespace program_glue

// The modules report here (common/step_report.h); a program's glue keeps
// only what was made and destroyed.
namespace steps {

void report(Step step, const void* where, int /*value*/) {
    using program_glue::held;
    kinds::Kind kind = kinds::kAvl;
    int made = 0;
    if (!program_glue::_madeOrReleased(step, &kind, &made)) {
        return;
    }
    if (made) {
        held.kind = kind;
        held.structure = where;
        return;
    }
    // A structure is about to be released: its drawings are kept as they are.
    std::free(held.releasedSvg);
    std::free(held.releasedText);
    held.releasedSvg = program_glue::_drawing();
    held.releasedText = program_glue::_listText();
    held.structure = nullptr;
}

void report(Step /*step*/, const void* /*where*/, const void* /*inserted*/) {}

void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                std::ptrdiff_t /*child*/) {}

void reportList(Step /*step*/, const void* /*list*/, const void* /*predecessor*/,
                const void* /*locus*/) {}

}  // namespace steps

// The structure the program holds, as SVG; once it holds nothing, the one it
// released last, as it was then; null when there is none yet.
WEB_EXPORT const char* program_picture_svg() {
    using program_glue::held;
    return program_glue::_handOut(program_glue::_drawing(), held.releasedSvg);
}

// The list the program holds, as its module's print writes it (the number
// list on one line, a word list a word a line), or the one it released
// last, as program_picture_svg has it.
WEB_EXPORT const char* program_picture_text() {
    using program_glue::held;
    return program_glue::_handOut(program_glue::_listText(), held.releasedText);
}
