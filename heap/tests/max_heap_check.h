#pragma once
// Invariant check for the max-heap, for tests and fuzz targets: walks every
// used slot and returns 1 when every invariant holds, else 0.

#include "heap/max_heap.h"

namespace max_heap_check {

// The first used slot holding a value greater than its parent's, the first
// place where (2) order breaks; -1 when there is none. For a viewer that says
// where heap order breaks.
inline int firstBrokenSlot(const max_heap::MaxHeap* heap) {
    for (int index = 1; index <= heap->lastIndex; ++index) {
        if (heap->slots[index] > heap->slots[(index - 1) / 2]) {
            return index;
        }
    }
    return -1;
}

// The header's (1) shape: a slot array, -1 <= lastIndex <= capacity - 1; and
// (2) order: no used slot holding a value greater than its parent's.
inline int checkHeap(const max_heap::MaxHeap* heap) {
    if (heap->slots == nullptr || heap->capacity < 0 || heap->lastIndex < -1 ||
        heap->lastIndex > heap->capacity - 1) {
        return 0;  // (1)
    }
    return firstBrokenSlot(heap) == -1;  // (2)
}

}  // namespace max_heap_check
