#pragma once
// How a program's run is going, for its exit status: whether memory ran out
// on the way, and whether standard output took every byte. The program's
// main holds one RunStatus from start to end.

namespace run_status {

// The exit statuses of the programs, each named once.
inline constexpr int kExitOk = 0;          // the work was done
inline constexpr int kExitUsage = 1;       // the command line was wrong (wordbrowse alone)
inline constexpr int kExitIoError = 2;     // an input or the output failed
inline constexpr int kExitNoMemory = 100;  // memory ran out

struct RunStatus {
    const char* program;  // the name used in messages on standard error
    int outOfMemory;      // 1 once memory has run out during the run
    int outputFailed;     // 1 once a flush of standard output has failed
    int outputCause;      // errno of that first failed flush
};

// Starts a run of the program with the given name. Cannot fail.
void startRun(RunStatus* run, const char* program);

// Notes that memory ran out. The first call writes "<program>: out of
// memory" to standard error; later calls write nothing. Cannot fail.
void reportOutOfMemory(RunStatus* run);

// Writes "<program>: cannot read <what>: <cause>" to standard error, the
// cause taken from errno. Cannot fail.
void reportReadError(const RunStatus* run, const char* what);

// Writes `text` to standard output and flushes it: a prompt, seen before the
// program waits for the answer. A failed write is remembered for finishRun.
// Cannot fail.
void writePrompt(RunStatus* run, const char* text);

// Ends the run: flushes standard output and returns the exit status. That is
// `status` unless it is 0 and something went wrong: kExitIoError when
// standard output could not be written (said on standard error), else
// kExitNoMemory when memory ran out.
int finishRun(RunStatus* run, int status);

}  // namespace run_status
