// The max-heap under a fuzzed capacity and sequence of insertions, removals
// and prints, checked against a std::multiset after every step. The heap is
// first made with one of its two allocations failing, as the first byte
// chooses: the result must be null, with the message exactly when the slot
// array was what failed, and nothing left allocated.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "heap/tests/max_heap_kit.h"
#include "testsupport/alloc_failure.h"

using fuzz_check::check;
using max_heap::MaxHeap;

namespace {

void checkSameAsModel(const MaxHeap* heap, const std::multiset<int>& model, int capacity) {
    check(max_heap_check::checkHeap(heap) == 1, "the heap invariant holds");
    check(heap->capacity == capacity, "the capacity never changes");
    // lastIndex is the index of the last used slot, -1 for an empty heap, so one more is the
    // count. This is checked before the same bound is used to read the slots below.
    check(heap->lastIndex + 1 == static_cast<int>(model.size()),
          "the heap holds the model's count");
    // Compared as multisets because the order of the slots is not fixed by the values: 7, 3, 5 and
    // 7, 5, 3 are both valid max-heaps of the same numbers.
    std::multiset<int> stored(heap->slots, heap->slots + heap->lastIndex + 1);
    check(stored == model, "the heap holds the model's values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const long failAt = input.ConsumeIntegralInRange<long>(0, 2);
    // Capacity 0 is included: such a heap must still be created, and it is full and empty at once,
    // so every insertion and every removal must answer 0.
    const int capacity = input.ConsumeIntegralInRange(0, 45);
    if (failAt != 0) {
        testsupport::failNthAllocation(failAt);
        MaxHeap* none = nullptr;
        std::string message = fuzz_check::capture(stderr, "max_heap::heapCreate",
                                                  [&] { none = max_heap::heapCreate(capacity); });
        testsupport::stopFailingAllocations();
        check(none == nullptr, "a failed allocation gives null");
        check(message == (failAt == 2 ? "Error : not enough memory!\n" : ""),
              "the message as documented, only for the slot array");
    }
    // Made after failing has stopped, so this creation must succeed whatever failAt was; the rest
    // of the run works on this heap.
    MaxHeap* heap = max_heap::heapCreate(capacity);
    check(heap != nullptr && heap->lastIndex == -1, "heapCreate makes an empty heap");
    std::multiset<int> model;

    while (input.remaining_bytes() > 0) {
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        switch (op % 3) {
            case 0: {
                int value = (op & 0x80) ? input.ConsumeIntegral<int>()
                                        : input.ConsumeIntegralInRange(-5, 5);
                // Fullness is taken from the model before the insertion, so the expected answer
                // does not depend on the heap's own fields. With capacity 3 and three values held,
                // heapInsert must answer 0 and the model stays as it is.
                int full = static_cast<int>(model.size()) == capacity;
                check(max_heap::heapInsert(heap, value) == (full ? 0 : 1), "heapInsert");
                if (!full) {
                    model.insert(value);
                }
                break;
            }
            case 1: {
                // A marker value, so that a write to the place by a removal that takes nothing
                // shows up.
                int value = 12345;
                int taken = max_heap::heapDelete(heap, &value);
                check(taken == (model.empty() ? 0 : 1), "heapDelete takes a value unless empty");
                if (taken) {
                    check(value == *model.rbegin(), "heapDelete takes the greatest value");
                    // Erases one copy of the greatest value through a forward iterator, since
                    // erase does not accept the reverse iterator rbegin gives. std::prev needs a
                    // model that is not empty, which the check on taken has established.
                    model.erase(std::prev(model.end()));
                } else {
                    check(value == 12345, "an empty heap leaves the place untouched");
                }
                break;
            }
            default: {
                // Copied in slot order, not sorted, because the print is expected to follow the
                // array. The end bound is exclusive, so an empty heap gives an empty vector.
                const std::vector<int> used(heap->slots, heap->slots + heap->lastIndex + 1);
                check(max_heap_kit::printed(heap) == max_heap_kit::expectedPrint(used),
                      "heapPrint writes the used slots");
                break;
            }
        }
        // Runs after prints and refused operations too, so one that altered the heap would be
        // caught at once.
        checkSameAsModel(heap, model, capacity);
    }
    max_heap::heapDestroy(heap);
    return 0;
}
