// The unbalanced binary search tree against std::multiset (whose benchmarks
// are beside the AVL tree's): n insertions in random order into an empty
// tree, and the deletion of each stored number once, in another order.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "bst/bst.h"

namespace {

using bench_inputs::setFor;
using bench_support::elements;

bst::BstTree* buildTree(std::span<const int> numbers) {
    bst::BstTree* tree = bst::BST_Create();
    for (int number : numbers) {
        bst::BST_Insert(tree, number);
    }
    return tree;
}

void BM_BstInsert(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        bst::BstTree* tree = buildTree(setFor(sets, pass++));
        benchmark::DoNotOptimize(tree->root);
        bst::BST_Destroy(tree);
    }
    bench_support::reportBytesPerElement(state, "Bst/Insert",
                                         [&] { bst::BST_Destroy(buildTree(setFor(sets, 0))); });
    bench_support::reportOperations(state, sets.size);
}

// The build is untimed, as the multiset's is; so is nothing else, so that
// both sides stop the clock once per pass. Releasing the emptied tree costs
// one header.
void BM_BstDelete(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    const bench_inputs::InputSets<int>& doomed = bench_inputs::shuffledNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bst::BstTree* tree = buildTree(setFor(sets, pass));
        state.ResumeTiming();
        for (int number : setFor(doomed, pass)) {
            bst::BST_Delete(tree, number);
        }
        benchmark::DoNotOptimize(tree->root);
        bst::BST_Destroy(tree);
        ++pass;
    }
    bench_support::reportBytesPerElement(state, "Bst/Delete",
                                         [&] { bst::BST_Destroy(buildTree(setFor(sets, 0))); });
    bench_support::reportOperations(state, sets.size);
}

BENCHMARK(BM_BstInsert)->Name("Bst/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_BstDelete)->Name("Bst/Delete")->Apply(bench_support::treeSizes);

}  // namespace
