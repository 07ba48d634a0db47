// Preloaded into a program under test (LD_PRELOAD), this replaces the nothrow
// forms of operator new and the clock. STRUCTURES_FAIL_NEW_AT=N makes the
// N-th nothrow allocation of the run return null; STRUCTURES_COUNT_NEW_TO=PATH
// writes, when the program ends, how many were attempted and how many heap
// bytes were still in use; STRUCTURES_TIME_IS=T makes time() return T, so a
// program that seeds its random numbers from the clock draws the same ones in
// every run. The programs read no environment variable: only this test
// library does.

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

long attempted = 0;

long _numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atol(text) : 0L;
}

bool _shouldFail() {
    static const long failAt = _numberFromEnvironment("STRUCTURES_FAIL_NEW_AT");
    ++attempted;
    return failAt != 0 && attempted == failAt;
}

// Runs after main has returned and the program has released what it owns;
// the bytes still in use are the C library's own (its stream buffers).
__attribute__((destructor)) void _writeCount() {
    const char* path = std::getenv("STRUCTURES_COUNT_NEW_TO");
    if (path == nullptr) {
        return;
    }
    struct mallinfo2 heap = mallinfo2();
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%ld %zu\n", attempted, heap.uordblks + heap.hblkhd);
        std::fclose(file);
    }
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (_shouldFail()) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (_shouldFail()) {
        return nullptr;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

extern "C" std::time_t time(std::time_t* result) noexcept {
    static const long fixed = _numberFromEnvironment("STRUCTURES_TIME_IS");
    std::time_t now = fixed;
    if (fixed == 0) {
        struct timespec clock;
        clock_gettime(CLOCK_REALTIME, &clock);
        now = clock.tv_sec;
    }
    if (result != nullptr) {
        *result = now;
    }
    return now;
}
