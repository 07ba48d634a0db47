// The page's operator new: `new (std::nothrow)` answers null where memory
// runs out, and the tests can make the N-th allocation from now fail, so
// that each of a module's documented out-of-memory results can be seen on
// the page. The glue's own records come from malloc, so only a module's
// allocations are counted and failed.

#include <cstdio>
#include <cstdlib>
#include <new>

#include "web/export.h"

namespace {

// The N-th allocation through operator new from now fails; 0: none fails.
long failCountdown = 0;

void* _allocate(std::size_t size) {
    if (failCountdown > 0 && --failCountdown == 0) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// For the tests: the `nth` allocation through operator new from now on fails
// (1: the next one); 0 lets every one succeed.
WEB_EXPORT void web_fail_allocation(int nth) {
    failCountdown = nth;
}

// Under WebAssembly the library's operator new aborts where it cannot
// allocate, nothrow or not; these forms return null instead, so the modules'
// documented failure results happen. The throwing forms, which only the
// checkers' containers use, are not counted by the hook and cannot return
// null: memory running out there ends the run.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return _allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return _allocate(size);
}
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        std::fputs("out of memory\n", stderr);
        std::abort();
    }
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
