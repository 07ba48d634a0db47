#include "testsupport/counted_new.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "testsupport/alloc_failure.h"

namespace {

// One pairing of a form of new with a form of delete that gives its block
// back. The operators are called by name, so that no compiler pairs or
// elides them.
struct FormPair {
    const char* name;
    void* (*allocate)(std::size_t size);
    void (*release)(void* block, std::size_t size);
};

const FormPair kFormPairs[] = {
    {"new, delete", [](std::size_t size) { return ::operator new(size); },
     [](void* block, std::size_t) { ::operator delete(block); }},
    {"new, nothrow delete", [](std::size_t size) { return ::operator new(size); },
     [](void* block, std::size_t) { ::operator delete(block, std::nothrow); }},
    {"new[], delete[]", [](std::size_t size) { return ::operator new[](size); },
     [](void* block, std::size_t) { ::operator delete[](block); }},
    {"new[], nothrow delete[]", [](std::size_t size) { return ::operator new[](size); },
     [](void* block, std::size_t) { ::operator delete[](block, std::nothrow); }},
    {"nothrow new, delete", [](std::size_t size) { return ::operator new(size, std::nothrow); },
     [](void* block, std::size_t) { ::operator delete(block); }},
    {"nothrow new[], delete[]",
     [](std::size_t size) { return ::operator new[](size, std::nothrow); },
     [](void* block, std::size_t) { ::operator delete[](block); }},
#if defined(__cpp_sized_deallocation)
    // The sized forms, which the compiler calls where it knows the size
    // (clang only when asked to, with -fsized-deallocation).
    {"new, sized delete", [](std::size_t size) { return ::operator new(size); },
     [](void* block, std::size_t size) { ::operator delete(block, size); }},
    {"new[], sized delete[]", [](std::size_t size) { return ::operator new[](size); },
     [](void* block, std::size_t size) { ::operator delete[](block, size); }},
#endif
};

// Every form of new counts its block and the bytes asked for, and the delete
// that matches it takes both back.
TEST(CountedNew, EveryFormCountsFromNewToDelete) {
    for (const FormPair& pair : kFormPairs) {
        SCOPED_TRACE(pair.name);
        const counted_new::Counts before = counted_new::counts();
        void* block = pair.allocate(100);
        ASSERT_NE(block, nullptr);
        const counted_new::Counts held = counted_new::counts();
        EXPECT_EQ(held.liveBlocks, before.liveBlocks + 1);
        EXPECT_EQ(held.liveBytes, before.liveBytes + 100);
        pair.release(block, 100);
        const counted_new::Counts after = counted_new::counts();
        EXPECT_EQ(after.liveBlocks, before.liveBlocks);
        EXPECT_EQ(after.liveBytes, before.liveBytes);
    }
}

// The peak is the most bytes live at once since it restarted, not the sum of
// what was asked for.
TEST(CountedNew, PeakIsTheMostHeldAtOnceSinceRestart) {
    counted_new::restartPeak();
    const long start = counted_new::counts().liveBytes;
    EXPECT_EQ(counted_new::counts().peakBytes, start);
    void* first = ::operator new(1000);
    void* second = ::operator new(500);
    ::operator delete(first);
    void* third = ::operator new(200);
    EXPECT_EQ(counted_new::counts().peakBytes - start, 1500);
    ::operator delete(second);
    ::operator delete(third);
    EXPECT_EQ(counted_new::counts().peakBytes - start, 1500);
    counted_new::restartPeak();
    EXPECT_EQ(counted_new::counts().peakBytes, start);
}

// The hook decides the nothrow forms alone: a throwing new neither asks it
// nor fails.
TEST(CountedNew, OnlyNothrowNewFailsOnDemand) {
    const long liveBefore = testsupport::liveAllocations();
    testsupport::failNthAllocation(1, testsupport::FailureMode::NthAndLater);
    void* thrown = ::operator new(16);
    void* array = ::operator new[](16);
    EXPECT_EQ(testsupport::allocationsAttempted(), 0);
    EXPECT_EQ(::operator new(16, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](16, std::nothrow), nullptr);
    EXPECT_EQ(testsupport::allocationsAttempted(), 2);
    EXPECT_EQ(testsupport::allocationFailed(), 1);
    testsupport::stopFailingAllocations();
    ::operator delete(thrown);
    ::operator delete[](array);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore);
}

// A block given to the delete of the other form stops the run, in every
// build, naming the mismatch.
TEST(CountedNewDeathTest, DeleteOfTheOtherFormStopsTheRun) {
    // Called through pointers the compiler cannot follow, or it would refuse
    // the mismatch that this test makes on purpose.
    void (*volatile deleteSingle)(void*) = [](void* block) { ::operator delete(block); };
    void (*volatile deleteArray)(void*) = [](void* block) { ::operator delete[](block); };
    EXPECT_DEATH(deleteArray(::operator new(8)), "delete\\[\\] of a block made by new\n");
    EXPECT_DEATH(deleteSingle(::operator new[](8)), "delete of a block made by new\\[\\]\n");
}

}  // namespace
