#include "testsupport/alloc_failure.h"

#include <dirent.h>

#include "testsupport/counted_new.h"

namespace testsupport {

namespace {

long failAt = 0;                              // which allocation fails first; 0: none
FailureMode failMode = FailureMode::OnlyNth;  // whether the later ones fail too
long attempted = 0;                           // nothrow allocations since the last reset
int failed = 0;                               // whether the chosen allocation has failed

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
    return counted_new::counts().liveBlocks;
}

}  // namespace testsupport

// The hook of the replaced operator new (testsupport/counted_new.cpp).
bool counted_new::failNothrowNew() {
    return testsupport::_shouldFail();
}
