// The work of bench/page_ops_bench.cpp, with no benchmark library, for
// page_bench.mjs to compile to WebAssembly as the page's build compiles the
// modules (em++ -O3, no step reports, no glue) and run under node: 100,000
// AVL insertions into an empty tree, and 100,000 insert-and-take pairs on a
// heap of 20 slots kept 10 deep, on the same shuffles. Writes one line of
// JSON: each one's median milliseconds a pass over the shuffles and its
// checksum, as the benchmark's counters have them.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "avl/avl.h"
#include "heap/max_heap.h"

namespace {

constexpr int kOperations = 100000;
constexpr int kSets = 8;
constexpr int kHeapSlots = 20;
constexpr int kHeapDepth = 10;
constexpr int kPasses = 5;  // passes over the sets; the median is kept

std::uint32_t _next(std::uint32_t* state) {
    std::uint32_t x = *state;
    x ^= x << 13U;
    x ^= x >> 17U;
    x ^= x << 5U;
    *state = x;
    return x;
}

// The shuffle of 0 to n-1 that `seed` gives, as page_ops_bench.cpp draws it.
std::vector<int> _shuffle(int n, std::uint32_t seed) {
    std::vector<int> numbers(static_cast<std::size_t>(n));
    for (int at = 0; at < n; ++at) {
        numbers[static_cast<std::size_t>(at)] = at;
    }
    std::uint32_t state = seed * 2654435761U + 1U;
    for (int at = n - 1; at > 0; --at) {
        const std::uint32_t other = _next(&state) % static_cast<std::uint32_t>(at + 1);
        std::swap(numbers[static_cast<std::size_t>(at)], numbers[other]);
    }
    return numbers;
}

std::uint32_t _avlInserts(const std::vector<int>& numbers) {
    avl::AvlTree* tree = avl::AVL_Create();
    for (const int number : numbers) {
        avl::AVL_Insert(tree, number);
    }
    const auto count = static_cast<std::uint32_t>(tree->nodeCount);
    avl::AVL_Destroy(tree);
    return count;
}

std::uint32_t _heapPairs(const std::vector<int>& numbers) {
    max_heap::MaxHeap* heap = max_heap::heapCreate(kHeapSlots);
    for (int at = 0; at < kHeapDepth; ++at) {
        max_heap::heapInsert(heap, numbers[static_cast<std::size_t>(at)]);
    }
    std::uint32_t sum = 0;
    int taken = 0;
    for (const int number : numbers) {
        max_heap::heapInsert(heap, number);
        max_heap::heapDelete(heap, &taken);
        sum += static_cast<std::uint32_t>(taken);
    }
    max_heap::heapDestroy(heap);
    return sum;
}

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
    std::vector<std::vector<int>> sets;
    for (int seed = 1; seed <= kSets; ++seed) {
        sets.push_back(_shuffle(kOperations, static_cast<std::uint32_t>(seed)));
    }
    std::printf(
        "{\"PageOps/AvlInsert\": {\"ms\": %.3f, \"checksum\": %u}, "
        "\"PageOps/HeapInsertTake\": {\"ms\": %.3f, \"checksum\": %u}}\n",
        _medianMs(sets, _avlInserts), _avlInserts(sets[0]), _medianMs(sets, _heapPairs),
        _heapPairs(sets[0]));
    return 0;
}
