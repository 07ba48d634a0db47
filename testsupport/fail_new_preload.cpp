// Preloaded into a program under test (LD_PRELOAD), this replaces the nothrow
// forms of operator new. STRUCTURES_FAIL_NEW_AT=N makes the N-th of them in
// the run return null; STRUCTURES_COUNT_NEW_TO=PATH writes, when the program
// ends, how many were attempted. The programs read no environment variable:
// only this test library does.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

long attempted = 0;

bool _shouldFail() {
    static const long failAt = [] {
        const char* text = std::getenv("STRUCTURES_FAIL_NEW_AT");
        return text != nullptr ? std::atol(text) : 0L;
    }();
    ++attempted;
    return failAt != 0 && attempted == failAt;
}

__attribute__((destructor)) void _writeCount() {
    const char* path = std::getenv("STRUCTURES_COUNT_NEW_TO");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%ld\n", attempted);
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
