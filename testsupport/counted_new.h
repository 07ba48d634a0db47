#pragma once
// The blocks behind the test replacements of operator new and delete, in the
// test binaries and in the library preloaded into a program under test: each
// block is counted while it is live, and carries the form of new that made
// it, so that a delete of the other form (delete for new[], or the reverse)
// stops the run in every build, as a sanitizer would.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace counted_new {

enum class Form : unsigned { Single = 0x5106e, Array = 0xa55a7 };

// In front of the caller's bytes; as large as the strictest alignment that
// malloc gives, so those bytes stay aligned.
struct alignas(std::max_align_t) Header {
    Form form;
};

// A new block of `size` bytes, counted in *live (atomic: a test may start
// threads), or null when malloc has none.
inline void* allocate(std::size_t size, Form form, std::atomic<long>* live) {
    if (size > SIZE_MAX - sizeof(Header)) {
        return nullptr;
    }
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (header == nullptr) {
        return nullptr;
    }
    header->form = form;
    live->fetch_add(1, std::memory_order_relaxed);
    return header + 1;
}

// Gives back a block that allocate made with `form`; null is ignored.
inline void release(void* block, Form form, std::atomic<long>* live) {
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
    live->fetch_sub(1, std::memory_order_relaxed);
    std::free(header);
}

}  // namespace counted_new
