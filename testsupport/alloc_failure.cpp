#include "testsupport/alloc_failure.h"

#include <dirent.h>

#include <atomic>
#include <cstddef>
#include <new>

#include "testsupport/counted_new.h"

namespace testsupport {

namespace {

long failAt = 0;                              // which allocation fails first; 0: none
FailureMode failMode = FailureMode::OnlyNth;  // whether the later ones fail too
long attempted = 0;                           // nothrow allocations since the last reset
int failed = 0;                               // whether the chosen allocation has failed
std::atomic<long> live{0};                    // blocks handed out and not yet deleted

bool _shouldFail() {
    ++attempted;
    bool fail = failAt != 0 && (attempted == failAt ||
                                (failMode == FailureMode::NthAndLater && attempted > failAt));
    if (fail) {
        failed = 1;
    }
    return fail;
}

}  // namespace

void failNthAllocation(long n, FailureMode mode) {
    failAt = n;
    failMode = mode;
    attempted = 0;
    failed = 0;
}

void stopFailingAllocations() {
    failNthAllocation(0);
}

long allocationsAttempted() {
    return attempted;
}

int allocationFailed() {
    return failed;
}

long openDescriptors() {
    // The listing's own descriptor is counted, the same in every count.
    long count = 0;
    if (DIR* table = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(table)) {
            count += entry->d_name[0] != '.';
        }
        closedir(table);
    }
    return count;
}

long liveAllocations() {
    return live.load(std::memory_order_relaxed);
}

}  // namespace testsupport

// Every plain form of new and delete is replaced, so that each block is
// counted from its new to its delete.
using counted_new::Form;

void* operator new(std::size_t size) {
    void* block = counted_new::allocate(size, Form::Single, &testsupport::live);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    void* block = counted_new::allocate(size, Form::Array, &testsupport::live);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (testsupport::_shouldFail()) {
        return nullptr;
    }
    return counted_new::allocate(size, Form::Single, &testsupport::live);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (testsupport::_shouldFail()) {
        return nullptr;
    }
    return counted_new::allocate(size, Form::Array, &testsupport::live);
}

void operator delete(void* block) noexcept {
    counted_new::release(block, Form::Single, &testsupport::live);
}

void operator delete[](void* block) noexcept {
    counted_new::release(block, Form::Array, &testsupport::live);
}

void operator delete(void* block, std::size_t) noexcept {
    counted_new::release(block, Form::Single, &testsupport::live);
}

void operator delete[](void* block, std::size_t) noexcept {
    counted_new::release(block, Form::Array, &testsupport::live);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    counted_new::release(block, Form::Single, &testsupport::live);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    counted_new::release(block, Form::Array, &testsupport::live);
}
