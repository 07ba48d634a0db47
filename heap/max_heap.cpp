#include "heap/max_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>

namespace max_heap {

namespace {

constexpr int kValuesPerLine = 20;  // heapPrint breaks the line after this many

// The reheap loops swap the moving value with a parent or a child, level by
// level. The moving value is held aside meanwhile: each swap writes only the
// other value, and the moving one is written once, into the slot where the
// swaps stop. The slots end as the swaps leave them.

// Moves the value in slot `index` up while its parent holds a smaller one.
void _reheapUp(MaxHeap* heap, int index) {
    int* slots = heap->slots;
    const int moving = slots[index];
    std::size_t at = static_cast<std::size_t>(index);
    while (at > 0) {
        std::size_t parent = (at - 1) / 2;
        if (slots[parent] >= moving) {
            break;
        }
        slots[at] = slots[parent];
        at = parent;
    }
    slots[at] = moving;
}

// Moves the value in slot `index` down while a child holds a greater one,
// swapping it with the greater child (the right one when the two are equal).
void _reheapDown(MaxHeap* heap, int index) {
    if (heap->lastIndex < 1) {
        return;  // no slot has a child
    }
    int* slots = heap->slots;
    const std::size_t last = static_cast<std::size_t>(heap->lastIndex);
    const int moving = slots[index];
    std::size_t at = static_cast<std::size_t>(index);
    // While both children are there; the last slot may be a lone left child.
    for (std::size_t left = 2 * at + 1; left < last; left = 2 * at + 1) {
        std::size_t child = left;
        if (slots[left] <= slots[left + 1]) {
            child = left + 1;
        }
        if (moving >= slots[child]) {
            break;
        }
        slots[at] = slots[child];
        at = child;
    }
    std::size_t left = 2 * at + 1;
    if (left == last && moving < slots[left]) {
        slots[at] = slots[left];  // the one child, the last slot
        at = left;
    }
    slots[at] = moving;
}

}  // namespace

MaxHeap* heapCreate(int capacity, int* messageWritten) {
    if (messageWritten != nullptr) {
        *messageWritten = 0;
    }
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
        if (messageWritten != nullptr) {
            *messageWritten = 1;
        }
        delete heap;
        return nullptr;
    }
    return heap;
}

void heapDestroy(MaxHeap* heap) {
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
    ++heap->lastIndex;
    heap->slots[heap->lastIndex] = value;
    _reheapUp(heap, heap->lastIndex);
    return 1;
}

int heapDelete(MaxHeap* heap, int* value) {
    if (heap->lastIndex == -1) {
        return 0;
    }
    *value = heap->slots[0];
    heap->slots[0] = heap->slots[heap->lastIndex];
    --heap->lastIndex;
    _reheapDown(heap, 0);
    return 1;
}

}  // namespace max_heap
