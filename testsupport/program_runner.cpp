#include "testsupport/program_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

// Removes the temporary files of a test binary when it ends.
struct TemporaryFiles {
    std::vector<std::string> paths;
    ~TemporaryFiles() {
        for (const std::string& path : paths) {
            std::remove(path.c_str());
        }
    }
};

TemporaryFiles& temporaries() {
    static TemporaryFiles files;
    return files;
}

std::string newTemporaryPath() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/structures-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a temporary file");
    }
    close(fd);
    temporaries().paths.push_back(pattern);
    return pattern;
}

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

std::string programPath(const std::string& name) {
    return std::string(STRUCTURES_PROGRAM_DIR) + "/" + name;
}

std::string temporaryFile(const std::string& contents) {
    std::string path = newTemporaryPath();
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

// Where a run's streams and reports go.
struct RunFiles {
    std::string input;   // standard input, unless the run closes it
    std::string out;     // standard output, when captured
    std::string err;     // standard error
    std::string counts;  // the preloaded library's allocation counts
    std::string log;     // memcheck's report; empty when not under memcheck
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

// In the child: points the standard descriptors where the run wants them,
// sets its limits and becomes the program.
[[noreturn]] void becomeProgram(const ProgramRun& run, const RunFiles& files,
                                const std::string& executable, char** argv, char** envp) {
    if (run.closeInput) {
        close(0);
    } else {
        redirect(0, files.input.c_str(), O_RDONLY);
    }
    switch (run.output) {
        case Output::Captured:
            redirect(1, files.out.c_str(), O_WRONLY | O_TRUNC);
            break;
        case Output::Full:
            redirect(1, "/dev/full", O_WRONLY);
            break;
        case Output::Closed:
            close(1);
            break;
    }
    redirect(2, files.err.c_str(), O_WRONLY | O_TRUNC);
    if (!files.log.empty()) {
        redirect(kMemcheckLogFd, files.log.c_str(), O_WRONLY | O_TRUNC);
    }
    // A program that runs away is stopped before it fills the disk.
    const rlim_t outputLimit = 256UL << 20;
    const rlimit fileSize{outputLimit, outputLimit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    // memcheck runs a program some thirty times slower.
    alarm(static_cast<unsigned>(run.timeoutSeconds * (underMemcheck() ? 20 : 1)));
    execve(executable.c_str(), argv, envp);
    _exit(127);
}

// Waits for the child and gathers what the run did.
ProgramResult collectResult(const ProgramRun& run, const RunFiles& files, pid_t child) {
    int wstatus = 0;
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    ProgramResult result;
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    result.out = readFile(files.out);
    result.err = readFile(files.err);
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
    files.input = run.inputPath.empty() ? temporaryFile(run.input) : run.inputPath;
    files.out = newTemporaryPath();
    files.err = newTemporaryPath();
    files.counts = newTemporaryPath();
    files.log = underMemcheck() ? newTemporaryPath() : "";

    std::vector<std::string> env = runEnvironment(run, files);
    std::string executable;
    std::vector<std::string> args = runArguments(run, &executable);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(env);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        becomeProgram(run, files, executable, argv.data(), envp.data());
    }
    return collectResult(run, files, child);
}

}  // namespace testsupport
