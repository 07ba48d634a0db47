// Every allocation failing in turn, alone or with every later one: in the
// tree, where a failed insertion must leave it exactly as it was (shape,
// heights and nodeCount) and give back all it took, and in a whole
// balancetree run, its clock fixed so that every run draws the same
// numbers, whose output must be the run's less the numbers lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "avl/tests/avl_kit.h"
#include "testsupport/fault_sweep.h"

using testsupport::FailureMode;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

class AvlUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// Insertions that need no rotation, a single and a double rotation, and
// duplicates, each into a tree holding the numbers before it. Every
// allocation the insertion makes is failed in turn: each failure must answer
// 0 and leave the tree as it was; the try that meets none must answer 1 and
// leave the tree an insertion without failure leaves.
TEST_P(AvlUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    const std::vector<int> numbers = {10, 20, 30, 40, 50, 25, 25, 10};
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        SCOPED_TRACE("inserting " + std::to_string(numbers[step]) + " after " +
                     std::to_string(step) + " numbers");
        avl::AvlTree* tree = nullptr;
        auto build = [&] {
            tree = avl::AVL_Create();
            ASSERT_NE(tree, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(avl::AVL_Insert(tree, numbers[i]), 1);
            }
        };
        build();
        const std::string before = avl_kit::shape(tree);
        ASSERT_EQ(avl::AVL_Insert(tree, numbers[step]), 1);
        const std::string after = avl_kit::shape(tree);
        avl::AVL_Destroy(tree);
        int stored = -1;
        long points = testsupport::sweepAllocations(
            {.build = build,
             .attempt = [&] { stored = avl::AVL_Insert(tree, numbers[step]); },
             .afterFailure =
                 [&] {
                     EXPECT_EQ(stored, 0);
                     ASSERT_EQ(avl_check::checkTree(tree), 1);
                     ASSERT_EQ(avl_kit::shape(tree), before);
                 },
             .destroy =
                 [&] {
                     if (stored == 1) {
                         EXPECT_EQ(avl_kit::shape(tree), after);
                     }
                     avl::AVL_Destroy(tree);
                 }},
            GetParam());
        EXPECT_GE(points, 1) << "the node is allocated";
        EXPECT_EQ(stored, 1) << "the try without a failure stores the number";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AvlUnderFaults, ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

class BalancetreeUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// The header and then one node per number drawn are the run's only
// allocations, as the manual page tells. Without the header there is no
// tree: "Cannot create tree" alone. Without the node for the k-th number drawn, that number is
// listed as drawn and missing from all the rest (with every later allocation failing, the numbers
// from the k-th on).
TEST_P(BalancetreeUnderFaults, OutputIsTheRunLessTheNumbersLost) {
    const std::vector<int> drawn = avl_kit::fixedDraw();
    ProgramRun run{.program = "balancetree", .timeIs = testsupport::kClock};
    const ProgramResult clean = testsupport::runProgram(run);
    ASSERT_EQ(clean.out, avl_kit::run(drawn, drawn));
    ASSERT_EQ(clean.allocations, 21) << "the header and twenty nodes";

    run.failMode = GetParam();
    run.failNewAt = 1;
    const ProgramResult noTree = testsupport::runProgram(run);
    EXPECT_EQ(noTree.out, "Cannot create tree\n");
    EXPECT_EQ(noTree.err, "");
    EXPECT_EQ(noTree.status, 100);
    for (std::size_t lost = 0; lost < drawn.size(); ++lost) {
        SCOPED_TRACE("allocation " + std::to_string(lost + 2) + " failing: the node of draw " +
                     std::to_string(lost));
        std::vector<int> stored = drawn;
        if (GetParam() == FailureMode::OnlyNth) {
            stored.erase(stored.begin() + static_cast<long>(lost));
        } else {
            stored.resize(lost);
        }
        run.failNewAt = static_cast<long>(lost) + 2;
        const ProgramResult result = testsupport::runProgram(run);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.out, avl_kit::run(drawn, stored));
        EXPECT_EQ(result.err, "balancetree: out of memory\n");
        EXPECT_EQ(result.status, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BalancetreeUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

}  // namespace
