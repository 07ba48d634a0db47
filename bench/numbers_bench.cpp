// The ordered number list against std::forward_list<int> with the same walk:
// stop at the first number not less than the new one, insert before it
// unless it is equal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <forward_list>
#include <span>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "numbers/number_list.h"

namespace {

using bench_inputs::setFor;
using bench_support::elements;

// Creating and destroying the list are part of the timed work, as the construction and destruction
// of the std::forward_list are on the other side.
void addToNumberList(std::span<const int> numbers) {
    number_list::NumberList* list = number_list::createList();
    for (int number : numbers) {
        number_list::addNode(list, number);
    }
    benchmark::DoNotOptimize(list->front);
    number_list::destroyList(list);
}

void addToForwardList(std::span<const int> numbers) {
    std::forward_list<int> list;
    for (int number : numbers) {
        // A singly linked list can insert only after a node, so the walk carries the predecessor
        // along. Adding 7 to 2, 5, 9 stops at 9 with the predecessor at 5. In an empty list, or
        // for a new smallest number, the predecessor stays at before_begin and the number goes in
        // front.
        auto predecessor = list.before_begin();
        auto locus = list.begin();
        while (locus != list.end() && number > *locus) {
            predecessor = locus;
            ++locus;
        }
        // The test for the end must come first, as end() cannot be dereferenced.
        if (locus == list.end() || *locus != number) {
            list.insert_after(predecessor, number);
        }
    }
    benchmark::DoNotOptimize(list);
}

// Takes distinct numbers, so no addition is dropped as a duplicate and each list grows to exactly
// n nodes; the bytes per element and the operation count rest on that. Walks lengthen as the list
// grows, so a pass takes on the order of n squared steps.
void runAdd(benchmark::State& state, const char* name, void (*add)(std::span<const int>)) {
    const bench_inputs::InputSets<int>& sets = bench_inputs::distinctNumbers(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        add(setFor(sets, pass++));
    }
    bench_support::reportBytesPerElement(state, name, [&] { add(setFor(sets, 0)); });
    bench_support::reportOperations(state, sets.size);
}

void BM_NumberListAdd(benchmark::State& state) {
    runAdd(state, "NumberList/Add", addToNumberList);
}

void BM_ForwardListSortedInsert(benchmark::State& state) {
    runAdd(state, "StdForwardList/SortedInsert", addToForwardList);
}

BENCHMARK(BM_NumberListAdd)
    ->Name("NumberList/Add")
    ->Apply(bench_support::listSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForwardListSortedInsert)
    ->Name("StdForwardList/SortedInsert")
    ->Apply(bench_support::listSizes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
