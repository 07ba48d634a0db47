#pragma once
// Allocation failure on demand, and a count of live allocations, for unit
// tests. The test binary replaces every plain form of operator new and
// delete: the nothrow forms of new (the only ones the modules use) can be
// made to return null, and every new not yet matched by a delete is counted,
// so that a test can tell that a failure path gave back all it took.

namespace testsupport {

// Which nothrow allocations fail once failure is turned on.
enum class FailureMode {
    OnlyNth,      // the n-th alone; the ones after it succeed again
    NthAndLater,  // the n-th and every one after it, as when memory has run out
};

// From the next nothrow allocation on, the n-th one (1 = the very next)
// returns null, and with NthAndLater every later one too; the others
// succeed. n = 0 turns failure off.
void failNthAllocation(long n, FailureMode mode = FailureMode::OnlyNth);

// Turns failure off; allocations succeed again.
void stopFailingAllocations();

// Nothrow allocations attempted since the last failNthAllocation or
// stopFailingAllocations call, the failed ones included.
long allocationsAttempted();

// 1 when the allocation chosen by failNthAllocation has been failed.
int allocationFailed();

// Descriptors open in the test binary, each stream opened on a file or a
// pipe holding one. Only differences mean anything, as for
// liveAllocations.
long openDescriptors();

// Blocks handed out by any form of new (throwing or not, single or array)
// and not yet given to delete, over the whole test binary. Only differences
// mean anything: the test framework holds blocks of its own.
long liveAllocations();

}  // namespace testsupport
