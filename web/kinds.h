#pragma once
// What the page holds: its six structures, numbered as the page's calls name
// them, and the figures the page shows of them. The page reads all of this
// from the glue (web_kinds, web_kind_is_list, web_heap_slots,
// web_most_labelled, web_most_nodes) rather than writing it again.

#include "docs/draw/examples.h"

namespace kinds {

// The first three are drawn as trees (the heap with its array too), the
// others as lists.
enum Kind { kAvl, kBst, kHeap, kNumbers, kWords, kBiWords };

// Each structure's name in the page's links ("#avl:+1,+2"), in the order of Kind.
constexpr const char* kNames = "avl bst heap numbers words biwords";

// The heap's slots, as the docs' pictures and the heap program have them.
constexpr int kHeapSlots = examples::kHeapSlots;

// The largest structure whose every step is drawn with its numbers written
// on it and printed for the text view; past it the labels are left out and a
// step's print is not kept (frames.cpp).
constexpr int kMostLabelled = 200;

// The largest structure the page takes: a link, a fill or an insertion that
// would make it larger is refused before it is made. Within the page's
// 64 MB, a tree of this many nodes is drawn whole, its state's SVG (about
// 2 MB) and a step's held at once beside the structure and its frames.
constexpr int kMostNodes = 20000;

// What an operation answers when its structure is absent (memory ran out
// while making it) or has no such operation: no module result is -2.
constexpr int kNoStructure = -2;

inline bool isKind(int number) {
    return number >= kAvl && number <= kBiWords;
}

inline bool isList(Kind kind) {
    return kind >= kNumbers;
}

}  // namespace kinds
