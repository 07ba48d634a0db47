// The max-heap: its worked examples step by step, the print layout, the full,
// empty and zero-slot heaps, allocation failure, and a seeded random run
// checked against std::priority_queue.

#include <gtest/gtest.h>

#include <climits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "heap/tests/max_heap_kit.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/capture.h"

using max_heap::MaxHeap;

namespace {

using max_heap_kit::fields;
using max_heap_kit::printed;

// The values from `high` down to `low`.
std::vector<int> countdown(int high, int low) {
    // Empty when `high` is below `low`; both ends are included, so countdown(21, 2) gives 20
    // values.
    std::vector<int> values;
    for (int value = high; value >= low; --value) {
        values.push_back(value);
    }
    return values;
}

// One insertion of `value`, or one deletion expected to yield `value`, and
// the array it leaves.
struct Step {
    // For Insert, `value` goes into the heap; for Delete it is only compared with what comes out.
    enum Kind { Insert, Delete } kind;
    int value;
    // The whole array after the step in slot order, root first; empty once the last value is gone.
    std::vector<int> array;
};

// `name` ends up in the generated test's name, so it has to be unique in the table and made of
// letters and digits.
struct Example {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Example. It makes a failure show the row's name instead of a dump of its bytes.
void PrintTo(const Example& row, std::ostream* out) {
    *out << row.name;
}

class HeapExample : public ::testing::TestWithParam<Example> {};

// Plays one row on a single heap, so each step starts from the array the previous one left. The
// expected print is the fields plus one newline, which holds only below 20 values: a 20th would
// add a line break of its own, so rows must stay shorter than that.
TEST_P(HeapExample, EveryStepLeavesItsArray) {
    MaxHeap* heap = max_heap::heapCreate(20);
    ASSERT_NE(heap, nullptr);
    int number = 0;
    for (const Step& step : GetParam().steps) {
        // Names the step in every failure below it, since the loop gives all steps the same source
        // lines.
        SCOPED_TRACE((step.kind == Step::Insert ? "inserting " : "deleting ") +
                     std::to_string(step.value));
        if (step.kind == Step::Insert) {
            EXPECT_EQ(max_heap::heapInsert(heap, step.value), 1);
        } else {
            EXPECT_EQ(max_heap::heapDelete(heap, &number), 1);
            EXPECT_EQ(number, step.value);
        }
        EXPECT_EQ(printed(heap), fields(step.array) + "\n");
        // The exact array is already compared above; this runs the shared checker on the same
        // state as well.
        EXPECT_EQ(max_heap_check::checkHeap(heap), 1);
    }
    max_heap::heapDestroy(heap);
}

// Short names for the table below.
constexpr Step::Kind I = Step::Insert;
constexpr Step::Kind D = Step::Delete;

// The arrays are chosen so that a wrong tie-break shows. In the first row, deleting 10 from {10,
// 8, 8, 1} leaves 1 to sink from the root between two 8s. Moving the right one up gives {8, 8, 1};
// moving the left one up would give {8, 1, 8}, which is also a valid heap, so only the exact
// comparison tells them apart.
INSTANTIATE_TEST_SUITE_P(Cases, HeapExample,
                         ::testing::Values(
                             // Between equal children the right one moves up.
                             Example{"EqualChildrenRightMovesUp",
                                     {{I, 10, {10}},
                                      {I, 8, {10, 8}},
                                      {I, 8, {10, 8, 8}},
                                      {I, 1, {10, 8, 8, 1}},
                                      {D, 10, {8, 8, 1}}}},
                             // A value equal to its parent's stays below it; the heap empties.
                             Example{"EqualToParentStaysBelow",
                                     {{I, 31, {31}},
                                      {I, 4, {31, 4}},
                                      {I, 58, {58, 4, 31}},
                                      {I, 4, {58, 4, 31, 4}},
                                      {D, 58, {31, 4, 4}},
                                      {D, 31, {4, 4}},
                                      {D, 4, {4}},
                                      {D, 4, {}}}},
                             // Values rise and sink over several levels; a strictly greater left
                             // child moves up.
                             Example{"SeveralLevels",
                                     {{I, 1, {1}},
                                      {I, 2, {2, 1}},
                                      {I, 3, {3, 1, 2}},
                                      {I, 4, {4, 3, 2, 1}},
                                      {I, 5, {5, 4, 2, 1, 3}},
                                      {I, 6, {6, 4, 5, 1, 3, 2}},
                                      {I, 7, {7, 4, 6, 1, 3, 2, 5}},
                                      {D, 7, {6, 4, 5, 1, 3, 2}},
                                      {D, 6, {5, 4, 2, 1, 3}},
                                      {D, 5, {4, 3, 2, 1}},
                                      {D, 4, {3, 1, 2}},
                                      {D, 3, {2, 1}},
                                      {D, 2, {1}},
                                      {D, 1, {}}}}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             return info.param.name;
                         });

// Six characters is a minimum width, not a limit: 5 and -7 are padded to six, while INT_MAX takes
// 10 characters and INT_MIN 11, so they run into their neighbours. The values go in descending, so
// they print in insertion order.
TEST(MaxHeap, PrintWritesSixCharacterFieldsWithoutSeparators) {
    MaxHeap* heap = max_heap::heapCreate(4);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(printed(heap), "\n");
    for (int value : {INT_MAX, 5, -7, INT_MIN}) {
        max_heap::heapInsert(heap, value);
    }
    EXPECT_EQ(printed(heap), "2147483647     5    -7-2147483648\n");
    max_heap::heapDestroy(heap);
}

// Values inserted in descending order stay where they land, so the array
// is known; a line breaks after every 20th value and the print ends with
// one more newline.
TEST(MaxHeap, PrintBreaksTheLineAfterEveryTwentiethValue) {
    struct Case {
        int count;
        std::string expected;
    };
    // The counts sit on both sides of the line break. With 20 values the break after the 20th and
    // the closing newline meet, giving two newlines; with 21 the last value, 1, stands alone on
    // the second line; 41 makes two full lines and a remainder.
    const Case cases[] = {
        {1, "     1\n"},
        {19, fields(countdown(19, 1)) + "\n"},
        {20, fields(countdown(20, 1)) + "\n\n"},
        {21, fields(countdown(21, 2)) + "\n" + fields({1}) + "\n"},
        {41, fields(countdown(41, 22)) + "\n" + fields(countdown(21, 2)) + "\n     1\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.count) + " values");
        // The capacity equals the count, so the last insertion takes the last slot and each print
        // is of a full heap.
        MaxHeap* heap = max_heap::heapCreate(row.count);
        ASSERT_NE(heap, nullptr);
        for (int value : countdown(row.count, 1)) {
            max_heap::heapInsert(heap, value);
        }
        EXPECT_EQ(printed(heap), row.expected);
        max_heap::heapDestroy(heap);
    }
}

TEST(MaxHeap, FullHeapRefusesOneMoreAndStaysUnchanged) {
    MaxHeap* heap = max_heap::heapCreate(20);
    ASSERT_NE(heap, nullptr);
    for (int count = 0; count < 20; ++count) {
        // The factor 7 shuffles the residues of 13: 0, 7, 1, 8, 2 and so on. The first 13
        // insertions are all different and the last seven repeat earlier values, so the full heap
        // holds duplicates and values that had to rise.
        ASSERT_EQ(max_heap::heapInsert(heap, count * 7 % 13), 1);
    }
    const std::string before = printed(heap);
    // 1000 is larger than everything stored, so if it were accepted it would rise to the root and
    // change the print.
    EXPECT_EQ(max_heap::heapInsert(heap, 1000), 0);
    EXPECT_EQ(heap->lastIndex, 19);
    EXPECT_EQ(printed(heap), before);
    EXPECT_EQ(max_heap_check::checkHeap(heap), 1);
    max_heap::heapDestroy(heap);
}

TEST(MaxHeap, DeleteFromEmptyHeapLeavesTheCallersValue) {
    MaxHeap* heap = max_heap::heapCreate(3);
    ASSERT_NE(heap, nullptr);
    // A marker that is never inserted, so any write to the caller's variable on a refused deletion
    // is seen.
    int value = 4242;
    EXPECT_EQ(max_heap::heapDelete(heap, &value), 0);
    EXPECT_EQ(value, 4242);

    // Emptied by deletions, it refuses alike.
    max_heap::heapInsert(heap, 9);
    max_heap::heapInsert(heap, 2);
    EXPECT_EQ(max_heap::heapDelete(heap, &value), 1);
    EXPECT_EQ(max_heap::heapDelete(heap, &value), 1);
    // The second deletion overwrote the 9 from the first, which also shows that the larger value
    // came out first.
    EXPECT_EQ(value, 2);
    // The marker is set again because the successful deletions replaced it.
    value = 4242;
    EXPECT_EQ(max_heap::heapDelete(heap, &value), 0);
    EXPECT_EQ(value, 4242);
    // `lastIndex` is the index of the last used slot, so an empty heap has -1 and a full one has
    // its capacity minus one.
    EXPECT_EQ(heap->lastIndex, -1);
    EXPECT_EQ(printed(heap), "\n");
    max_heap::heapDestroy(heap);
}

// Zero is a valid capacity, unlike a negative one: creation succeeds, and both operations then
// refuse because there is neither room nor a value.
TEST(MaxHeap, ZeroSlotHeapIsFullAndEmptyFromTheStart) {
    MaxHeap* heap = max_heap::heapCreate(0);
    ASSERT_NE(heap, nullptr);
    int value = 17;
    EXPECT_EQ(max_heap::heapInsert(heap, 5), 0);
    EXPECT_EQ(max_heap::heapDelete(heap, &value), 0);
    EXPECT_EQ(value, 17);
    EXPECT_EQ(printed(heap), "\n");
    EXPECT_EQ(max_heap_check::checkHeap(heap), 1);
    max_heap::heapDestroy(heap);
}

TEST(MaxHeap, NegativeCapacityIsRefusedWithoutAllocating) {
    for (int capacity : {-1, INT_MIN}) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        // Restarts the allocation count for each capacity, so that the zero expected below covers
        // this creation alone.
        testsupport::stopFailingAllocations();
        MaxHeap* heap = nullptr;
        std::string said = testsupport::captureStderr(
            "max_heap::heapCreate", [&] { heap = max_heap::heapCreate(capacity); });
        EXPECT_EQ(heap, nullptr);
        // The refusal is silent; a null result is the only sign of it.
        EXPECT_EQ(said, "");
        EXPECT_EQ(testsupport::allocationsAttempted(), 0);
    }
}

// The header is the first allocation and the slots the second; only the
// second failure is reported, and neither leaves anything allocated.
TEST(MaxHeap, CreateReturnsNullWithoutMemory) {
    struct Case {
        long failAt;
        const char* message;
    };
    // `failAt` counts from 1 within a creation: 1 stops it at the header, 2 at the slots.
    const Case cases[] = {{1, ""}, {2, "Error : not enough memory!\n"}};
    for (const Case& row : cases) {
        SCOPED_TRACE("allocation " + std::to_string(row.failAt) + " failing");
        testsupport::failNthAllocation(row.failAt);
        MaxHeap* heap = nullptr;
        std::string said = testsupport::captureStderr("max_heap::heapCreate",
                                                      [&] { heap = max_heap::heapCreate(20); });
        EXPECT_EQ(heap, nullptr);
        EXPECT_EQ(said, row.message);
    }
    // Disarms the failure and restarts the count. The two attempts counted for a successful
    // creation show that the table above has covered every allocation that can fail.
    testsupport::stopFailingAllocations();
    MaxHeap* heap = max_heap::heapCreate(20);
    EXPECT_EQ(testsupport::allocationsAttempted(), 2);
    ASSERT_NE(heap, nullptr);
    max_heap::heapDestroy(heap);
}

// A seeded run of insertions and deletions, with few distinct values so that
// equal ones meet, and phases that drive the heap full and empty again.
// After every step the heap holds what the reference queue holds.
TEST(MaxHeap, RandomOperationsMatchAPriorityQueue) {
    constexpr int kCapacity = 48;
    MaxHeap* heap = max_heap::heapCreate(kCapacity);
    ASSERT_NE(heap, nullptr);
    // Must come after heapCreate, or the creation's own two allocations would break the zero
    // expected at the end.
    testsupport::stopFailingAllocations();  // counts from here
    std::priority_queue<int> model;
    // The standard fixes the sequence of this generator for a given seed, and the code takes plain
    // remainders of it, so the run repeats the same steps wherever it is built.
    std::mt19937 random(20261218);
    int refusedFull = 0;
    int refusedEmpty = 0;
    for (int step = 0; step < 6000; ++step) {
        // Phases last 300 steps, starting with a filling one. Insertions are drawn 7 times in 10
        // while filling and 3 in 10 while draining, an average drift of 0.4 values a step or 120 a
        // phase, well beyond the 48 slots.
        bool filling = step / 300 % 2 == 0;
        if (random() % 10 < (filling ? 7u : 3u)) {
            // Nine values, -4 to 4, so a heap with more than a few entries must hold equal ones.
            int value = static_cast<int>(random() % 9) - 4;
            // About one insertion in 50 is replaced by an extreme of int, where a comparison done
            // by subtraction would overflow.
            if (random() % 50 == 0) {
                value = random() % 2 ? INT_MAX : INT_MIN;
            }
            // Taken from the model before the insertion, so the expected result does not rely on
            // the heap's own count.
            bool room = static_cast<int>(model.size()) < kCapacity;
            ASSERT_EQ(max_heap::heapInsert(heap, value), room ? 1 : 0) << "step " << step;
            if (room) {
                model.push(value);
            } else {
                ++refusedFull;
            }
        } else {
            // Lies outside the drawn values, so a refused deletion that wrote to it would show.
            int value = 12345;
            if (model.empty()) {
                ASSERT_EQ(max_heap::heapDelete(heap, &value), 0) << "step " << step;
                ASSERT_EQ(value, 12345);
                ++refusedEmpty;
            } else {
                ASSERT_EQ(max_heap::heapDelete(heap, &value), 1) << "step " << step;
                // Compared before the pop, while the model still has the value that should come
                // out. Equal values cannot be told apart, so ties do not matter here.
                ASSERT_EQ(value, model.top()) << "step " << step;
                model.pop();
            }
        }
        ASSERT_EQ(max_heap_check::checkHeap(heap), 1) << "step " << step;
        // The sizes must agree even when both are empty, where `lastIndex` is -1.
        ASSERT_EQ(heap->lastIndex + 1, static_cast<int>(model.size()));
        if (!model.empty()) {
            ASSERT_EQ(heap->slots[0], model.top());
        }
    }
    // Guards the test itself: without at least one refusal at each end, the full and empty
    // branches above would have passed unexercised.
    EXPECT_GT(refusedFull, 0);
    EXPECT_GT(refusedEmpty, 0);
    EXPECT_EQ(testsupport::allocationsAttempted(), 0);  // all made at creation
    max_heap::heapDestroy(heap);
}

}  // namespace
