#include "heap/max_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>

namespace max_heap {

namespace {

constexpr int kValuesPerLine = 20;  // heapPrint breaks the line after this many

// Exchanges the values of two slots.
void _swap(MaxHeap* heap, int first, int second) {
    int value = heap->slots[first];
    heap->slots[first] = heap->slots[second];
    heap->slots[second] = value;
}

// Moves the value in slot `index` up while its parent holds a smaller one.
void _reheapUp(MaxHeap* heap, int index) {
    while (index > 0) {
        int parent = (index - 1) / 2;
        if (heap->slots[parent] >= heap->slots[index]) {
            return;
        }
        _swap(heap, parent, index);
        index = parent;
    }
}

// Moves the value in slot `index` down while a child holds a greater one,
// swapping it with the greater child.
void _reheapDown(MaxHeap* heap, int index) {
    for (;;) {
        // In 64 bits: in a heap of over a billion slots, 2i + 1 can pass the
        // int range.
        std::int64_t left = 2 * static_cast<std::int64_t>(index) + 1;
        if (left > heap->lastIndex) {
            return;
        }
        // The left child is taken only when it is strictly greater: of two
        // equal children the right one moves up.
        int child = static_cast<int>(left);
        if (child < heap->lastIndex && heap->slots[child] <= heap->slots[child + 1]) {
            ++child;
        }
        if (heap->slots[index] >= heap->slots[child]) {
            return;
        }
        _swap(heap, index, child);
        index = child;
    }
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
