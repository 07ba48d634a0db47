#pragma once
// Runs a built program as a user would from a shell: given arguments and
// standard input, it collects standard output, standard error and the exit
// status, each to be checked on its own. Its standard streams are pipes, so
// nothing it writes lands on disk; a run that writes more than kOutputBound
// to one of them, or makes no progress for its timeout, is killed: the first
// stops the test binary at once (see capture.h), the second fails the test
// with the last bytes the program wrote. With STRUCTURES_MEMCHECK=1 in the
// test's environment every run goes through valgrind's memcheck, and any
// error or leak it reports fails the test that made the run. Every run that
// ends by itself must have given back every block it took with new and
// closed every stream and descriptor it opened: a block still live or a
// descriptor still open at its exit fails the test that made the run, in
// every build.

#include <string>
#include <vector>

#include "testsupport/alloc_failure.h"

namespace testsupport {

// Where the program's standard output goes.
enum class Output {
    Captured,  // into ProgramResult::out
    Full,      // /dev/full: every write fails with "No space left on device"
    Closed,    // descriptor 1 closed
};

// The stream that the preloaded test library reads in the program's place,
// so that its reads can be counted, cut short and made to fail.
enum class StandIn {
    None,   // the program reads its streams itself
    Input,  // standard input
    File,   // the first file the program opens
};

struct ProgramRun {
    std::string program = {};            // the executable's name, e.g. "wordtally"
    std::vector<std::string> args = {};  // arguments after the program's name
    std::string input = {};              // all of standard input, given through a pipe
    bool closeInput = false;             // run with descriptor 0 closed instead
    std::string inputPath = {};          // read standard input from this file instead
    Output output = Output::Captured;
    bool noArgv0 = false;                         // start with an empty argument vector
    long failNewAt = 0;                           // the nothrow allocation that fails; 0: none
    FailureMode failMode = FailureMode::OnlyNth;  // whether the later ones fail too
    long timeIs = 0;                  // what time() returns in the program; 0: the clock
    int timeoutSeconds = 5;           // killed after this long without progress, times slowdown()
    StandIn readsOf = StandIn::None;  // the stream read through the test library
    long readChunk = 0;               // bytes that one read of it gives at most; 0: any
    long failReadAt = 0;              // its read that fails, and every later one; 0: none
};

struct ProgramResult {
    std::string out;       // standard output, when captured
    std::string err;       // standard error
    int status = -1;       // exit status, or -1 when a signal ended the program
    int signal = 0;        // the signal that ended it, or 0
    long allocations = 0;  // nothrow allocations attempted during the run
    long live = -1;        // blocks of new never deleted when it ended; -1: unknown
    long openFiles = -1;   // descriptors it opened and never closed; -1: unknown
    long reads = 0;        // reads made of the stream named by readsOf
};

// 1 when the runs go through memcheck (STRUCTURES_MEMCHECK=1), else 0.
int underMemcheck();

// How many times longer the timeouts are here: 10 under memcheck, which takes
// a second or two over a run of milliseconds, else 1.
int slowdown();

// The path of a built program, by name.
std::string programPath(const std::string& name);

// Runs the program to its end and returns what it did.
ProgramResult runProgram(const ProgramRun& run);

// The path of a temporary file holding `contents`, removed when the test
// ends (the test main empties the binary's temporary folder after each test).
std::string temporaryFile(const std::string& contents);

// What the runners of this folder share.

// All of a file's bytes; "" when it cannot be read.
std::string readFile(const std::string& path);

// The environment for a program under test: this process's, with the test
// library preloaded and given `settings` ("NAME=value" each).
std::vector<std::string> preloadedEnvironment(const std::vector<std::string>& settings);

// A null-terminated vector of pointers into `strings`, for execve; valid
// while `strings` is unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& strings);

// In a child about to become a program under test: it dies with the test
// binary, a file it writes stops at kOutputBound (a write past it ends the
// program with SIGXFSZ), and a write to a closed pipe ends it with SIGPIPE.
void limitChild();

}  // namespace testsupport
