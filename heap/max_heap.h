#pragma once
// A max-heap of integers with a fixed number of slots, kept in one array read
// as a complete binary tree: the children of slot i are slots 2i + 1 and
// 2i + 2. The heap owns its slot array, allocated once at creation;
// insertion and removal run in place, moving one value along a single path
// between the root and a leaf: O(log n) swaps. After every completed
// operation:
//   (1) shape: the used slots are 0 to lastIndex, with no gap, and
//              -1 <= lastIndex < capacity;
//   (2) order: no value is greater than its parent's, so slot 0 holds the
//              greatest.
// Results: 1 done, 0 not (full, empty); heapCreate the heap or null; heapDestroy nothing.

namespace max_heap {

struct MaxHeap {
    int* slots;     // `capacity` integers, owned by the heap; slots 0 to lastIndex are used
    int lastIndex;  // index of the last used slot; -1 when the heap is empty
    int capacity;   // number of slots, fixed at creation
};

// A new empty heap of `capacity` slots (0 makes a heap that is always full).
// Null when `capacity` is negative or memory runs out; nothing is then left
// allocated. When the slot array is what could not be allocated, "Error : not
// enough memory!" has been written to standard error.
MaxHeap* heapCreate(int capacity);

// Releases the slot array, then the header, which must not be null. Cannot
// fail.
void heapDestroy(MaxHeap* heap);

// Writes the used slots to standard output in order, each as "%6d" with no
// separator, a newline after every 20th value, and one newline at the end.
// An empty heap writes a lone newline.
void heapPrint(const MaxHeap* heap);

// 1: `value` is stored at its place in heap order; a value equal to its
// parent's stays below it. 0: the heap is full and unchanged.
int heapInsert(MaxHeap* heap, int value);

// 1: the greatest value is taken out and stored in *value. 0: the heap is
// empty; the heap and *value are unchanged. Cannot fail otherwise.
int heapDelete(MaxHeap* heap, int* value);

}  // namespace max_heap
