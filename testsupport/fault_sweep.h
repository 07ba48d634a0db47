#pragma once
// Allocation-failure sweeps: a program run, or one call into a structure,
// repeated once for every allocation it makes, with that allocation failing.
// The failure paths are proven by running each of them, not trusted.

#include <functional>
#include <string>
#include <vector>

#include "testsupport/program_runner.h"

namespace testsupport {

// An outcome that a program documents for running out of memory, besides
// the general one ("<program>: out of memory" added to standard error and
// exit status 100).
struct MemoryOutcome {
    std::string out;  // all of standard output
    std::string err;  // all of standard error
    int status;       // the exit status
};

// Runs `run` once to count its nothrow allocations, then once for every N,
// with the N-th failing. Each failed run must end by itself (no signal, no
// time-out) and either match the first run exactly (output, error output and
// status), or end in the general out-of-memory outcome, or in one of
// `documented`. A run that exits 0 with other output has lost data silently
// and fails, like any other mismatch: each records a test failure naming N.
// Returns the number of allocation points in the run. Under memcheck only an
// even spread of them is tried (memcheck is some thirty times slower); the
// other builds try every one.
long sweepProgram(const ProgramRun& run, const std::vector<MemoryOutcome>& documented = {});

// Calls `attempt` with its n-th nothrow allocation failing, for n = 1, 2, ...,
// and `afterFailure` after every call in which that allocation failed; the
// sweep ends with the first call that needed fewer than n allocations, which
// therefore succeeded. `afterFailure` checks what a failed call must leave
// (a structure exactly as before the call); `attempt` must leave things so
// that the next try starts from the same state. Returns the number of
// allocation points swept.
long sweepAllocations(const std::function<void()>& attempt,
                      const std::function<void()>& afterFailure);

}  // namespace testsupport
