// pilesort: fills a heap of 20 slots with 19 random values, printing the array
// after each insertion, then takes the greatest value out until the heap is
// empty, printing each value taken and the array that remains. The values
// come out in non-increasing order.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/run_status.h"
#include "heap/max_heap.h"

using max_heap::MaxHeap;
using run_status::RunStatus;

namespace {

constexpr int kSlots = 20;
constexpr int kValues = 19;  // one short of full, so no array fills a whole line

// One of the 20 values 1, 4, 7, ..., 58.
int drawValue() {
    return std::rand() % 20 * 3 + 1;
}

// Fills the heap with the draws and empties it again, printing the array
// after each step. Neither result needs a look: 19 values never fill 20
// slots, and a value is taken out only while the heap holds one.
void fillAndEmpty(MaxHeap* heap) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int value = 0;
    for (int count = 1; count <= kValues; ++count) {
        value = drawValue();
        std::printf("Inserting %d: ", value);
        max_heap::heapInsert(heap, value);
        max_heap::heapPrint(heap);
    }
    while (heap->lastIndex >= 0) {
        max_heap::heapDelete(heap, &value);
        std::printf("Deleting %d: ", value);
        max_heap::heapPrint(heap);
    }
}

}  // namespace

int main() {
    RunStatus run;
    run_status::startRun(&run, "pilesort");

    // What the run holds is released in one place below; the heap may be
    // null, and heapDestroy takes none.
    MaxHeap* heap = max_heap::heapCreate(kSlots);
    int status = run_status::kExitOk;
    if (heap == nullptr) {
        // The program's own line follows heapCreate's, which it writes only
        // when the slots were what failed: every failure ends on this line.
        run_status::reportOutOfMemory(&run);
        status = run_status::kExitNoMemory;
    } else {
        fillAndEmpty(heap);
    }

    if (heap != nullptr) {
        max_heap::heapDestroy(heap);
    }
    return run_status::finishRun(&run, status);
}
