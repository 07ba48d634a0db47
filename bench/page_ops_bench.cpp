// The page's operations (page_ops.h) on the modules as the programs build
// them. Pass i takes shuffle i modulo kSets, so that no two passes in a row
// see the same sequence; each benchmark's "checksum" counter is the one
// web/tools/glue_cost.mjs and modules_alone.cpp report.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/page_ops.h"

namespace {

void runPasses(benchmark::State& state, std::uint32_t (*work)(const std::vector<int>&)) {
    static const std::vector<std::vector<int>> sets = page_ops::sets();
    std::size_t pass = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(sets[pass++ % sets.size()]));
    }
    state.counters["checksum"] = static_cast<double>(work(sets[0]));
    state.SetItemsProcessed(state.iterations() * page_ops::kOperations);
}

void BM_PageAvlInsert(benchmark::State& state) {
    runPasses(state, page_ops::avlInserts);
}

void BM_PageHeapPairs(benchmark::State& state) {
    runPasses(state, page_ops::heapPairs);
}

BENCHMARK(BM_PageAvlInsert)->Name("PageOps/AvlInsert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageHeapPairs)->Name("PageOps/HeapInsertTake")->Unit(benchmark::kMillisecond);

}  // namespace
