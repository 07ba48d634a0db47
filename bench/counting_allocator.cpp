#include "bench/counting_allocator.h"

#include "testsupport/counted_new.h"

namespace counting_allocator {

namespace {

long heldAtStart = 0;  // the bytes live when the count started

}  // namespace

void startCount() {
    heldAtStart = counted_new::counts().liveBytes;
    counted_new::restartPeak();
}

std::int64_t stopCount() {
    return counted_new::counts().peakBytes - heldAtStart;
}

}  // namespace counting_allocator

// The hook of the replaced operator new: a benchmark measures work that
// succeeds, so no allocation fails.
bool counted_new::failNothrowNew() {
    return false;
}
