// Scale: a heap of a million slots, filled and emptied again, the values
// coming out in non-increasing order, with every block given back.

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/soak.h"

namespace {

using MaxHeapSoak = testsupport::SoakTest;

TEST_F(MaxHeapSoak, MillionValuesComeOutInOrder) {
    constexpr int kValues = 1000000;
    // Taken before creation, so blocks that were already live cancel out in the final comparison.
    const long liveBefore = testsupport::liveAllocations();
    max_heap::MaxHeap* heap = max_heap::heapCreate(kValues);
    ASSERT_NE(heap, nullptr);
    std::mt19937 random(6);
    // A million values of up to 1000000 in size can add up to 1000000000000, too large for a
    // 32-bit int.
    long long sum = 0;
    for (int i = 0; i < kValues; ++i) {
        int value = static_cast<int>(random() % 2000001) - 1000000;
        sum += value;
        ASSERT_EQ(max_heap::heapInsert(heap, value), 1);
    }
    EXPECT_EQ(max_heap::heapInsert(heap, 0), 0) << "a full heap refuses";
    ASSERT_EQ(max_heap_check::checkHeap(heap), 1);
    // No int exceeds this, so the first deletion passes the comparison.
    int previous = INT_MAX;
    for (int i = 0; i < kValues; ++i) {
        int value = 0;
        ASSERT_EQ(max_heap::heapDelete(heap, &value), 1);
        ASSERT_LE(value, previous) << "after " << i << " values";
        previous = value;
        // Order alone would not notice a value lost and another repeated; taking each one off the
        // sum usually does.
        sum -= value;
    }
    EXPECT_EQ(sum, 0) << "the values taken out are the values put in";
    EXPECT_EQ(heap->lastIndex, -1);
    max_heap::heapDestroy(heap);
    // Read after heapDestroy, so the header and slots must be gone too.
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

}  // namespace
