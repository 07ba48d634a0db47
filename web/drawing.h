#pragma once
// A drawing of one state of any of the page's structures, as the docs'
// picture code lays it out: a tree's or the heap's panel, or a list's; and
// the structure's text view, its module's own print. A drawing's
// room comes from malloc, so that taking one never counts against the
// modules' allocations (failing_new.cpp); a list's words are copied, so that
// the drawing outlives a node the structure releases.

#include "docs/draw/picture.h"
#include "web/kinds.h"

namespace drawing {

// What a step's drawing of a tree or the heap marks. The marks go on the
// panel's nodes only as the drawing is written (svg), so the frames of a
// search, which changes nothing, share one drawing and each marks its own.
struct TreeMarks {
    unsigned long key = 0;  // the node the step is about, by its key; 0: none
    int path = 0;           // 1: the nodes above it, up to the root, are marked as the path
    int slot = -1;          // the heap's slots marked; -1: none
    int otherSlot = -1;
};

struct Drawing {
    kinds::Kind kind;
    picture::Panel tree;      // the trees and the heap; its nodes are the drawing's own
    picture::ListPanel list;  // the lists; its items are the drawing's own
    char* words;              // the copies of a list's words, which its items point into
    TreeMarks marks;          // none but on a step's drawing
};

// Draws `structure`, the record of the structure `kind` (an avl::AvlTree,
// ..., a bi_word_list::BiWordList), with room for `room` nodes. 1 on
// success; 0 when the room could not be had or the structure holds more.
int draw(Drawing* drawing, kinds::Kind kind, const void* structure, int room, picture::Mode mode,
         const char* caption);

void release(Drawing* drawing);

// The drawing as one SVG document, its marks set, as a string from malloc
// that the caller frees; null when memory ran out.
char* svg(const Drawing* drawing, const char* title);

// For the tests: the `nth` growth of an SVG text from now fails (1: the
// next one), as memory running out would fail it; 0 lets every one succeed.
void failSvgGrowth(int nth);

// What the module's own print writes of `structure` (avl::printTree,
// bst::printTree, max_heap::heapPrint, each list's printList), as a string
// from malloc that the caller frees; null when it could not be had.
char* printed(kinds::Kind kind, const void* structure);

}  // namespace drawing
