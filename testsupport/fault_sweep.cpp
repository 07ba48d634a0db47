#include "testsupport/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Whether `result` is one of the ends that `paths` allows, given the error
// output of the run without failure.
bool isDocumentedEnd(const ProgramResult& result, const std::string& program,
                     const std::string& cleanErr, const DegradePaths& paths) {
    for (const MemoryOutcome& outcome : paths.earlyEnds) {
        if (result.out == outcome.out && result.err == outcome.err &&
            result.status == outcome.status) {
            return true;
        }
    }
    if (result.status != 100 || withoutOutOfMemoryLine(result.err, program) != cleanErr) {
        return false;
    }
    return std::ranges::find(paths.outputs, result.out) != paths.outputs.end();
}

}  // namespace

std::string modeName(FailureMode mode) {
    return mode == FailureMode::OnlyNth ? "OnlyNth" : "NthAndLater";
}

void PrintTo(FailureMode mode, std::ostream* out) {
    *out << modeName(mode);
}

long sweepProgram(const ProgramRun& run, const DegradePaths& paths, FailureMode mode) {
    ProgramRun clean = run;
    clean.failNewAt = 0;
    const ProgramResult expected = runProgram(clean);
    EXPECT_EQ(expected.status, 0) << "the run without failure: " << describe(expected);
    EXPECT_GT(expected.allocations, 0) << "the run without failure made no allocation";
    for (long n : pointsToTry(expected.allocations)) {
        ProgramRun failing = run;
        failing.failNewAt = n;
        failing.failMode = mode;
        const ProgramResult result = runProgram(failing);
        if (result.signal != 0 || !isDocumentedEnd(result, run.program, expected.err, paths)) {
            ADD_FAILURE() << run.program << " with allocation " << n << " of "
                          << expected.allocations
                          << (mode == FailureMode::NthAndLater ? " and every later one" : "")
                          << " failing ended in an undocumented way: " << describe(result);
        }
    }
    return expected.allocations;
}

long sweepAllocations(const SweepStep& step, FailureMode mode) {
    for (long n = 1;; ++n) {
        const long liveBefore = liveAllocations();
        step.build();
        failNthAllocation(n, mode);
        step.attempt();
        const int failed = allocationFailed();
        stopFailingAllocations();
        if (failed) {
            step.afterFailure();
        }
        step.destroy();
        EXPECT_EQ(liveAllocations(), liveBefore)
            << "blocks not given back after the try with allocation " << n
            << (mode == FailureMode::NthAndLater ? " and every later one" : "") << " failing";
        if (!failed) {
            return n - 1;
        }
        if (::testing::Test::HasFatalFailure()) {
            return n;
        }
    }
}

}  // namespace testsupport
