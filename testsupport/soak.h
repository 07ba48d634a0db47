#pragma once
// What the soak tests share. They run in the build without sanitizers only:
// a sanitizer slows a run of millions of steps tenfold. Whether a soak gave
// back every block is told by the allocation hook's live count
// (testsupport/alloc_failure.h), not by the C library's heap figures, which
// cannot tell a block freed and kept for reuse from one never freed.

#include <gtest/gtest.h>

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

// The fixture of every soak test: it skips the test in a sanitizer build.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (sanitizedBuild()) {
            GTEST_SKIP() << "soak tests run in the build without sanitizers";
        }
    }
};

}  // namespace testsupport
