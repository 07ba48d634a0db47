/*
 * Checks that the status finishRun returns depends on both the status passed to it and whether the
 * run has reported running out of memory.
 */
#include "common/run_status.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/capture.h"

using run_status::RunStatus;

namespace {

TEST(RunStatus, OutOfMemoryIsSaidOnceAndTurnsSuccessInto100) {
    RunStatus run;
    run_status::startRun(&run, "prog");
    std::string said = testsupport::captureStderr("run_status::reportOutOfMemory", [&] {
        run_status::reportOutOfMemory(&run);
        run_status::reportOutOfMemory(&run);
    });
    EXPECT_EQ(said, "prog: out of memory\n");
    EXPECT_EQ(run_status::finishRun(&run, 0), 100);
    // The same run now ends with 1: a failure status passed in is kept, not replaced by 100.
    EXPECT_EQ(run_status::finishRun(&run, 1), 1);
}

TEST(RunStatus, CleanRunKeepsItsStatus) {
    RunStatus run;
    run_status::startRun(&run, "prog");
    EXPECT_EQ(run_status::finishRun(&run, 0), 0);
    // With no report made, 2 comes back as given.
    EXPECT_EQ(run_status::finishRun(&run, 2), 2);
}

}  // namespace
