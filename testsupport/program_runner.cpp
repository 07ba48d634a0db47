#include "testsupport/program_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testsupport/capture.h"
#include "testsupport/temporary_path.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The first executable called `name` on the PATH, or "" when there is none.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

// memcheck writes its report to this descriptor, which the child opens on a
// temporary file: far above 0 to 2, so a program run with a closed standard
// stream does not find the report there instead.
constexpr int kMemcheckLogFd = 240;

// The memcheck command that runs a program: every leak kind counts.
// Allocators that the test preloads are left to themselves, so failNewAt
// still works under memcheck.
std::vector<std::string> memcheckCommand() {
    static const std::string valgrind = findOnPath("valgrind");
    if (valgrind.empty()) {
        throw std::runtime_error("STRUCTURES_MEMCHECK is set but valgrind is not on the PATH");
    }
    return {valgrind,
            "--quiet",
            "--tool=memcheck",
            "--leak-check=full",
            "--show-leak-kinds=all",
            "--errors-for-leak-kinds=all",
            "--soname-synonyms=somalloc=nouserintercepts",
            "--num-callers=30",
            "--log-fd=" + std::to_string(kMemcheckLogFd)};
}

// Points descriptor `target` at `path`, opened with `flags`.
void redirect(int target, const char* path, int flags) {
    int fd = open(path, flags, 0600);
    if (fd < 0) {
        _exit(126);
    }
    if (fd != target) {
        dup2(fd, target);
        close(fd);
    }
}

}  // namespace

int underMemcheck() {
    static const int memcheck = [] {
        const char* text = std::getenv("STRUCTURES_MEMCHECK");
        return text != nullptr && std::string(text) == "1" ? 1 : 0;
    }();
    return memcheck;
}

int slowdown() {
    return underMemcheck() ? 10 : 1;
}

void limitChild() {
    // A test binary stopped by its watchdog or killed takes its runs with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit fileSize{kOutputBound, kOutputBound};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    std::signal(SIGXFSZ, SIG_DFL);
    // The program meets a closed pipe as it would from a shell, even when
    // the test binary was started with SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
}

std::string programPath(const std::string& name) {
    return std::string(STRUCTURES_PROGRAM_DIR) + "/" + name;
}

// The test main points TMPDIR into a folder of the test binary's own, which
// it empties when each test ends, so nothing here keeps a list to remove.
std::string temporaryFile(const std::string& contents) {
    std::string path = newTemporaryPath("structures-");
    if (path.empty()) {
        throw std::runtime_error("cannot make a temporary file");
    }
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::vector<std::string> preloadedEnvironment(const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        if (variable.rfind("ASAN_OPTIONS=", 0) != 0 && variable.rfind("LD_PRELOAD=", 0) != 0) {
            env.push_back(variable);
        }
    }
    env.insert(env.end(), settings.begin(), settings.end());
    env.push_back(std::string("LD_PRELOAD=") + STRUCTURES_PRELOAD_PATH);
    // A sanitizer runtime wants to be loaded first; the preloaded library
    // only replaces operator new and time(), so the order does not matter here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                  ":verify_asan_link_order=0");
    return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

namespace {

// Where a run's reports go. Its streams go through pipes: nothing it writes
// to them lands on disk.
struct RunFiles {
    std::string counts;  // the preloaded library's allocation counts
    std::string log;     // memcheck's report; empty when not under memcheck
};

// One end of each of a run's pipes, the parent's or the child's; -1 for a
// stream that has none.
struct RunPipes {
    int input = -1;   // standard input: the parent writes, the child reads
    int output = -1;  // standard output: the child writes, the parent reads
    int error = -1;   // standard error, the same way
};

// The environment of a run: the test library preloaded and told what to do.
std::vector<std::string> runEnvironment(const ProgramRun& run, const RunFiles& files) {
    return preloadedEnvironment({
        "STRUCTURES_COUNT_NEW_TO=" + files.counts,
        "STRUCTURES_FAIL_NEW_AT=" + std::to_string(run.failNewAt),
        std::string("STRUCTURES_FAIL_LATER_TOO=") +
            (run.failMode == FailureMode::NthAndLater ? "1" : "0"),
        "STRUCTURES_TIME_IS=" + std::to_string(run.timeIs),
        std::string("STRUCTURES_READS_OF=") + (run.readsOf == StandIn::Input  ? "input"
                                               : run.readsOf == StandIn::File ? "file"
                                                                              : ""),
        "STRUCTURES_READ_CHUNK=" + std::to_string(run.readChunk),
        "STRUCTURES_FAIL_READ_AT=" + std::to_string(run.failReadAt),
    });
}

// The argument vector of a run. Under memcheck the program's own arguments
// follow valgrind's; an empty vector cannot be passed through, so noArgv0
// runs go without it. *executable receives the file to execute.
std::vector<std::string> runArguments(const ProgramRun& run, std::string* executable) {
    std::string path = programPath(run.program);
    std::vector<std::string> args;
    *executable = path;
    if (underMemcheck() && !run.noArgv0) {
        args = memcheckCommand();
        *executable = args.front();
    }
    if (!run.noArgv0) {
        args.push_back(path);
    }
    args.insert(args.end(), run.args.begin(), run.args.end());
    return args;
}

// Makes a pipe whose two ends close on exec; the child's end is put in place
// by dup2, which clears that. 0 when it cannot be made.
int makePipe(int* parentEnd, int* childEnd, bool parentWrites) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return 0;
    }
    *parentEnd = parentWrites ? ends[1] : ends[0];
    *childEnd = parentWrites ? ends[0] : ends[1];
    return 1;
}

void closeDescriptor(int* fd) {
    if (*fd >= 0) {
        close(*fd);
        *fd = -1;
    }
}

// In the child: points the standard descriptors where the run wants them,
// sets its limits and becomes the program.
[[noreturn]] void becomeProgram(const ProgramRun& run, const RunFiles& files, const RunPipes& ends,
                                const std::string& executable, char** argv, char** envp) {
    if (run.closeInput) {
        close(0);
    } else if (!run.inputPath.empty()) {
        redirect(0, run.inputPath.c_str(), O_RDONLY);
    } else {
        dup2(ends.input, 0);
    }
    switch (run.output) {
        case Output::Captured:
            dup2(ends.output, 1);
            break;
        case Output::Full:
            redirect(1, "/dev/full", O_WRONLY);
            break;
        case Output::Closed:
            close(1);
            break;
    }
    dup2(ends.error, 2);
    if (!files.log.empty()) {
        redirect(kMemcheckLogFd, files.log.c_str(), O_WRONLY | O_TRUNC);
    }
    // Any file the program writes (the counts, memcheck's report) stays under
    // the bound.
    limitChild();
    execve(executable.c_str(), argv, envp);
    _exit(127);
}

// The last bytes of `text`, for a message.
std::string tail(const std::string& text) {
    constexpr std::size_t kShown = 300;
    return ::testing::PrintToString(text.size() > kShown ? text.substr(text.size() - kShown)
                                                         : text);
}

// Moves the next piece of standard input into its pipe; closes the pipe once
// all of it is in or the program no longer reads.
void feedInput(const std::string& input, std::size_t* fed, int* fd) {
    constexpr std::size_t kPiece = 65536;
    ssize_t put = write(*fd, input.data() + *fed, std::min(kPiece, input.size() - *fed));
    if (put < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (put <= 0) {
        closeDescriptor(fd);
        return;
    }
    *fed += static_cast<std::size_t>(put);
    if (*fed == input.size()) {
        closeDescriptor(fd);
    }
}

// Reads what came on `*fd` into `text`; closes it at the end of the stream.
void drainOutput(int* fd, std::string* text) {
    char chunk[65536];
    ssize_t got = read(*fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
        return;
    }
    if (got <= 0) {
        closeDescriptor(fd);
        return;
    }
    text->append(chunk, static_cast<std::size_t>(got));
}

// Feeds the run its input and gathers its output until both output streams
// end or the program makes no progress until *deadline, which every byte
// moved either way puts `allowed` later. 0 when the deadline passed first.
int exchange(const ProgramRun& run, RunPipes* pipes, Clock::duration allowed,
             Clock::time_point* deadline, ProgramResult* result, pid_t child) {
    std::size_t fed = 0;
    if (pipes->input >= 0 && run.input.empty()) {
        closeDescriptor(&pipes->input);
    }
    while (pipes->output >= 0 || pipes->error >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        pollfd ready[3] = {
            {pipes->input, POLLOUT, 0}, {pipes->output, POLLIN, 0}, {pipes->error, POLLIN, 0}};
        int polled = poll(ready, 3, static_cast<int>(left.count()));
        if (polled < 0 && errno != EINTR) {
            return 0;
        }
        if (polled <= 0) {
            continue;
        }
        std::size_t movedBefore = fed + result->out.size() + result->err.size();
        if (ready[0].revents != 0) {
            feedInput(run.input, &fed, &pipes->input);
        }
        if (ready[1].revents != 0) {
            drainOutput(&pipes->output, &result->out);
        }
        if (ready[2].revents != 0) {
            drainOutput(&pipes->error, &result->err);
        }
        if (fed + result->out.size() + result->err.size() != movedBefore) {
            *deadline = Clock::now() + allowed;
        }
        if (result->out.size() > kOutputBound || result->err.size() > kOutputBound) {
            kill(child, SIGKILL);
            stopRunaway(run.program + " wrote more than the output bound of " +
                        std::to_string(kOutputBound) +
                        " bytes (testsupport::kOutputBound) to a stream; its last bytes: " +
                        tail(result->out.size() > kOutputBound ? result->out : result->err));
        }
    }
    return 1;
}

// Waits for the child until the deadline; 0 when it is still running then.
int waitUntil(pid_t child, Clock::time_point deadline, int* wstatus) {
    for (;;) {
        pid_t ended = waitpid(child, wstatus, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) {
            return 1;
        }
        if (Clock::now() >= deadline) {
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs the exchange with the child, reaps it (killed when it has made no
// progress for the run's timeout) and gathers what the run did.
ProgramResult collectResult(const ProgramRun& run, const RunFiles& files, RunPipes* pipes,
                            pid_t child) {
    ProgramResult result;
    const int seconds = run.timeoutSeconds * slowdown();
    const Clock::duration allowed = std::chrono::seconds(seconds);
    Clock::time_point deadline = Clock::now() + allowed;
    // A program that has stopped reading its input must not end this process
    // with SIGPIPE: the write fails with EPIPE instead.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    int wstatus = 0;
    int ended = exchange(run, pipes, allowed, &deadline, &result, child) &&
                waitUntil(child, deadline, &wstatus);
    sigaction(SIGPIPE, &previous, nullptr);
    closeDescriptor(&pipes->input);
    closeDescriptor(&pipes->output);
    closeDescriptor(&pipes->error);
    if (!ended) {
        kill(child, SIGKILL);
        while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
        }
        ADD_FAILURE() << run.program << " made no progress for " << seconds
                      << " s (it neither read input nor wrote output, nor ended) and was "
                         "killed. The last bytes it wrote to standard output: "
                      << tail(result.out) << "; to standard error: " << tail(result.err);
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    std::istringstream counts(readFile(files.counts));
    counts >> result.allocations >> result.live >> result.openFiles >> result.reads;
    const std::string failing =
        (run.failNewAt != 0 ? ", allocation " + std::to_string(run.failNewAt) + " failing"
                            : std::string()) +
        (run.failReadAt != 0 ? ", read " + std::to_string(run.failReadAt) + " failing"
                             : std::string());
    if (result.signal == 0 && result.live != 0) {
        ADD_FAILURE() << run.program << " ended with " << result.live
                      << " blocks of new never deleted (-1: it wrote no count)" << failing;
    }
    if (result.signal == 0 && result.openFiles != 0) {
        ADD_FAILURE() << run.program << " ended with " << result.openFiles
                      << " descriptors it opened still open (-1: it wrote no count)" << failing;
    }
    if (!files.log.empty()) {
        std::string report = readFile(files.log);
        if (!report.empty()) {
            ADD_FAILURE() << "memcheck found errors in " << run.program << ":\n" << report;
        }
    }
    return result;
}

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
    RunFiles files;
    files.counts = temporaryFile("");
    files.log = underMemcheck() ? temporaryFile("") : "";

    std::vector<std::string> env = runEnvironment(run, files);
    std::string executable;
    std::vector<std::string> args = runArguments(run, &executable);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(env);

    RunPipes pipes;
    RunPipes ends;
    bool pipedInput = !run.closeInput && run.inputPath.empty();
    bool pipedOutput = run.output == Output::Captured;
    if ((pipedInput && !makePipe(&pipes.input, &ends.input, true)) ||
        (pipedOutput && !makePipe(&pipes.output, &ends.output, false)) ||
        !makePipe(&pipes.error, &ends.error, false)) {
        throw std::runtime_error("cannot make the pipes of a run");
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        becomeProgram(run, files, ends, executable, argv.data(), envp.data());
    }
    // The child's ends are its own now.
    closeDescriptor(&ends.input);
    closeDescriptor(&ends.output);
    closeDescriptor(&ends.error);
    ProgramResult result = collectResult(run, files, &pipes, child);
    std::remove(files.counts.c_str());
    if (!files.log.empty()) {
        std::remove(files.log.c_str());
    }
    return result;
}

}  // namespace testsupport
