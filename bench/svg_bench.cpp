// Writing the page's drawing of a large structure: the SVG text of an AVL
// tree's state and of a number list's, as the page asks for it after every
// operation, at the page's sizes. Each pass writes the next of kStructures
// structures, each built from numbers of its own, into a fresh text; the
// bytes processed are the text's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "avl/avl.h"
#include "bench/inputs.h"
#include "docs/draw/picture.h"
#include "numbers/number_list.h"

namespace {

using bench_inputs::setFor;

constexpr int kStructures = 4;

std::size_t elements(int n) {
    return static_cast<std::size_t>(n);
}

// kStructures trees of n nodes, drawn as the page draws its state.
struct Trees {
    std::vector<avl::AvlTree*> trees;
    std::vector<std::vector<picture::Node>> nodes;  // each panel's room
    std::vector<picture::Panel> panels;
};

// kStructures number lists of n nodes, drawn as the page draws its state.
struct Lists {
    std::vector<number_list::NumberList*> lists;
    std::vector<std::vector<picture::ListItem>> items;  // each panel's room
    std::vector<picture::ListPanel> panels;
};

// Made once for each size from the first sets of distinctNumbers(n), and
// kept for the life of the binary, as the benchmarks' inputs are.
const Trees& trees(int n) {
    static std::map<int, Trees> made;
    Trees& built = made[n];
    if (!built.panels.empty()) {
        return built;
    }
    const bench_inputs::InputSets<int>& sets = bench_inputs::distinctNumbers(elements(n));
    built.nodes.resize(kStructures);
    for (int at = 0; at < kStructures; ++at) {
        avl::AvlTree* tree = avl::AVL_Create();
        for (const int number : setFor(sets, at)) {
            avl::AVL_Insert(tree, number);
        }
        std::vector<picture::Node>& room = built.nodes[static_cast<std::size_t>(at)];
        room.resize(elements(n));
        picture::Panel panel = picture::emptyPanel(room.data(), n, picture::Mode::kPageState);
        picture::drawAvl(&panel, tree, "");
        built.trees.push_back(tree);
        built.panels.push_back(panel);
    }
    return built;
}

const Lists& lists(int n) {
    static std::map<int, Lists> made;
    Lists& built = made[n];
    if (!built.panels.empty()) {
        return built;
    }
    const bench_inputs::InputSets<int>& sets = bench_inputs::distinctNumbers(elements(n));
    built.items.resize(kStructures);
    for (int at = 0; at < kStructures; ++at) {
        // Put in from the greatest, each number goes in at the front: making
        // the list takes no walk along it.
        const std::span<const int> set = setFor(sets, at);
        std::vector<int> numbers(set.begin(), set.end());
        std::sort(numbers.begin(), numbers.end(), std::greater<>());
        number_list::NumberList* list = number_list::createList();
        for (const int number : numbers) {
            number_list::addNode(list, number);
        }
        std::vector<picture::ListItem>& room = built.items[static_cast<std::size_t>(at)];
        room.resize(elements(n));
        picture::ListPanel panel{};
        panel.items = room.data();
        panel.itemCapacity = n;
        panel.mode = picture::Mode::kPageState;
        picture::drawNumberList(&panel, list, "");
        built.lists.push_back(list);
        built.panels.push_back(panel);
    }
    return built;
}

void BM_TreeSvg(benchmark::State& state) {
    const Trees& made = trees(static_cast<int>(state.range(0)));
    std::size_t pass = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        picture::Text text{};
        const picture::Panel* panel = &made.panels[pass++ % made.panels.size()];
        benchmark::DoNotOptimize(picture::writeSvg(&text, "the current state", panel, 1));
        bytes += static_cast<std::int64_t>(text.length);
        picture::releaseText(&text);
    }
    state.SetBytesProcessed(bytes);
}

void BM_ListSvg(benchmark::State& state) {
    const Lists& made = lists(static_cast<int>(state.range(0)));
    std::size_t pass = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        picture::Text text{};
        const picture::ListPanel* panel = &made.panels[pass++ % made.panels.size()];
        benchmark::DoNotOptimize(picture::writeListSvg(&text, "the current state", panel));
        bytes += static_cast<std::int64_t>(text.length);
        picture::releaseText(&text);
    }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_TreeSvg)->Name("Svg/AvlState")->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSvg)
    ->Name("Svg/NumberListState")
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
