#pragma once
// Counts the heap bytes that a piece of work holds at its peak. The
// benchmark binary replaces the global operator new and delete; while a
// count runs, every block allocated is recorded with the size asked for, so
// that its release lowers the count by the same amount. Outside a count the
// operators add one untaken branch to malloc and free.
//
// The tests' replacement (testsupport/counted_new.h) keeps each block's size
// in a header in front of it instead. The benchmarks keep theirs aside, in a
// table, because the timed runs must see the blocks a user's program gets: a
// header would move a 24-byte tree node from a 32-byte chunk into a 48-byte
// one, and a measured run showed tree lookups at 2^20 nodes, whose code had
// not changed, half again as slow beside their peer.

#include <cstddef>
#include <cstdint>

namespace counting_allocator {

struct HeapCount {
    std::int64_t peakBytes;  // most bytes held at once by blocks of the count
    std::int64_t blocks;     // blocks allocated during the count
    int overflowed;          // 1 when more blocks came than the record holds
};

// Starts a count at zero bytes held. Blocks allocated before it are not
// counted, nor are their releases. Returns 1; 0 when the record of blocks
// cannot be allocated, no count then running.
int startCount();

// Ends the count and returns it; its figures are a floor when it
// overflowed. Cannot fail.
HeapCount stopCount();

}  // namespace counting_allocator
