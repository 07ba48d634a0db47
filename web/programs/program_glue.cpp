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

// The reports of each structure's making and release, and the structure.
struct Lifetime {
    steps::Step created;
    steps::Step destroyed;
    kinds::Kind kind;
};

constexpr Lifetime kLifetimes[] = {
    {steps::kAvlCreated, steps::kAvlDestroyed, kinds::kAvl},
    {steps::kBstCreated, steps::kBstDestroyed, kinds::kBst},
    {steps::kHeapCreated, steps::kHeapDestroyed, kinds::kHeap},
    {steps::kNumberListCreated, steps::kNumberListDestroyed, kinds::kNumbers},
    {steps::kWordListCreated, steps::kWordListDestroyed, kinds::kWords},
    {steps::kBiWordListCreated, steps::kBiWordListDestroyed, kinds::kBiWords},
};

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
// page), from malloc; null when none is held, memory ran out, or it is a
// list of more than kinds::kMostLabelled nodes: thousands of boxes and words
// cost the browser more to lay out than the program's whole run, and its
// print beside the drawing shows them all.
char* _drawing() {
    drawing::Drawing drawn{};
    if (held.structure == nullptr || (kinds::isList(held.kind) && _room() > kinds::kMostLabelled) ||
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
    return held.structure != nullptr && kinds::isList(held.kind)
               ? drawing::printed(held.kind, held.structure)
               : nullptr;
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

// Given by the page (terminal_streams.js): lets the browser in once the run
// has worked for a few milliseconds since its last turn, the program's stack
// unwound meanwhile (asyncify); returns at once otherwise.
extern "C" void program_let_browser_in();

// The modules report here (common/step_report.h), watched for the whole
// run; a program's glue keeps only what was made and destroyed.
namespace steps::viewer {

int watching = 1;

void report(Step step, const void* where, int /*value*/) {
    using program_glue::held;
    for (const program_glue::Lifetime& lifetime : program_glue::kLifetimes) {
        if (step == lifetime.created) {
            held.kind = lifetime.kind;
            held.structure = where;
        } else if (step == lifetime.destroyed) {
            // About to be released: its drawings are kept as they are.
            std::free(held.releasedSvg);
            std::free(held.releasedText);
            held.releasedSvg = program_glue::_drawing();
            held.releasedText = program_glue::_listText();
            held.structure = nullptr;
        }
    }
}

void report(Step /*step*/, const void* /*where*/, const void* /*inserted*/) {}

void reportSwap(Step /*step*/, const void* /*heap*/, std::ptrdiff_t /*parent*/,
                std::ptrdiff_t /*child*/) {}

// A list's search ends once in each of its operations, and a program given a
// large text does hundreds of thousands of them between two reads (a read
// takes a block of 64 KB): there the page may let the browser in.
void reportList(Step step, const void* /*list*/, const void* /*predecessor*/,
                const void* /*locus*/) {
    if (step == kListStopped) {
        program_let_browser_in();
    }
}

}  // namespace steps::viewer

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
