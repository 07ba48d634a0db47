#pragma once
// What the benchmarks share beyond their inputs: the size argument, the
// count of operations in a pass, and the memory counter that each benchmark
// reports beside its time.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "bench/counting_allocator.h"

namespace bench_support {

// The sizes of the tree and heap pairs, in microseconds.
inline void treeSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t n : {1 << 10, 1 << 16, 1 << 20}) {
        benchmark->Arg(n);
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

// The sizes of the list pairs, in milliseconds.
inline void listSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t n : {1 << 10, 1 << 13}) {
        benchmark->Arg(n);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

// The element count of the benchmark run, its one argument.
inline std::size_t elements(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// Reports `operations` operations in each pass of the timed loop, as the
// items that the time per operation is reckoned from.
inline void reportOperations(benchmark::State& state, std::size_t operations) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(operations));
}

// Sets the counter "bytes_per_element": the most heap bytes that one run of
// `work` held at once, over the element count. The work runs once per name
// and count in the binary's life. Each benchmark calls this after its timed
// loop, so that the first timed pass finds the heap as a fresh process has
// it, as a run of the program does; at a million elements that one pass is
// all that is timed.
template <class Work>
void reportBytesPerElement(benchmark::State& state, const char* name, Work work) {
    static std::map<std::pair<std::string, std::int64_t>, double> known;
    std::pair<std::string, std::int64_t> key(name, state.range(0));
    auto found = known.find(key);
    if (found == known.end()) {
        if (!counting_allocator::startCount()) {
            state.SkipWithError("no memory for the heap count");
            return;
        }
        work();
        counting_allocator::HeapCount count = counting_allocator::stopCount();
        if (count.overflowed) {
            state.SkipWithError("too many blocks for the heap count");
            return;
        }
        double perElement =
            static_cast<double>(count.peakBytes) / static_cast<double>(state.range(0));
        found = known.emplace(key, perElement).first;
    }
    state.counters["bytes_per_element"] = found->second;
}

}  // namespace bench_support
