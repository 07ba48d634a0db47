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

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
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

namespace {

// In the child of a run: points the standard streams (and memcheck's log)
// where the run asks, limits what it may write and how long it may take, and
// starts the program. Does not return.
[[noreturn]] void startChild(const ProgramRun& run, const std::string& inputPath,
                             const std::string& outPath, const std::string& errPath,
                             const std::string& logPath, const std::string& executable,
                             char* const* argv, char* const* envp) {
    if (run.closeInput) {
        close(0);
    } else {
        redirect(0, inputPath.c_str(), O_RDONLY);
    }
    switch (run.output) {
        case Output::Captured:
            redirect(1, outPath.c_str(), O_WRONLY | O_TRUNC);
            break;
        case Output::Full:
            redirect(1, "/dev/full", O_WRONLY);
            break;
        case Output::Closed:
            close(1);
            break;
    }
    redirect(2, errPath.c_str(), O_WRONLY | O_TRUNC);
    if (!logPath.empty()) {
        redirect(kMemcheckLogFd, logPath.c_str(), O_WRONLY | O_TRUNC);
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

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
    std::string inputPath = run.inputPath.empty() ? temporaryFile(run.input) : run.inputPath;
    std::string outPath = newTemporaryPath();
    std::string errPath = newTemporaryPath();
    std::string countPath = newTemporaryPath();
    std::string logPath = underMemcheck() ? newTemporaryPath() : "";
    std::string path = programPath(run.program);

    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        if (variable.rfind("ASAN_OPTIONS=", 0) != 0 && variable.rfind("LD_PRELOAD=", 0) != 0) {
            env.push_back(variable);
        }
    }
    env.push_back("STRUCTURES_COUNT_NEW_TO=" + countPath);
    env.push_back("STRUCTURES_FAIL_NEW_AT=" + std::to_string(run.failNewAt));
    env.push_back("STRUCTURES_TIME_IS=" + std::to_string(run.timeIs));
    env.push_back(std::string("LD_PRELOAD=") + STRUCTURES_PRELOAD_PATH);
    // A sanitizer runtime wants to be loaded first; the preloaded library
    // only replaces operator new, so the order does not matter here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                  ":verify_asan_link_order=0");

    // Under memcheck the program's own argument vector follows valgrind's;
    // an empty one cannot be passed through, so noArgv0 runs go without it.
    std::vector<std::string> args;
    std::string executable = path;
    if (underMemcheck() && !run.noArgv0) {
        args = memcheckCommand();
        executable = args.front();
    }
    if (!run.noArgv0) {
        args.push_back(path);
    }
    args.insert(args.end(), run.args.begin(), run.args.end());

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        startChild(run, inputPath, outPath, errPath, logPath, executable, argv.data(), envp.data());
    }

    int wstatus = 0;
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    ProgramResult result;
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::istringstream counts(readFile(countPath));
    counts >> result.allocations >> result.heapInUse;
    if (!logPath.empty()) {
        std::string report = readFile(logPath);
        if (!report.empty()) {
            ADD_FAILURE() << "memcheck found errors in " << run.program << ":\n" << report;
        }
    }
    return result;
}

}  // namespace testsupport
