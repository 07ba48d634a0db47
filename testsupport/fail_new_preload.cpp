// Preloaded into a program under test (LD_PRELOAD), this replaces operator
// new and delete and the clock. STRUCTURES_FAIL_NEW_AT=N makes the N-th
// nothrow allocation of the run return null, and with
// STRUCTURES_FAIL_LATER_TOO=1 every later one as well;
// STRUCTURES_COUNT_NEW_TO=PATH writes, when the program ends, how many
// nothrow allocations were attempted and how many blocks of any form of new
// were never deleted; STRUCTURES_TIME_IS=T makes time() return T, so a
// program that seeds its random numbers from the clock draws the same ones in
// every run. The programs read no environment variable: only this test
// library does.

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "testsupport/counted_new.h"

namespace {

long attempted = 0;         // nothrow allocations attempted in the run
std::atomic<long> live{0};  // blocks handed out and not yet deleted

long _numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atol(text) : 0L;
}

bool _shouldFail() {
    static const long failAt = _numberFromEnvironment("STRUCTURES_FAIL_NEW_AT");
    static const long laterToo = _numberFromEnvironment("STRUCTURES_FAIL_LATER_TOO");
    ++attempted;
    return failAt != 0 && (attempted == failAt || (laterToo != 0 && attempted > failAt));
}

// Runs after main has returned and the program has released what it owns:
// every block still live then was never given back.
__attribute__((destructor)) void _writeCount() {
    const char* path = std::getenv("STRUCTURES_COUNT_NEW_TO");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%ld %ld\n", attempted, live.load());
        std::fclose(file);
    }
}

}  // namespace

using counted_new::Form;

void* operator new(std::size_t size) {
    void* block = counted_new::allocate(size, Form::Single, &live);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    void* block = counted_new::allocate(size, Form::Array, &live);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return _shouldFail() ? nullptr : counted_new::allocate(size, Form::Single, &live);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return _shouldFail() ? nullptr : counted_new::allocate(size, Form::Array, &live);
}

void operator delete(void* block) noexcept {
    counted_new::release(block, Form::Single, &live);
}

void operator delete[](void* block) noexcept {
    counted_new::release(block, Form::Array, &live);
}

void operator delete(void* block, std::size_t) noexcept {
    counted_new::release(block, Form::Single, &live);
}

void operator delete[](void* block, std::size_t) noexcept {
    counted_new::release(block, Form::Array, &live);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    counted_new::release(block, Form::Single, &live);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    counted_new::release(block, Form::Array, &live);
}

extern "C" std::time_t time(std::time_t* result) noexcept {
    static const long fixed = _numberFromEnvironment("STRUCTURES_TIME_IS");
    std::time_t now = fixed;
    if (fixed == 0) {
        // The coarse clock, as the C library's own time() reads it: the
        // precise one can be a tick ahead, past the second that a test reads
        // with time() after the run.
        struct timespec clock;
        clock_gettime(CLOCK_REALTIME_COARSE, &clock);
        now = clock.tv_sec;
    }
    if (result != nullptr) {
        *result = now;
    }
    return now;
}
