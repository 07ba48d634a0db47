#include "testsupport/program_runner.h"

#include <fcntl.h>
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

std::string programPath(const std::string& name) {
    return std::string(STRUCTURES_PROGRAM_DIR) + "/" + name;
}

std::string temporaryFile(const std::string& contents) {
    std::string path = newTemporaryPath();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

ProgramResult runProgram(const ProgramRun& run) {
    std::string inputPath = run.inputPath.empty() ? temporaryFile(run.input) : run.inputPath;
    std::string outPath = newTemporaryPath();
    std::string errPath = newTemporaryPath();
    std::string countPath = newTemporaryPath();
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
    env.push_back(std::string("LD_PRELOAD=") + STRUCTURES_PRELOAD_PATH);
    // A sanitizer runtime wants to be loaded first; the preloaded library
    // only replaces operator new, so the order does not matter here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                  ":verify_asan_link_order=0");

    std::vector<std::string> args;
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
        // A program that runs away is stopped before it fills the disk.
        const rlim_t outputLimit = 256UL << 20;
        const rlimit fileSize{outputLimit, outputLimit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        alarm(static_cast<unsigned>(run.timeoutSeconds));
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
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
    result.allocations = std::atol(readFile(countPath).c_str());
    return result;
}

}  // namespace testsupport
