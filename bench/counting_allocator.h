#pragma once
// Counts the heap bytes that a piece of work holds at its peak, through the
// benchmark binary's replacement of operator new and delete
// (testsupport/counted_new.cpp), whose header in front of each block keeps
// the size asked for, so that its release lowers the count by the same
// amount. The count is of bytes asked for, headers aside: what the work
// itself takes.

#include <cstdint>

namespace counting_allocator {

// Starts a count at zero bytes held. Cannot fail.
void startCount();

// Ends the count: the most bytes held at once since startCount, over the
// bytes held when it started. Exact when the work between the two releases
// only blocks that it allocated, on one thread, as every benchmark's does.
// Cannot fail.
std::int64_t stopCount();

}  // namespace counting_allocator
