#pragma once
// What every fuzz target shares: a check that turns a broken expectation into
// a crash libFuzzer reports (with the input that caused it), and a stream
// over the fuzzer's bytes.

#include <cstddef>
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

// What `print` writes to `stream` (stdout or stderr), caught in memory: for
// the time of the call, the stream is one into a growing buffer.
template <typename Print>
std::string capture(std::FILE*& stream, Print print) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&text, &size);
    check(memory != nullptr, "a stream into memory");
    std::FILE* saved = stream;
    stream = memory;
    print();
    stream = saved;
    std::fclose(memory);
    std::string output(text, size);
    std::free(text);
    return output;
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
