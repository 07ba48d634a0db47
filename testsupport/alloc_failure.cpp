#include "testsupport/alloc_failure.h"

#include <cstddef>
#include <new>

namespace testsupport {

namespace {

long failAt = 0;     // which allocation fails; 0: none
long attempted = 0;  // allocations counted since the last reset
int failed = 0;      // whether the chosen allocation has failed

bool _shouldFail() {
    ++attempted;
    if (failAt != 0 && attempted == failAt) {
        failed = 1;
        return true;
    }
    return false;
}

}  // namespace

void failNthAllocation(long n) {
    failAt = n;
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

}  // namespace testsupport

// The replacements hand out memory from the throwing forms, so every delete
// still matches its new (a sanitizer checks that).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (testsupport::_shouldFail()) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (testsupport::_shouldFail()) {
        return nullptr;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
