#pragma once
// Allocation-failure sweeps: a program run, or one call into a structure,
// repeated once for every allocation it makes, with that allocation failing
// (or, in the other mode, that one and every later one). The failure paths
// are proven by running each of them, not trusted: what the run wrote is
// judged against what the lost work leaves, and every block taken must have
// been given back and every file opened closed.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/alloc_failure.h"
#include "testsupport/program_runner.h"

namespace testsupport {

// Both ways of failing, for the sweeps that run in each.
inline constexpr FailureMode kFailureModes[] = {FailureMode::OnlyNth, FailureMode::NthAndLater};

// "OnlyNth" or "NthAndLater", for test names and listings.
std::string modeName(FailureMode mode);
void PrintTo(FailureMode mode, std::ostream* out);

// An end that a program documents for running out of memory before its
// work could start (no list, tree, heap or reading buffer).
struct MemoryOutcome {
    std::string out;  // all of standard output
    std::string err;  // all of standard error
    int status;       // the exit status
};

// How a run with failing allocations may end. The first allocations come
// before any work (the list, tree, heap or reading buffer): when the N-th of
// them failed first, the run ends early, exactly as earlyEnds[N - 1] says.
// When a later one failed, the run goes on without what it lost, and ends
// with one of `outputs` as all of its standard output, "<program>: out of
// memory" once on standard error (after what the run without failure writes
// there) and status 100. With every later allocation failing too, `outputs`
// are listed in the order of the work they hold, and a later failure must
// leave one that stands no earlier than the one an earlier failure left.
struct DegradePaths {
    std::vector<MemoryOutcome> earlyEnds = {};
    std::vector<std::string> outputs = {};
};

// Runs `run` once to count its nothrow allocations (it must then exit 0),
// then once for every N, with the N-th failing, or with `mode` NthAndLater
// the N-th and every later one. Each failed run must end by itself (no
// signal, no time-out) in one of `paths`; any other end records a test
// failure naming N. Returns the number of allocation points in the run.
// Under memcheck only an even spread of them is tried (memcheck is some
// thirty times slower); the other builds try every one.
long sweepProgram(const ProgramRun& run, const DegradePaths& paths,
                  FailureMode mode = FailureMode::OnlyNth);

// How a run must end: all of its standard output and standard error, and
// its status.
struct RunEnd {
    std::string out;
    std::string err;
    int status;
};

// What a run must do when the stream it reads fails after the first
// `failedAfter` bytes of its `size`.
using ReadFailureEnd = std::function<RunEnd(std::size_t failedAfter)>;

// Read failures swept as allocation failures are: runs `run` (whose readsOf
// names the stream, of `size` bytes, and whose readChunk is at most 8 KiB,
// so that every read but the last gives that many) once to count its reads,
// then once for every N with the N-th read and every later one failing. Each
// run must end by itself exactly as `expected` says for the bytes read
// before the failure; any other end records a test failure naming N.
// Returns the number of reads swept. Under memcheck only an even spread of
// them is tried.
long sweepReads(const ProgramRun& run, std::size_t size, const ReadFailureEnd& expected);

// The input that a dialogue whose standard input failed after `failedAfter`
// bytes acts on, as if it had ended there: less an answer that the failure
// cut short, which may not be taken as whole. An answer is a word after a
// line's first byte when that byte is one of `asking` (the menu letters that
// ask for one), or with `asking` null any word.
std::string inputBeforeReadFailure(const std::string& input, std::size_t failedAfter,
                                   const char* asking);

// One step of a structure's sweep, tried once for every allocation point.
struct SweepStep {
    std::function<void()> build;         // makes the structure as it stands before the call
    std::function<void()> attempt;       // the call, made while allocations fail
    std::function<void()> afterFailure;  // checks what a failed call left (nothing changed)
    std::function<void()> destroy;       // releases the structure
};

// For n = 1, 2, ...: builds the structure, makes the call with its n-th
// nothrow allocation failing (and with NthAndLater every later one), checks
// what the failure left, and destroys the structure; after each try every
// block taken since the try began must have been given back, and every
// descriptor opened closed. The sweep ends
// with the first call that needed fewer than n allocations, which therefore
// succeeded, or at a fatal test failure. Returns the number of allocation
// points swept.
long sweepAllocations(const SweepStep& step, FailureMode mode = FailureMode::OnlyNth);

}  // namespace testsupport
