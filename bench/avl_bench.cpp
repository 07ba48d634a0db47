// The AVL tree against std::multiset: n insertions into an empty tree, n
// lookups in a tree of n, and n deletions that empty a tree of n. The
// multiset benchmarks here are also the peers of the binary search tree's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <span>

#include "avl/avl.h"
#include "bench/bench_support.h"
#include "bench/inputs.h"

namespace {

using bench_inputs::setFor;
using bench_support::elements;

avl::AvlTree* buildTree(std::span<const int> numbers) {
    avl::AvlTree* tree = avl::AVL_Create();
    for (int number : numbers) {
        avl::AVL_Insert(tree, number);
    }
    return tree;
}

std::multiset<int> buildMultiset(std::span<const int> numbers) {
    std::multiset<int> set;
    for (int number : numbers) {
        set.insert(number);
    }
    return set;
}

void BM_AvlInsert(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        avl::AvlTree* tree = buildTree(setFor(sets, pass++));
        benchmark::DoNotOptimize(tree->root);
        avl::AVL_Destroy(tree);
    }
    bench_support::reportBytesPerElement(state, "Avl/Insert",
                                         [&] { avl::AVL_Destroy(buildTree(setFor(sets, 0))); });
    bench_support::reportOperations(state, sets.size);
}

void BM_MultisetInsert(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        std::multiset<int> set = buildMultiset(setFor(sets, pass++));
        benchmark::DoNotOptimize(set);
    }
    bench_support::reportBytesPerElement(state, "StdMultiset/Insert",
                                         [&] { buildMultiset(setFor(sets, 0)); });
    bench_support::reportOperations(state, sets.size);
}

// The tree holds set 0 of the random numbers; each pass looks all of them
// up, in an order of its own.
void BM_AvlRetrieve(benchmark::State& state) {
    std::span<const int> stored = setFor(bench_inputs::randomNumbers(elements(state)), 0);
    const bench_inputs::InputSets<int>& orders = bench_inputs::lookupOrders(elements(state));
    avl::AvlTree* tree = buildTree(stored);
    std::int64_t pass = 0;
    for (auto _ : state) {
        for (int number : setFor(orders, pass++)) {
            benchmark::DoNotOptimize(avl::AVL_Retrieve(tree, number));
        }
    }
    avl::AVL_Destroy(tree);
    bench_support::reportBytesPerElement(state, "Avl/Retrieve",
                                         [&] { avl::AVL_Destroy(buildTree(stored)); });
    bench_support::reportOperations(state, orders.size);
}

void BM_MultisetFind(benchmark::State& state) {
    std::span<const int> stored = setFor(bench_inputs::randomNumbers(elements(state)), 0);
    const bench_inputs::InputSets<int>& orders = bench_inputs::lookupOrders(elements(state));
    std::multiset<int> set = buildMultiset(stored);
    std::int64_t pass = 0;
    for (auto _ : state) {
        for (int number : setFor(orders, pass++)) {
            benchmark::DoNotOptimize(set.find(number));
        }
    }
    bench_support::reportBytesPerElement(state, "StdMultiset/Find", [&] { buildMultiset(stored); });
    bench_support::reportOperations(state, orders.size);
}

// Deletes each stored number once, in another order than they came, so that
// the deletions reach every shape and every rebalancing case. The build is
// untimed, as the multiset's is; releasing the emptied tree costs one header.
void BM_AvlDelete(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    const bench_inputs::InputSets<int>& doomed = bench_inputs::shuffledNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        avl::AvlTree* tree = buildTree(setFor(sets, pass));
        state.ResumeTiming();
        for (int number : setFor(doomed, pass)) {
            avl::AVL_Delete(tree, number);
        }
        benchmark::DoNotOptimize(tree->root);
        avl::AVL_Destroy(tree);
        ++pass;
    }
    bench_support::reportBytesPerElement(state, "Avl/Delete",
                                         [&] { avl::AVL_Destroy(buildTree(setFor(sets, 0))); });
    bench_support::reportOperations(state, sets.size);
}

// Erases each stored number once, in another order than they came: one
// element per lookup, as the tree's deletion takes out one node. The build
// is untimed, as the tree's is.
void BM_MultisetErase(benchmark::State& state) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::randomNumbers(elements(state));
    const bench_inputs::InputSets<int>& doomed = bench_inputs::shuffledNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::multiset<int> set = buildMultiset(setFor(sets, pass));
        state.ResumeTiming();
        for (int number : setFor(doomed, pass)) {
            set.erase(set.find(number));
        }
        benchmark::DoNotOptimize(set);
        ++pass;
    }
    bench_support::reportBytesPerElement(state, "StdMultiset/Erase",
                                         [&] { buildMultiset(setFor(sets, 0)); });
    bench_support::reportOperations(state, sets.size);
}

BENCHMARK(BM_AvlInsert)->Name("Avl/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetInsert)->Name("StdMultiset/Insert")->Apply(bench_support::treeSizes);
BENCHMARK(BM_AvlRetrieve)->Name("Avl/Retrieve")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetFind)->Name("StdMultiset/Find")->Apply(bench_support::treeSizes);
BENCHMARK(BM_AvlDelete)->Name("Avl/Delete")->Apply(bench_support::treeSizes);
BENCHMARK(BM_MultisetErase)->Name("StdMultiset/Erase")->Apply(bench_support::treeSizes);

}  // namespace
