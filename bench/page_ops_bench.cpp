// The operations a replay of a long link does on the page, here on the
// modules as the programs build them: 100,000 AVL insertions into an empty
// tree, and 100,000 insert-and-take pairs on the page's heap of 20 slots,
// kept 10 deep. web/tools/glue_cost.mjs does the same work through the
// page's build, with the same numbers, and sets the two side by side.
//
// The numbers are shuffles of 0 to n-1 by a generator that the script
// repeats bit for bit (xorshift32, Fisher-Yates), one shuffle for each seed
// from 1 to kSets; pass i takes shuffle i modulo kSets, so that no two
// passes in a row see the same sequence. Each benchmark's "checksum"
// counter, the same in the script, shows that both sides had the same input.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "avl/avl.h"
#include "heap/max_heap.h"

namespace {

constexpr int kOperations = 100000;
constexpr int kSets = 8;
constexpr int kHeapSlots = 20;  // as the page has its heap
constexpr int kHeapDepth = 10;  // values the heap holds between two pairs

std::uint32_t _next(std::uint32_t* state) {
    std::uint32_t x = *state;
    x ^= x << 13U;
    x ^= x >> 17U;
    x ^= x << 5U;
    *state = x;
    return x;
}

// The shuffle of 0 to n-1 that `seed` gives.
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

const std::vector<std::vector<int>>& _sets() {
    static const std::vector<std::vector<int>> sets = [] {
        std::vector<std::vector<int>> made;
        for (int seed = 1; seed <= kSets; ++seed) {
            made.push_back(_shuffle(kOperations, static_cast<std::uint32_t>(seed)));
        }
        return made;
    }();
    return sets;
}

// The tree's count; the heap's checksum is the one that shows the two sides
// drew the same shuffles.
std::uint32_t avlInserts(const std::vector<int>& numbers) {
    avl::AvlTree* tree = avl::AVL_Create();
    for (const int number : numbers) {
        avl::AVL_Insert(tree, number);
    }
    const auto count = static_cast<std::uint32_t>(tree->nodeCount);
    avl::AVL_Destroy(tree);
    return count;
}

// The sum of the values taken, modulo 2^32.
std::uint32_t heapPairs(const std::vector<int>& numbers) {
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

void runPasses(benchmark::State& state, std::uint32_t (*work)(const std::vector<int>&)) {
    const std::vector<std::vector<int>>& sets = _sets();
    std::size_t pass = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(sets[pass++ % sets.size()]));
    }
    state.counters["checksum"] = static_cast<double>(work(sets[0]));
    state.SetItemsProcessed(state.iterations() * kOperations);
}

void BM_PageAvlInsert(benchmark::State& state) {
    runPasses(state, avlInserts);
}

void BM_PageHeapPairs(benchmark::State& state) {
    runPasses(state, heapPairs);
}

BENCHMARK(BM_PageAvlInsert)->Name("PageOps/AvlInsert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageHeapPairs)->Name("PageOps/HeapInsertTake")->Unit(benchmark::kMillisecond);

}  // namespace
