#pragma once
// Allocation failure on demand, for unit tests. The test binary replaces the
// nothrow forms of operator new (the only ones the modules use), so a test
// can make exactly one of the next allocations return null.

namespace testsupport {

// From the next nothrow allocation on, the n-th one (1 = the very next)
// returns null; every other one succeeds. n = 0 turns failure off.
void failNthAllocation(long n);

// Turns failure off; allocations succeed again.
void stopFailingAllocations();

// Nothrow allocations attempted since the last failNthAllocation or
// stopFailingAllocations call, the failed one included.
long allocationsAttempted();

// 1 when the allocation chosen by failNthAllocation has been failed.
int allocationFailed();

}  // namespace testsupport
