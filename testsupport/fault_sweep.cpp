#include "testsupport/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "testsupport/separators.h"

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

// "allocation 3 failing", or with NthAndLater "allocation 3 and every
// later one failing": the point of a try, for its messages.
std::string failingPoint(long n, FailureMode mode) {
    return "allocation " + std::to_string(n) +
           (mode == FailureMode::NthAndLater ? " and every later one" : "") + " failing";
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

// Where `result` stands among the ends that `paths` allows when allocation
// `n` failed first, given the error output of the run without failure: its
// place in paths.outputs, searched from `from` on (-1 for an early end), or
// kUndocumented.
constexpr long kUndocumented = -2;

long documentedEnd(const ProgramResult& result, long n, const std::string& program,
                   const std::string& cleanErr, const DegradePaths& paths, long from) {
    if (result.signal != 0) {
        return kUndocumented;
    }
    if (n <= static_cast<long>(paths.earlyEnds.size())) {
        const MemoryOutcome& early = paths.earlyEnds[static_cast<std::size_t>(n - 1)];
        bool same =
            result.out == early.out && result.err == early.err && result.status == early.status;
        return same ? -1 : kUndocumented;
    }
    if (result.status != 100 || withoutOutOfMemoryLine(result.err, program) != cleanErr) {
        return kUndocumented;
    }
    auto found = std::find(paths.outputs.begin() + from, paths.outputs.end(), result.out);
    return found != paths.outputs.end() ? found - paths.outputs.begin() : kUndocumented;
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
    // With every later allocation failing too, a later failure leaves at
    // least the work that an earlier one left: the search goes on from the
    // output the last run matched.
    long reached = 0;
    for (long n : pointsToTry(expected.allocations)) {
        SCOPED_TRACE(failingPoint(n, mode) + " of " + std::to_string(expected.allocations));
        ProgramRun failing = run;
        failing.failNewAt = n;
        failing.failMode = mode;
        const ProgramResult result = runProgram(failing);
        const long from = mode == FailureMode::NthAndLater ? reached : 0;
        const long end = documentedEnd(result, n, run.program, expected.err, paths, from);
        if (end == kUndocumented) {
            ADD_FAILURE() << run.program << " with " << failingPoint(n, mode) << " of "
                          << expected.allocations << " ended in an undocumented way"
                          << (from > 0 ? " or kept less than an earlier failure" : "") << ": "
                          << describe(result);
        } else if (end >= 0) {
            reached = end;
        }
    }
    return expected.allocations;
}

long sweepReads(const ProgramRun& run, std::size_t size, const ReadFailureEnd& expected) {
    ProgramRun clean = run;
    clean.failReadAt = 0;
    const ProgramResult counted = runProgram(clean);
    EXPECT_GT(counted.reads, 0) << run.program << " made no read of the stream";
    const auto chunk = static_cast<std::size_t>(run.readChunk > 0 ? run.readChunk : 1);
    for (long n : pointsToTry(counted.reads)) {
        SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(counted.reads) +
                     " and every later one failing");
        ProgramRun failing = run;
        failing.failReadAt = n;
        const ProgramResult result = runProgram(failing);
        const std::size_t failedAfter = std::min(static_cast<std::size_t>(n - 1) * chunk, size);
        const RunEnd end = expected(failedAfter);
        if (result.signal != 0 || result.out != end.out || result.err != end.err ||
            result.status != end.status) {
            ADD_FAILURE() << run.program << " with read " << n << " of " << counted.reads
                          << " failing, after " << failedAfter << " bytes, ended with "
                          << describe(result) << "\nwhere it should end with status " << end.status
                          << "\nstandard error: " << ::testing::PrintToString(end.err)
                          << "\nstandard output: "
                          << ::testing::PrintToString(end.out.substr(0, 2000));
        }
    }
    return counted.reads;
}

std::string inputBeforeReadFailure(const std::string& input, std::size_t failedAfter,
                                   const char* asking) {
    std::size_t wordStart = failedAfter;
    while (wordStart > 0 && !isSeparator(input[wordStart - 1])) {
        --wordStart;
    }
    std::size_t newline = wordStart == 0 ? std::string::npos : input.rfind('\n', wordStart - 1);
    std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    bool answer = asking == nullptr ||
                  (wordStart > lineStart && std::strchr(asking, input[lineStart]) != nullptr);
    return input.substr(0, answer ? wordStart : failedAfter);
}

long sweepAllocations(const SweepStep& step, FailureMode mode) {
    for (long n = 1;; ++n) {
        SCOPED_TRACE(failingPoint(n, mode));
        const long liveBefore = liveAllocations();
        const long openBefore = openDescriptors();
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
            << "blocks not given back after the try with " << failingPoint(n, mode);
        EXPECT_EQ(openDescriptors(), openBefore)
            << "descriptors left open after the try with " << failingPoint(n, mode);
        if (!failed) {
            return n - 1;
        }
        if (::testing::Test::HasFatalFailure()) {
            return n;
        }
    }
}

}  // namespace testsupport
