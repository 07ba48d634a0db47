#pragma once
// What every fuzz target shares: a check that turns a broken expectation into
// a crash libFuzzer reports (with the input that caused it), and a stream
// over the fuzzer's bytes.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_check {

// Ends the run with `what` on standard error when `condition` is false.
inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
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
