// Every allocation failing in turn, alone or with every later one: in the
// heap, whose creation is its only allocation (a failure leaves nothing
// allocated and says so exactly when the slot array failed, and insertion
// and removal allocate nothing), and in a whole pilesort run, its clock
// fixed so that every run draws the same values.

#include <gtest/gtest.h>

#include <string>

#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "testsupport/capture.h"
#include "testsupport/fault_sweep.h"
#include "testsupport/fixed_clock.h"

using max_heap::MaxHeap;
using testsupport::FailureMode;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

class MaxHeapUnderFaults : public ::testing::TestWithParam<FailureMode> {};

TEST_P(MaxHeapUnderFaults, FailedCreationLeavesNothingAndSaysWhy) {
    MaxHeap* heap = nullptr;
    // Whether the try wrote the heap's message: the text itself is checked
    // inside the try, since a string kept past it would count as a live block.
    bool saidSo = false;
    long point = 0;
    long points = testsupport::sweepAllocations(
        {.build = [] {},
         .attempt =
             [&] {
                 std::string message = testsupport::captureStderr(
                     "max_heap::heapCreate", [&] { heap = max_heap::heapCreate(20); });
                 saidSo = !message.empty();
                 EXPECT_EQ(message, saidSo ? "Error : not enough memory!\n" : "");
             },
         .afterFailure =
             [&] {
                 ++point;
                 ASSERT_EQ(heap, nullptr);
                 EXPECT_EQ(saidSo, point == 2) << "allocation " << point;
             },
         .destroy =
             [&] {
                 if (heap != nullptr) {
                     EXPECT_FALSE(saidSo);
                     max_heap::heapDestroy(heap);
                 }
             }},
        GetParam());
    EXPECT_EQ(points, 2) << "the header and the slot array";
}

TEST_P(MaxHeapUnderFaults, InsertionAndRemovalRunInPlace) {
    MaxHeap* heap = nullptr;
    int value = 0;
    auto build = [&] {
        heap = max_heap::heapCreate(20);
        ASSERT_NE(heap, nullptr);
        ASSERT_EQ(max_heap::heapInsert(heap, 3), 1);
    };
    auto destroy = [&] {
        EXPECT_EQ(max_heap_check::checkHeap(heap), 1);
        max_heap::heapDestroy(heap);
    };
    EXPECT_EQ(testsupport::sweepAllocations({.build = build,
                                             .attempt = [&] { max_heap::heapInsert(heap, 7); },
                                             .afterFailure = [] {},
                                             .destroy = destroy},
                                            GetParam()),
              0);
    EXPECT_EQ(testsupport::sweepAllocations(
                  {.build = build,
                   .attempt = [&] { EXPECT_EQ(max_heap::heapDelete(heap, &value), 1); },
                   .afterFailure = [] {},
                   .destroy = destroy},
                  GetParam()),
              0);
    EXPECT_EQ(value, 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, MaxHeapUnderFaults, ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

class PilesortUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// The heap's header and its slots are the run's only allocations (the heap
// allocates its slots once, at creation). Without either the run writes
// nothing on standard output, its own line on standard error (after the
// heap's own when the slots failed, as the manual page tells) and ends with
// status 100.
TEST_P(PilesortUnderFaults, NoMemoryForTheHeapEndsTheRun) {
    ProgramRun run{.program = "pilesort", .timeIs = testsupport::kClock};
    ASSERT_EQ(testsupport::runProgram(run).allocations, 2);
    const char* messages[] = {"pilesort: out of memory\n",
                              "Error : not enough memory!\npilesort: out of memory\n"};
    for (long n = 1; n <= 2; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
        run.failNewAt = n;
        run.failMode = GetParam();
        ProgramResult result = testsupport::runProgram(run);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, messages[n - 1]);
        EXPECT_EQ(result.status, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PilesortUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

}  // namespace
