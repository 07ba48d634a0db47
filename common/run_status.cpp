#include "common/run_status.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace run_status {

void startRun(RunStatus* run, const char* program) {
    run->program = program;
    run->outOfMemory = 0;
    run->outputFailed = 0;
    run->outputCause = 0;
}

namespace {

// Flushes standard output, remembering the cause of the first failure.
void _flushOutput(RunStatus* run) {
    errno = 0;
    if (std::fflush(stdout) != 0 && !run->outputFailed) {
        run->outputFailed = 1;
        run->outputCause = errno;
    }
}

}  // namespace

void reportOutOfMemory(RunStatus* run) {
    if (!run->outOfMemory) {
        std::fprintf(stderr, "%s: out of memory\n", run->program);
        run->outOfMemory = 1;
    }
}

void reportReadError(const RunStatus* run, const char* what) {
    std::fprintf(stderr, "%s: cannot read %s: %s\n", run->program, what, std::strerror(errno));
}

void writePrompt(RunStatus* run, const char* text) {
    std::fputs(text, stdout);
    _flushOutput(run);
}

int finishRun(RunStatus* run, int status) {
    _flushOutput(run);
    // A write may also have failed inside a buffered print, which leaves
    // only the stream's error flag and no cause.
    if (run->outputFailed || std::ferror(stdout)) {
        if (run->outputCause != 0) {
            std::fprintf(stderr, "%s: cannot write standard output: %s\n", run->program,
                         std::strerror(run->outputCause));
        } else {
            std::fprintf(stderr, "%s: cannot write standard output\n", run->program);
        }
        return status != kExitOk ? status : kExitIoError;
    }
    if (status == kExitOk && run->outOfMemory) {
        return kExitNoMemory;
    }
    return status;
}

}  // namespace run_status
