#pragma once
// What the soak tests share. They run in the build without sanitizers only:
// a sanitizer's allocator keeps its own books, so the heap figures below
// would say nothing, and it slows a run of millions of steps tenfold.

#include <gtest/gtest.h>
#include <malloc.h>

namespace testsupport {

// 1 in a build with AddressSanitizer.
inline int sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 1;
#else
    return 0;
#endif
#else
    return 0;
#endif
}

// Bytes in use on the C library's heap.
inline long heapInUse() {
    struct mallinfo2 heap = mallinfo2();
    return static_cast<long>(heap.uordblks + heap.hblkhd);
}

// The fixture of every soak test: it skips the test in a sanitizer build.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (sanitizedBuild()) {
            GTEST_SKIP() << "soak tests run in the build without sanitizers";
        }
    }
};

// How far the heap may stand above where it started once a soak has released
// everything: the allocator keeps a few freed blocks of each size at hand and
// counts them as in use. A structure of a million elements that is not given
// back is hundreds of times more.
inline constexpr long kHeapSlack = 64L * 1024;

}  // namespace testsupport
