#pragma once
// What every fuzz target shares: a check that turns a broken expectation into
// a crash libFuzzer reports (with the input that caused it), a bounded
// capture of what a call prints, and a stream over the fuzzer's bytes.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/capture.h"

namespace fuzz_check {

// Ends the run with `what` on standard error when `condition` is false.
inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// What `print`, the call named `call`, writes to `stream` (stdout or
// stderr), caught in memory. Past testsupport::kOutputBound the run aborts
// with a message naming the call, and libFuzzer keeps the input.
template <typename Print>
std::string capture(std::FILE* stream, const char* call, Print print) {
    return stream == stderr ? testsupport::captureStderr(call, print)
                            : testsupport::captureStdout(call, print);
}

// A read-only stream over a copy of `bytes`; null only when the C library
// cannot make one. The caller closes it.
inline std::FILE* openBytes(std::string& bytes) {
    if (bytes.empty()) {
        return std::fopen("/dev/null", "r");  // fmemopen takes no empty buffer
    }
    return fmemopen(bytes.data(), bytes.size(), "r");
}

}  // namespace fuzz_check
