// The max-heap's invariant check rejects broken heaps: each row builds a
// sound heap through the operations, breaks it by hand, expects the check to
// say 0, then puts every field and slot back, so the check says 1 again and
// the heap is destroyed whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"

using max_heap::MaxHeap;
using max_heap_check::checkHeap;

namespace {

// The fixture's heap: 10 slots, the first nine used.
//   slot   0  1  2  3  4  5  6  7  8     9
//   value 90 80 70 60 50 40 30 20 10 (1000, unused)
struct Corruption {
    const char* name;
    void (*corrupt)(MaxHeap* heap);
};

void PrintTo(const Corruption& row, std::ostream* out) {
    *out << row.name;
}

class MaxHeapCheck : public ::testing::TestWithParam<Corruption> {
protected:
    void SetUp() override {
        heap_ = max_heap::heapCreate(10);
        ASSERT_NE(heap_, nullptr);
        for (int value = 90; value >= 10; value -= 10) {
            ASSERT_EQ(max_heap::heapInsert(heap_, value), 1);
        }
        // A value in a slot past lastIndex is no part of the heap: a check
        // that looked at it would reject this sound heap.
        heap_->slots[9] = 1000;
        header_ = *heap_;
        slots_.assign(heap_->slots, heap_->slots + heap_->capacity);
        ASSERT_EQ(slots_, std::vector<int>({90, 80, 70, 60, 50, 40, 30, 20, 10, 1000}));
        ASSERT_EQ(checkHeap(heap_), 1);
    }
    void TearDown() override {
        max_heap::heapDestroy(heap_);
    }
    // Puts back every field and slot as SetUp left them.
    void restore() {
        *heap_ = header_;
        std::copy(slots_.begin(), slots_.end(), heap_->slots);
    }

    MaxHeap* heap_ = nullptr;
    MaxHeap header_{};
    std::vector<int> slots_;
};

TEST_P(MaxHeapCheck, RejectsTheCorruption) {
    GetParam().corrupt(heap_);
    EXPECT_EQ(checkHeap(heap_), 0) << "the check accepts the corruption";
    restore();
    EXPECT_EQ(checkHeap(heap_), 1) << "the heap was not put back";
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, MaxHeapCheck,
    ::testing::Values(
        Corruption{"RootBelowAChild", [](MaxHeap* heap) { heap->slots[0] = 75; }},
        Corruption{"InnerSlotAboveItsParent", [](MaxHeap* heap) { heap->slots[4] = 85; }},
        // Below the root but above its own parent.
        Corruption{"LastSlotAboveItsParent", [](MaxHeap* heap) { heap->slots[8] = 65; }},
        Corruption{"RightChildAboveItsParent", [](MaxHeap* heap) { heap->slots[6] = 75; }},
        // The unused slot counted in, as an insertion that never sifted up
        // would leave it.
        Corruption{"LastIndexTakesInAStaleSlot", [](MaxHeap* heap) { heap->lastIndex = 9; }},
        Corruption{"LastIndexPastTheSlots", [](MaxHeap* heap) { heap->lastIndex = 10; }},
        Corruption{"LastIndexBelowEmpty", [](MaxHeap* heap) { heap->lastIndex = -2; }},
        Corruption{"CapacityBelowTheUsedSlots", [](MaxHeap* heap) { heap->capacity = 8; }},
        Corruption{"CapacityNegative", [](MaxHeap* heap) { heap->capacity = -1; }},
        Corruption{"SlotsLost", [](MaxHeap* heap) { heap->slots = nullptr; }}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

}  // namespace
