// The ordered number list against std::forward_list<int> with the same walk:
// stop at the first number not less than the new one, insert before it
// unless it is equal.

#include <benchmark/benchmark.h>

#include <forward_list>
#include <vector>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "numbers/number_list.h"

namespace {

using bench_support::elements;

void addToNumberList(const std::vector<int>& numbers) {
    number_list::NumberList* list = number_list::createList();
    for (int number : numbers) {
        number_list::addNode(list, number);
    }
    benchmark::DoNotOptimize(list->front);
    number_list::destroyList(list);
}

void addToForwardList(const std::vector<int>& numbers) {
    std::forward_list<int> list;
    for (int number : numbers) {
        auto predecessor = list.before_begin();
        auto locus = list.begin();
        while (locus != list.end() && number > *locus) {
            predecessor = locus;
            ++locus;
        }
        if (locus == list.end() || *locus != number) {
            list.insert_after(predecessor, number);
        }
    }
    benchmark::DoNotOptimize(list);
}

void runAdd(benchmark::State& state, const char* name, void (*add)(const std::vector<int>&)) {
    const std::vector<int>& numbers = bench_inputs::distinctNumbers(elements(state));
    bench_support::reportBytesPerElement(state, name, [&] { add(numbers); });
    for (auto _ : state) {
        add(numbers);
    }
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
