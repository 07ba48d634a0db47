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
#include "bst/tests/bst_kit.h"
#include "testsupport/fault_sweep.h"

using testsupport::DegradePaths;
using testsupport::FailureMode;
using testsupport::ProgramRun;

namespace {

class BstUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// The root, a leaf on each side, deeper leaves, and a duplicate, each
// inserted into a tree holding the numbers before it. Every allocation the
// insertion makes is failed in turn: each failure must answer 0 and leave
// the tree as it was; the try that meets none must answer 1 and leave the
// tree an insertion without failure leaves.
TEST_P(BstUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    const std::vector<int> numbers = {50, 30, 70, 60, 20, 50, 80};
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        SCOPED_TRACE("inserting " + std::to_string(numbers[step]) + " after " +
                     std::to_string(step) + " numbers");
        bst::BstTree* tree = nullptr;
        auto build = [&] {
            tree = bst::BST_Create();
            ASSERT_NE(tree, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(bst::BST_Insert(tree, numbers[i]), 1);
            }
        };
        build();
        const std::string before = bst_kit::shape(tree);
        ASSERT_EQ(bst::BST_Insert(tree, numbers[step]), 1);
        const std::string after = bst_kit::shape(tree);
        bst::BST_Destroy(tree);
        int stored = -1;
        long points = testsupport::sweepAllocations(
            {.build = build,
             .attempt = [&] { stored = bst::BST_Insert(tree, numbers[step]); },
             .afterFailure =
                 [&] {
                     EXPECT_EQ(stored, 0);
                     ASSERT_EQ(bst_check::checkTree(tree), 1);
                     ASSERT_EQ(bst_kit::shape(tree), before);
                 },
             .destroy =
                 [&] {
                     if (stored == 1) {
                         EXPECT_EQ(bst_kit::shape(tree), after);
                     }
                     bst::BST_Destroy(tree);
                 }},
            GetParam());
        EXPECT_GE(points, 1) << "the node is allocated";
        EXPECT_EQ(stored, 1) << "the try without a failure stores the number";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BstUnderFaults, ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

// The sessions' out-of-range numbers are either short or thousands of
// digits long; only the long ones make the reading buffer grow.
const std::size_t kLongNumber = 1000;

// The number prompts a run with `input` writes.
std::size_t promptsOf(const std::vector<int>& drawn, const std::string& input) {
    std::size_t prompts = 0;
    bst_kit::expectedRun(drawn, drawn, input, [&](std::size_t prompt, const std::string&) {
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
    const std::vector<int> drawn = bst_kit::fixedDraw();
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
            paths.outputs.push_back(bst_kit::expectedRun(drawn, stored, input));
        } else {
            stored.resize(missing);
            paths.outputs.push_back(bst_kit::expectedRun(drawn, stored, input, longFrom(0)));
        }
    }
    const std::size_t prompts = promptsOf(drawn, input);
    for (std::size_t first = 0; first <= prompts; ++first) {
        paths.outputs.push_back(bst_kit::expectedRun(drawn, drawn, input, longFrom(first)));
    }
    return paths;
}

// Deletes the first number drawn (the root), the last one, a middle one, all
// the others, then numbers no node holds (one long enough to make the
// reading buffer grow), and stops at a word.
std::string deletionSequence() {
    const std::vector<int> drawn = bst_kit::fixedDraw();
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
    ProgramRun run{.program = "prunetree", .input = row.input, .timeIs = testsupport::kClock};
    ASSERT_EQ(testsupport::runProgram(run).out,
              bst_kit::expectedRun(bst_kit::fixedDraw(), row.input));
    long points = testsupport::sweepProgram(run, prunetreePaths(row.input, mode), mode);
    EXPECT_GT(points, 19) << "the tree, the buffer and a node per number drawn";
    RecordProperty("allocation_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PrunetreeUnderFaults,
    ::testing::Combine(::testing::Values(SweepRow{"DeletionSequence", deletionSequence()},
                                         SweepRow{"EveryNumberOnce", bst_kit::counting(1, 100, 1)}),
                       ::testing::ValuesIn(testsupport::kFailureModes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               testsupport::modeName(std::get<1>(info.param));
    });

}  // namespace
