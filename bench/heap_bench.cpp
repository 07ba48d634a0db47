// The array max-heap against std::priority_queue on a reserved vector: n
// insertions into an empty heap with room for n, then n deletions: 2n
// operations.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <queue>
#include <span>
#include <vector>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "heap/max_heap.h"

namespace {

using bench_inputs::setFor;
using bench_support::elements;

// The loop relies on heapDelete returning zero once the heap is empty. The sum makes use of each
// value taken, and 64 bits hold it easily: 2^20 values of magnitude up to 2^31 stay within 2^51.
std::int64_t pushPopHeap(std::span<const int> numbers) {
    max_heap::MaxHeap* heap = max_heap::heapCreate(static_cast<int>(numbers.size()));
    for (int number : numbers) {
        max_heap::heapInsert(heap, number);
    }
    std::int64_t sum = 0;
    int value;
    while (max_heap::heapDelete(heap, &value)) {
        sum += value;
    }
    max_heap::heapDestroy(heap);
    return sum;
}

std::int64_t pushPopQueue(std::span<const int> numbers) {
    std::vector<int> slots;
    slots.reserve(numbers.size());
    // Moving the vector hands its reserved buffer to the queue, so the pushes below never
    // reallocate; a copy need not keep the spare capacity.
    std::priority_queue<int> queue(std::less<int>(), std::move(slots));
    for (int number : numbers) {
        queue.push(number);
    }
    std::int64_t sum = 0;
    while (!queue.empty()) {
        sum += queue.top();
        queue.pop();
    }
    return sum;
}

// Times one whole build, drain and release per pass. The name is also the key under which
// reportBytesPerElement keeps its figure, so the two callers must pass different names, or the
// second would report the first one's memory.
void runPushPop(benchmark::State& state, const char* name,
                std::int64_t (*pushPop)(std::span<const int>)) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pushPop(setFor(sets, pass++)));
    }
    bench_support::reportBytesPerElement(state, name, [&] { pushPop(setFor(sets, 0)); });
    // Each number is pushed once and popped once: 1,024 elements make 2,048 operations.
    bench_support::reportOperations(state, 2 * sets.size);
}

void BM_HeapPushPop(benchmark::State& state) {
    runPushPop(state, "Heap/PushPop", pushPopHeap);
}

void BM_PriorityQueuePushPop(benchmark::State& state) {
    runPushPop(state, "StdPriorityQueue/PushPop", pushPopQueue);
}

BENCHMARK(BM_HeapPushPop)->Name("Heap/PushPop")->Apply(bench_support::treeSizes);
BENCHMARK(BM_PriorityQueuePushPop)
    ->Name("StdPriorityQueue/PushPop")
    ->Apply(bench_support::treeSizes);

}  // namespace
