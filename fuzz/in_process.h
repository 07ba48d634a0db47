#pragma once
// Runs a program's main, renamed at build time, inside the fuzzer's process:
// standard input comes from a file holding the session, standard output and
// standard error go to files read back afterwards, and the fuzzer's own
// standard error (for its reports) is put back after every run.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

namespace in_process {

struct Run {
    int status;       // what main returned
    std::string out;  // all of standard output
    std::string err;  // all of standard error
};

// The files of the runs, made once and removed when the fuzzer ends.
struct Files {
    std::string input, output, error, text;
    int fuzzerError = -1;  // a copy of the fuzzer's standard error
};

inline Files& files() {
    static Files paths;
    return paths;
}

inline std::string temporaryPath() {
    char pattern[] = "/tmp/structures-fuzz-XXXXXX";
    int fd = mkstemp(pattern);
    fuzz_check::check(fd >= 0, "a temporary file");
    close(fd);
    return pattern;
}

inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

inline void removeFiles() {
    for (const std::string* path :
         {&files().input, &files().output, &files().error, &files().text}) {
        std::remove(path->c_str());
    }
}

// Makes the files; call once, from LLVMFuzzerInitialize.
inline void prepare() {
    files().input = temporaryPath();
    files().output = temporaryPath();
    files().error = temporaryPath();
    files().text = temporaryPath();
    files().fuzzerError = dup(2);
    std::atexit(removeFiles);
}

// The path of a file holding `contents`, for a program that reads one.
inline std::string textFile(const std::string& contents) {
    writeFile(files().text, contents);
    return files().text;
}

// Runs `main` with `args` (the program's name first) and `input` as all of
// standard input.
inline Run runMain(int (*main)(int, char**), std::vector<std::string> args,
                   const std::string& input) {
    writeFile(files().input, input);
    fuzz_check::check(std::freopen(files().input.c_str(), "r", stdin) != nullptr, "stdin");
    fuzz_check::check(std::freopen(files().output.c_str(), "w", stdout) != nullptr, "stdout");
    fuzz_check::check(std::freopen(files().error.c_str(), "w", stderr) != nullptr, "stderr");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int status = main(static_cast<int>(args.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(files().fuzzerError, 2);
    std::clearerr(stderr);
    return {status, readFile(files().output), readFile(files().error)};
}

}  // namespace in_process
