#include "testsupport/fault_sweep.h"

#include <gtest/gtest.h>

#include "testsupport/alloc_failure.h"

namespace testsupport {

namespace {

// `err` without one "<program>: out of memory" line, or "\x01" when it has
// none (a text no program writes).
std::string withoutOutOfMemoryLine(const std::string& err, const std::string& program) {
    const std::string line = program + ": out of memory\n";
    std::string::size_type at = err.find(line);
    if (at == std::string::npos) {
        return "\x01";
    }
    return err.substr(0, at) + err.substr(at + line.size());
}

std::string describe(const ProgramResult& result) {
    std::string text = "status " + std::to_string(result.status);
    if (result.signal != 0) {
        text += ", ended by signal " + std::to_string(result.signal);
    }
    return text + "\nstandard error: " + ::testing::PrintToString(result.err) +
           "\nstandard output: " + ::testing::PrintToString(result.out.substr(0, 2000));
}

// The allocation points a sweep of `total` tries: all of them, or under
// memcheck, which runs a program some thirty times slower than the plain
// build, an even spread of about thirty, the first and the last among them.
std::vector<long> pointsToTry(long total) {
    const long stride = underMemcheck() ? 1 + total / 30 : 1;
    std::vector<long> points;
    for (long n = 1; n <= total; n += stride) {
        points.push_back(n);
    }
    if (total > 0 && points.back() != total) {
        points.push_back(total);
    }
    return points;
}

// Runs `run` with allocation n failing and checks how it ended against the
// run without failure.
void checkFailedRun(const ProgramRun& run, long n, const ProgramResult& expected,
                    const std::vector<MemoryOutcome>& documented) {
    ProgramRun failing = run;
    failing.failNewAt = n;
    const ProgramResult result = runProgram(failing);
    if (result.signal != 0) {
        ADD_FAILURE() << run.program << " with allocation " << n << " failing did not end "
                      << "by itself: " << describe(result);
        return;
    }
    bool same = result.out == expected.out && result.err == expected.err &&
                result.status == expected.status;
    bool outOfMemory =
        result.status == 100 && withoutOutOfMemoryLine(result.err, run.program) == expected.err;
    bool listed = false;
    for (const MemoryOutcome& outcome : documented) {
        listed = listed || (result.out == outcome.out && result.err == outcome.err &&
                            result.status == outcome.status);
    }
    if (!same && !outOfMemory && !listed) {
        ADD_FAILURE() << run.program << " with allocation " << n << " of " << expected.allocations
                      << " failing ended in an undocumented way: " << describe(result);
    }
}

}  // namespace

long sweepProgram(const ProgramRun& run, const std::vector<MemoryOutcome>& documented) {
    ProgramRun clean = run;
    clean.failNewAt = 0;
    const ProgramResult expected = runProgram(clean);
    EXPECT_EQ(expected.signal, 0) << "the run without failure: " << describe(expected);
    EXPECT_GT(expected.allocations, 0) << "the run without failure made no allocation";
    for (long n : pointsToTry(expected.allocations)) {
        checkFailedRun(run, n, expected, documented);
    }
    return expected.allocations;
}

long sweepAllocations(const std::function<void()>& attempt,
                      const std::function<void()>& afterFailure) {
    for (long n = 1;; ++n) {
        failNthAllocation(n);
        attempt();
        int failed = allocationFailed();
        stopFailingAllocations();
        if (!failed) {
            return n - 1;
        }
        afterFailure();
        if (::testing::Test::HasFatalFailure()) {
            return n;
        }
    }
}

}  // namespace testsupport
