#pragma once
// The replacements of operator new and delete shared by the test binaries,
// the library preloaded into a program under test, the fuzz targets and the
// benchmarks: counted_new.cpp defines every plain form once. Each block
// carries a header with its size and the form of new that made it, so that
// its delete lowers the counts by what its new raised them, and a delete of
// the other form (delete for new[], or the reverse) stops the run in every
// build, as a sanitizer would.
//
// Every binary that links counted_new.cpp defines failNothrowNew, the hook
// that decides whether a nothrow new fails; the throwing forms never ask it.

namespace counted_new {

// Called once by every nothrow new before it allocates: true makes that new
// return null. Defined by the binary, not here.
bool failNothrowNew();

// What the blocks of every form of new hold now. A test may start threads,
// so the counts are kept atomically, each on its own: read together they
// are exact only while one thread allocates.
struct Counts {
    long liveBlocks;  // blocks handed out and not yet deleted
    long liveBytes;   // bytes asked for by those blocks, headers aside
    long peakBytes;   // the most liveBytes has been since the last restartPeak
};

Counts counts();

// Starts the peak again from the bytes live now.
void restartPeak();

}  // namespace counted_new
