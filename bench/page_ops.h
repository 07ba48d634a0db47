#pragma once
// The work a replay of a long link does on the page, on the modules alone:
// 100,000 AVL insertions into an empty tree, and 100,000 insert-and-take
// pairs on the page's heap of 20 slots, kept 10 deep. page_ops_bench.cpp
// times it natively, web/tools/modules_alone.cpp compiled to WebAssembly,
// and web/tools/glue_cost.mjs through the page's build, all on the same
// numbers.
//
// The numbers are shuffles of 0 to n-1 by a generator that the script
// repeats bit for bit (xorshift32, Fisher-Yates), one shuffle for each seed
// from 1 to kSets. Each work returns a checksum, the same on every side,
// which shows that all had the same input.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "avl/avl.h"
#include "heap/max_heap.h"

namespace page_ops {

constexpr int kOperations = 100000;
constexpr int kSets = 8;
constexpr int kHeapSlots = 20;  // as the page has its heap
constexpr int kHeapDepth = 10;  // values the heap holds between two pairs

inline std::uint32_t next(std::uint32_t* state) {
    std::uint32_t x = *state;
    x ^= x << 13U;
    x ^= x >> 17U;
    x ^= x << 5U;
    *state = x;
    return x;
}

// The shuffle of 0 to n-1 that `seed` gives.
inline std::vector<int> shuffle(int n, std::uint32_t seed) {
    std::vector<int> numbers(static_cast<std::size_t>(n));
    for (int at = 0; at < n; ++at) {
        numbers[static_cast<std::size_t>(at)] = at;
    }
    std::uint32_t state = seed * 2654435761U + 1U;
    for (int at = n - 1; at > 0; --at) {
        const std::uint32_t other = next(&state) % static_cast<std::uint32_t>(at + 1);
        std::swap(numbers[static_cast<std::size_t>(at)], numbers[other]);
    }
    return numbers;
}

// The shuffles for the seeds 1 to kSets.
inline std::vector<std::vector<int>> sets() {
    std::vector<std::vector<int>> made;
    for (int seed = 1; seed <= kSets; ++seed) {
        made.push_back(shuffle(kOperations, static_cast<std::uint32_t>(seed)));
    }
    return made;
}

// The tree's count; the heap's checksum is the one that shows the sides
// drew the same shuffles.
inline std::uint32_t avlInserts(const std::vector<int>& numbers) {
    avl::AvlTree* tree = avl::AVL_Create();
    for (const int number : numbers) {
        avl::AVL_Insert(tree, number);
    }
    const auto count = static_cast<std::uint32_t>(tree->nodeCount);
    avl::AVL_Destroy(tree);
    return count;
}

// The sum of the values taken, modulo 2^32.
inline std::uint32_t heapPairs(const std::vector<int>& numbers) {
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

}  // namespace page_ops
