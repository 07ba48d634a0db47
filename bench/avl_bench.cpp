// The AVL tree against std::multiset: n insertions into an empty tree, and n
// lookups in a tree of n. The multiset benchmarks here are also the peers of
// the binary search tree's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <vector>

#include "avl/avl.h"
#include "bench/bench_support.h"
#include "bench/inputs.h"

namespace {

using bench_support::elements;

avl::AvlTree* buildTree(const std::vector<int>& numbers) {
    avl::AvlTree* tree = avl::AVL_Create();
    for (int number : numbers) {
        avl::AVL_Insert(tree, number);
    }
    return tree;
}

std::multiset<int> buildMultiset(const std::vector<int>& numbers) {
    std::multiset<int> set;
    for (int number : numbers) {
        set.insert(number);
    }
    return set;
}

void BM_AvlInsert(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "Avl/Insert",
                                         [&] { avl::AVL_Destroy(buildTree(numbers)); });
    for (auto _ : state) {
        avl::AvlTree* tree = buildTree(numbers);
        benchmark::DoNotOptimize(tree->root);
        avl::AVL_Destroy(tree);
    }
    state.SetComplexityN(state.range(0));
}

void BM_MultisetInsert(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "StdMultiset/Insert",
                                         [&] { buildMultiset(numbers); });
    for (auto _ : state) {
        std::multiset<int> set = buildMultiset(numbers);
        benchmark::DoNotOptimize(set);
    }
    state.SetComplexityN(state.range(0));
}

void BM_AvlRetrieve(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    const std::vector<int>& wanted = bench_inputs::shuffledNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "Avl/Retrieve",
                                         [&] { avl::AVL_Destroy(buildTree(numbers)); });
    avl::AvlTree* tree = buildTree(numbers);
    for (auto _ : state) {
        for (int number : wanted) {
            benchmark::DoNotOptimize(avl::AVL_Retrieve(tree, number));
        }
    }
    avl::AVL_Destroy(tree);
    state.SetComplexityN(state.range(0));
}

void BM_MultisetFind(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    const std::vector<int>& wanted = bench_inputs::shuffledNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "StdMultiset/Find",
                                         [&] { buildMultiset(numbers); });
    std::multiset<int> set = buildMultiset(numbers);
    for (auto _ : state) {
        for (int number : wanted) {
            benchmark::DoNotOptimize(set.find(number));
        }
    }
    state.SetComplexityN(state.range(0));
}

// Erases each stored number once, in another order than they came: one
// element per lookup, as the tree's deletion takes out one node.
void BM_MultisetErase(benchmark::State& state) {
    const std::vector<int>& numbers = bench_inputs::randomNumbers(elements(state));
    const std::vector<int>& doomed = bench_inputs::shuffledNumbers(elements(state));
    bench_support::reportBytesPerElement(state, "StdMultiset/Erase",
                                         [&] { buildMultiset(numbers); });
    for (auto _ : state) {
        state.PauseTiming();
        std::multiset<int> set = buildMultiset(numbers);
        state.ResumeTiming();
        for (int number : doomed) {
            set.erase(set.find(number));
        }
        benchmark::DoNotOptimize(set);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_AvlInsert)->Name("Avl/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetInsert)->Name("StdMultiset/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_AvlRetrieve)->Name("Avl/Retrieve")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetFind)->Name("StdMultiset/Find")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetErase)->Name("StdMultiset/Erase")->Apply(bench_support::treeSizes);

}  // namespace
