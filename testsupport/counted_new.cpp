#include "testsupport/counted_new.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace counted_new {

namespace {

enum class Form : unsigned { Single = 0x5106e, Array = 0xa55a7 };

// In front of the caller's bytes; as large as the strictest alignment that
// malloc gives, so those bytes stay aligned.
struct alignas(std::max_align_t) Header {
    std::size_t size;  // bytes the caller asked for
    Form form;         // the new that made the block
};

// Constant-initialised, so they count from the first new of the process,
// which may come before any constructor of this library has run.
std::atomic<long> liveBlocks{0};
std::atomic<long> liveBytes{0};
std::atomic<long> peakBytes{0};

// Raises the peak to `bytes` unless another thread raised it past them.
void _reachPeak(long bytes) {
    long peak = peakBytes.load(std::memory_order_relaxed);
    while (bytes > peak &&
           !peakBytes.compare_exchange_weak(peak, bytes, std::memory_order_relaxed)) {
        // A failed exchange has loaded the peak that stands now into `peak`.
    }
}

// A new block of `size` bytes, counted, or null when malloc has none.
void* _allocate(std::size_t size, Form form) {
    if (size > PTRDIFF_MAX - sizeof(Header)) {
        return nullptr;  // its size would not fit the byte count
    }
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (header == nullptr) {
        return nullptr;
    }
    header->size = size;
    header->form = form;
    const auto bytes = static_cast<long>(size);
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    _reachPeak(liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes);
    return header + 1;
}

// The throwing forms: an allocation that fails throws, as the standard's do.
void* _allocateOrThrow(std::size_t size, Form form) {
    void* block = _allocate(size, form);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* _allocateNothrow(std::size_t size, Form form) {
    return failNothrowNew() ? nullptr : _allocate(size, form);
}

// Gives back a block that _allocate made with `form`; null is ignored.
void _release(void* block, Form form) {
    if (block == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->form != form) {
        std::fputs(form == Form::Single ? "delete of a block made by new[]\n"
                                        : "delete[] of a block made by new\n",
                   stderr);
        std::abort();
    }
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    liveBytes.fetch_sub(static_cast<long>(header->size), std::memory_order_relaxed);
    std::free(header);
}

}  // namespace

Counts counts() {
    return Counts{liveBlocks.load(std::memory_order_relaxed),
                  liveBytes.load(std::memory_order_relaxed),
                  peakBytes.load(std::memory_order_relaxed)};
}

void restartPeak() {
    peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace counted_new

// Every plain form of new and delete, so that each block is counted from its
// new to its delete.
using counted_new::Form;

void* operator new(std::size_t size) {
    return counted_new::_allocateOrThrow(size, Form::Single);
}

void* operator new[](std::size_t size) {
    return counted_new::_allocateOrThrow(size, Form::Array);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted_new::_allocateNothrow(size, Form::Single);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted_new::_allocateNothrow(size, Form::Array);
}

void operator delete(void* block) noexcept {
    counted_new::_release(block, Form::Single);
}

void operator delete[](void* block) noexcept {
    counted_new::_release(block, Form::Array);
}

void operator delete(void* block, std::size_t) noexcept {
    counted_new::_release(block, Form::Single);
}

void operator delete[](void* block, std::size_t) noexcept {
    counted_new::_release(block, Form::Array);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    counted_new::_release(block, Form::Single);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    counted_new::_release(block, Form::Array);
}
