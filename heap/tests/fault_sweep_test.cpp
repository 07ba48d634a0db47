// Every allocation failing in turn: in the heap, whose creation is its only
// allocation (a failure leaves nothing allocated, and the heap says so itself
// exactly when the slot array failed, and insertion and removal allocate nothing), and in a
// whole pilesort run, its clock fixed so that every run draws the same
// values.

#include <gtest/gtest.h>

#include <string>

#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "testsupport/fault_sweep.h"

using max_heap::MaxHeap;
using testsupport::ProgramRun;

namespace {

TEST(MaxHeapUnderFaults, FailedCreationLeavesNothingAndSaysWhy) {
    MaxHeap* heap = nullptr;
    std::string message;
    long point = 0;
    long points = testsupport::sweepAllocations(
        [&] {
            ::testing::internal::CaptureStderr();
            heap = max_heap::heapCreate(20);
            message = ::testing::internal::GetCapturedStderr();
        },
        [&] {
            ++point;
            ASSERT_EQ(heap, nullptr);
            EXPECT_EQ(message, point == 2 ? "Error : not enough memory!\n" : "")
                << "allocation " << point;
        });
    EXPECT_EQ(points, 2) << "the header and the slot array";
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(message, "");

    // Insertion and removal run in place: a sweep finds nothing to fail.
    int value = 0;
    EXPECT_EQ(testsupport::sweepAllocations([&] { max_heap::heapInsert(heap, 7); }, [] {}), 0);
    EXPECT_EQ(testsupport::sweepAllocations([&] { max_heap::heapDelete(heap, &value); }, [] {}), 0);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(max_heap_check::checkHeap(heap), 1);
    max_heap::heapDestroy(heap);
}

TEST(PilesortUnderFaults, SweepOfARun) {
    ProgramRun run;
    run.program = "pilesort";
    run.timeIs = 1800000000;
    long points = testsupport::sweepProgram(
        run, {{"", "Error : not enough memory!\npilesort: out of memory\n", 100}});
    EXPECT_EQ(points, 2) << "the header and the slot array";
    RecordProperty("allocation_points", static_cast<int>(points));
}

}  // namespace
