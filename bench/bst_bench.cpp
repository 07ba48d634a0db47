// The unbalanced binary search tree against std::multiset (whose benchmarks
// are beside the AVL tree's): n insertions in random order into an empty
// tree, and the deletion of each stored number once, in another order.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "bst/bst.h"

namespace {

using bench_support::elements;

bst::BstTree* buildTree(const std::vector<int>& numbers) {
    bst::BstTree* tree = bst::BST_Create();
    for (int number : numbers) {
        bst::BST_Insert(tree, number);
    }
    return tree;
}

void BM_BstInsert(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "Bst/Insert",
                                         [&] { bst::BST_Destroy(buildTree(numbers)); });
    for (auto _ : state) {
        bst::BstTree* tree = buildTree(numbers);
        benchmark::DoNotOptimize(tree->root);
        bst::BST_Destroy(tree);
    }
    state.SetComplexityN(state.range(0));
}

void BM_BstDelete(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    const std::vector<int>& doomed = bench_inputs::shuffledNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "Bst/Delete",
                                         [&] { bst::BST_Destroy(buildTree(numbers)); });
    for (auto _ : state) {
        state.PauseTiming();
        bst::BstTree* tree = buildTree(numbers);
        state.ResumeTiming();
        for (int number : doomed) {
            bst::BST_Delete(tree, number);
        }
        benchmark::DoNotOptimize(tree->root);
        state.PauseTiming();
        bst::BST_Destroy(tree);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BstInsert)->Name("Bst/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_BstDelete)->Name("Bst/Delete")->Apply(bench_support::treeSizes);

}  // namespace
