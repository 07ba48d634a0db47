// The work of bench/page_ops.h, with no benchmark library, for
// page_bench.mjs to compile to WebAssembly as the page's build compiles the
// modules (em++ -O3, no step reports, no glue) and run under node. Writes
// one line of JSON: each work's median milliseconds a pass over the
// shuffles and its checksum, as the benchmark's counters have them.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/page_ops.h"

namespace {

constexpr int kPasses = 5;  // passes over the sets; the median is kept

// The median milliseconds of one pass of `work` over a set.
double _medianMs(const std::vector<std::vector<int>>& sets,
                 std::uint32_t (*work)(const std::vector<int>&)) {
    std::vector<double> times;
    std::uint32_t kept = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const std::vector<int>& numbers : sets) {
            const auto start = std::chrono::steady_clock::now();
            kept += work(numbers);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            times.push_back(took.count());
        }
    }
    std::sort(times.begin(), times.end());
    // What the passes gave is kept, so that no pass is optimised away.
    return kept == 0 ? -1.0 : times[times.size() / 2];
}

}  // namespace

int main() {
    const std::vector<std::vector<int>> sets = page_ops::sets();
    std::printf(
        "{\"PageOps/AvlInsert\": {\"ms\": %.3f, \"checksum\": %u}, "
        "\"PageOps/HeapInsertTake\": {\"ms\": %.3f, \"checksum\": %u}}\n",
        _medianMs(sets, page_ops::avlInserts), page_ops::avlInserts(sets[0]),
        _medianMs(sets, page_ops::heapPairs), page_ops::heapPairs(sets[0]));
    return 0;
}
