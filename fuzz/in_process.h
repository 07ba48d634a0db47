#pragma once
// Runs a program's main, renamed at build time, inside the fuzzer's process:
// standard input comes from a file holding the session, and standard output
// and standard error are caught in memory, each under the output bound (a
// main that prints without end aborts the run, and libFuzzer keeps the input).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "testsupport/capture.h"
#include "testsupport/temporary_path.h"

namespace in_process {

struct Run {
    int status;       // what main returned
    std::string out;  // all of standard output
    std::string err;  // all of standard error
};

// The files of the runs, made once and removed when the fuzzer ends.
struct Files {
    std::string input, text;
};

inline Files& files() {
    static Files paths;
    return paths;
}

inline std::string temporaryPath() {
    std::string path = testsupport::newTemporaryPath("structures-fuzz-");
    fuzz_check::check(!path.empty(), "a temporary file");
    return path;
}

inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

inline void removeFiles() {
    for (const std::string* path : {&files().input, &files().text}) {
        std::remove(path->c_str());
    }
}

// Makes the files; call once, from LLVMFuzzerInitialize.
inline void prepare() {
    files().input = temporaryPath();
    files().text = temporaryPath();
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
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    Run run{0, {}, {}};
    const std::string& call = args.front();
    run.out = testsupport::captureStdout(call, [&] {
        run.err = testsupport::captureStderr(
            call, [&] { run.status = main(static_cast<int>(args.size()), argv.data()); });
    });
    return run;
}

}  // namespace in_process
