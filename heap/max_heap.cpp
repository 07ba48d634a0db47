#include "heap/max_heap.h"

#include <cstddef>
#include <cstdio>
#include <new>
#include <utility>

#include "common/step_report.h"

namespace max_heap {

namespace {

constexpr int kValuesPerLine = 20;  // heapPrint breaks the line after this many

// Moves the value in slot `index` up, swapping it with its parent while the
// parent holds a smaller one; a value equal to its parent's stays below it.
// Restores (2) when it held everywhere but between that slot and its parent.
void _reheapUp(MaxHeap* heap, int index) {
    int* slots = heap->slots;
    int at = index;
    while (at > 0) {
        int parent = (at - 1) / 2;
        if (slots[parent] >= slots[at]) {
            break;
        }
        std::swap(slots[parent], slots[at]);
        steps::reportSwap(steps::kHeapSwappedUp, heap, parent, at);  // one level up
        at = parent;
    }
}

// Moves the value in slot `index` down, swapping it with its greater child
// (the right one when the two are equal, the left one when it is alone) while
// that child holds a greater value. Restores (2) when it held everywhere but
// between that slot and its children.
void _reheapDown(MaxHeap* heap, int index) {
    int* slots = heap->slots;
    // The indexes are std::ptrdiff_t, wider than int: in a heap of more than
    // INT_MAX / 2 values, 2 * at + 2 passes INT_MAX.
    const std::ptrdiff_t used = std::ptrdiff_t{heap->lastIndex} + 1;  // slots 0 to used - 1
    std::ptrdiff_t at = index;
    for (std::ptrdiff_t left = 2 * at + 1; left < used; left = 2 * at + 1) {
        std::ptrdiff_t right = left + 1;
        std::ptrdiff_t child = left;
        if (right < used && slots[right] >= slots[left]) {
            child = right;
        }
        if (slots[at] >= slots[child]) {
            break;
        }
        std::swap(slots[at], slots[child]);
        steps::reportSwap(steps::kHeapSwappedDown, heap, at, child);  // one level down
        at = child;
    }
}

}  // namespace

MaxHeap* heapCreate(int capacity) {
    if (capacity < 0) {
        return nullptr;
    }
    MaxHeap* heap = new (std::nothrow) MaxHeap;
    if (heap == nullptr) {
        return nullptr;
    }
    heap->lastIndex = -1;
    heap->capacity = capacity;
    heap->slots = new (std::nothrow) int[static_cast<std::size_t>(capacity)];
    if (heap->slots == nullptr) {
        std::fputs("Error : not enough memory!\n", stderr);
        delete heap;
        return nullptr;
    }
    steps::report(steps::kHeapCreated, heap);  // made, empty
    return heap;
}

void heapDestroy(MaxHeap* heap) {
    steps::report(steps::kHeapDestroyed, heap);  // about to be released
    delete[] heap->slots;
    delete heap;
}

void heapPrint(const MaxHeap* heap) {
    for (int index = 0; index <= heap->lastIndex; ++index) {
        std::printf("%6d", heap->slots[index]);
        int written = index + 1;
        if (written % kValuesPerLine == 0) {
            std::putchar('\n');
        }
    }
    std::putchar('\n');
}

int heapInsert(MaxHeap* heap, int value) {
    if (heap->lastIndex == heap->capacity - 1) {
        return 0;
    }
    ++heap->lastIndex;  // (1)
    heap->slots[heap->lastIndex] = value;
    steps::report(steps::kHeapPlaced, heap, heap->lastIndex);  // in the first free slot
    _reheapUp(heap, heap->lastIndex);
    return 1;
}

int heapDelete(MaxHeap* heap, int* value) {
    if (heap->lastIndex == -1) {
        return 0;
    }
    *value = heap->slots[0];
    heap->slots[0] = heap->slots[heap->lastIndex];
    --heap->lastIndex;                           // (1)
    steps::report(steps::kHeapLastToTop, heap);  // the last value on top
    _reheapDown(heap, 0);
    return 1;
}

}  // namespace max_heap
