// Every allocation failing in turn, alone or with every later one: in the
// tree, where a failed insertion must leave it exactly as it was and give
// back all it took, and in whole prunetree runs, their clock fixed so that
// every run draws the same numbers, whose output must be what the run owes,
// less what was lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "bst/tests/prunetree_model.h"
#include "testsupport/fault_sweep.h"

using bst::BstNode;
using testsupport::DegradePaths;
using testsupport::FailureMode;
using testsupport::ProgramRun;

namespace {

// The tree's shape and numbers, in pre-order with a dot for each absent
// child: equal exactly when two trees are the same.
void describe(const BstNode* node, std::string* out) {
    if (node == nullptr) {
        *out += ".";
        return;
    }
    *out += '(';
    *out += std::to_string(node->number);
    describe(node->leftChild, out);
    describe(node->rightChild, out);
    *out += ")";
}

std::string shape(const bst::BstTree* tree) {
    std::string out;
    describe(tree->root, &out);
    return out;
}

class BstUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// The root, a leaf on each side, deeper leaves, and a duplicate, each
// inserted into a tree holding the numbers before it.
TEST_P(BstUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    const std::vector<int> numbers = {50, 30, 70, 60, 20, 50, 80};
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        bst::BstTree* tree = nullptr;
        auto build = [&] {
            tree = bst::BST_Create();
            ASSERT_NE(tree, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(bst::BST_Insert(tree, numbers[i]), 1);
            }
        };
        build();
        const std::string before = shape(tree);
        bst::BST_Destroy(tree);
        long points =
            testsupport::sweepAllocations({.build = build,
                                           .attempt = [&] { bst::BST_Insert(tree, numbers[step]); },
                                           .afterFailure =
                                               [&] {
                                                   ASSERT_EQ(bst_check::checkTree(tree), 1);
                                                   ASSERT_EQ(shape(tree), before) << numbers[step];
                                               },
                                           .destroy = [&] { bst::BST_Destroy(tree); }},
                                          GetParam());
        EXPECT_EQ(points, 1) << "one node per insertion";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BstUnderFaults, ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

const long kClock = 1800000000;

// The sessions' out-of-range numbers are either short or thousands of
// digits long; only the long ones make the reading buffer grow.
const std::size_t kLongNumber = 1000;

// The number prompts a run with `input` writes.
std::size_t promptsOf(const std::vector<int>& drawn, const std::string& input) {
    std::size_t prompts = 0;
    prunetree_model::expectedRun(drawn, drawn, input, [&](std::size_t prompt, const std::string&) {
        prompts = std::max(prompts, prompt + 1);
        return false;
    });
    return prompts;
}

// prunetree over `input`. Without the tree (the first allocation): "Cannot
// create tree"; without the reading buffer (the second): nothing but the
// message. A node that cannot be had
// leaves its number drawn and written but missing from the tree (with every
// later allocation failing, the numbers from it on); a long number that
// cannot be kept is consumed without its "not found" line (with every later
// allocation failing, every later one too).
DegradePaths prunetreePaths(const std::string& input, FailureMode mode) {
    const std::vector<int> drawn = prunetree_model::drawnAt(kClock);
    DegradePaths paths{
        .earlyEnds = {{"Cannot create tree\n", "", 100}, {"", "prunetree: out of memory\n", 100}}};
    auto longFrom = [mode](std::size_t first) {
        return [first, mode](std::size_t prompt, const std::string& typed) {
            bool struck = mode == FailureMode::OnlyNth ? prompt == first : prompt >= first;
            return struck && typed.size() >= kLongNumber;
        };
    };
    for (std::size_t missing = 0; missing < drawn.size(); ++missing) {
        std::vector<int> stored = drawn;
        if (mode == FailureMode::OnlyNth) {
            stored.erase(stored.begin() + static_cast<long>(missing));
            paths.outputs.push_back(prunetree_model::expectedRun(drawn, stored, input));
        } else {
            stored.resize(missing);
            paths.outputs.push_back(
                prunetree_model::expectedRun(drawn, stored, input, longFrom(0)));
        }
    }
    const std::size_t prompts = promptsOf(drawn, input);
    for (std::size_t first = 0; first <= prompts; ++first) {
        paths.outputs.push_back(prunetree_model::expectedRun(drawn, drawn, input, longFrom(first)));
    }
    return paths;
}

// "first first+step ... last" and a newline.
std::string counting(int first, int last, int step) {
    std::string text;
    for (int number = first; number != last + step; number += step) {
        text += std::to_string(number) + " ";
    }
    return text + "\n";
}

// Deletes the first number drawn (the root), the last one, a middle one, all
// the others, then numbers no node holds (one long enough to make the
// reading buffer grow), and stops at a word.
std::string deletionSequence() {
    const std::vector<int> drawn = prunetree_model::drawnAt(kClock);
    std::string session = std::to_string(drawn[0]) + "\n" + std::to_string(drawn[18]) + " " +
                          std::to_string(drawn[9]) + "\n";
    for (int i = 1; i < 18; ++i) {
        session += i != 9 ? std::to_string(drawn[i]) + "\n" : "";
    }
    return session + "0\n101 -5\n" + std::string(3000, '9') + "\nstop\n";
}

struct SweepRow {
    const char* name;
    std::string input;
};

void PrintTo(const SweepRow& row, std::ostream* out) {
    *out << row.name;
}

class PrunetreeUnderFaults : public ::testing::TestWithParam<std::tuple<SweepRow, FailureMode>> {};

TEST_P(PrunetreeUnderFaults, OutputIsTheRunLessWhatWasLost) {
    const auto& [row, mode] = GetParam();
    ProgramRun run{.program = "prunetree", .input = row.input, .timeIs = kClock};
    ASSERT_EQ(testsupport::runProgram(run).out,
              prunetree_model::expectedRun(prunetree_model::drawnAt(kClock), row.input));
    long points = testsupport::sweepProgram(run, prunetreePaths(row.input, mode), mode);
    EXPECT_GT(points, 19) << "the tree, the buffer and a node per number drawn";
    RecordProperty("allocation_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PrunetreeUnderFaults,
    ::testing::Combine(::testing::Values(SweepRow{"DeletionSequence", deletionSequence()},
                                         SweepRow{"EveryNumberOnce", counting(1, 100, 1)}),
                       ::testing::ValuesIn(testsupport::kFailureModes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               testsupport::modeName(std::get<1>(info.param));
    });

}  // namespace
