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
#include "avl/tests/avl_model.h"
#include "testsupport/fault_sweep.h"

using avl::AvlNode;
using testsupport::FailureMode;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

// The tree in pre-order, each node with its height, a dot for each absent
// child: equal exactly when two trees are the same.
void describe(const AvlNode* node, std::string* out) {
    if (node == nullptr) {
        *out += '.';
        return;
    }
    *out += '(';
    *out += std::to_string(node->number);
    *out += ':';
    *out += std::to_string(node->subtreeHeight);
    describe(node->leftChild, out);
    describe(node->rightChild, out);
    *out += ')';
}

std::string shape(const avl::AvlTree* tree) {
    std::string out = std::to_string(tree->nodeCount);
    describe(tree->root, &out);
    return out;
}

class AvlUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// Insertions that need no rotation, a single and a double rotation, and
// duplicates, each into a tree holding the numbers before it.
TEST_P(AvlUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    const std::vector<int> numbers = {10, 20, 30, 40, 50, 25, 25, 10};
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        avl::AvlTree* tree = nullptr;
        auto build = [&] {
            tree = avl::AVL_Create();
            ASSERT_NE(tree, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(avl::AVL_Insert(tree, numbers[i]), 1);
            }
        };
        build();
        const std::string before = shape(tree);
        avl::AVL_Destroy(tree);
        long points =
            testsupport::sweepAllocations({.build = build,
                                           .attempt = [&] { avl::AVL_Insert(tree, numbers[step]); },
                                           .afterFailure =
                                               [&] {
                                                   ASSERT_EQ(avl_check::checkTree(tree), 1);
                                                   ASSERT_EQ(shape(tree), before) << numbers[step];
                                               },
                                           .destroy = [&] { avl::AVL_Destroy(tree); }},
                                          GetParam());
        EXPECT_EQ(points, 1) << "one node per insertion";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AvlUnderFaults, ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

const long kClock = 1800000000;

class BalancetreeUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// The header and then one node per number drawn are the run's only
// allocations. Without the header there is no tree: "Cannot create tree"
// alone. Without the node for the k-th number drawn, that number is listed
// as drawn and missing from all the rest (with every later allocation
// failing, the numbers from the k-th on).
TEST_P(BalancetreeUnderFaults, OutputIsTheRunLessTheNumbersLost) {
    const std::vector<int> drawn = avl_model::drawnAt(kClock);
    ProgramRun run{.program = "balancetree", .timeIs = kClock};
    const ProgramResult clean = testsupport::runProgram(run);
    ASSERT_EQ(clean.out, avl_model::run(drawn, drawn));
    ASSERT_EQ(clean.allocations, 21) << "the header and twenty nodes";

    run.failMode = GetParam();
    run.failNewAt = 1;
    const ProgramResult noTree = testsupport::runProgram(run);
    EXPECT_EQ(noTree.out, "Cannot create tree\n");
    EXPECT_EQ(noTree.err, "");
    EXPECT_EQ(noTree.status, 100);
    for (std::size_t lost = 0; lost < drawn.size(); ++lost) {
        std::vector<int> stored = drawn;
        if (GetParam() == FailureMode::OnlyNth) {
            stored.erase(stored.begin() + static_cast<long>(lost));
        } else {
            stored.resize(lost);
        }
        run.failNewAt = static_cast<long>(lost) + 2;
        const ProgramResult result = testsupport::runProgram(run);
        EXPECT_EQ(result.signal, 0) << "node " << lost;
        EXPECT_EQ(result.out, avl_model::run(drawn, stored)) << "node " << lost;
        EXPECT_EQ(result.err, "balancetree: out of memory\n") << "node " << lost;
        EXPECT_EQ(result.status, 100) << "node " << lost;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BalancetreeUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

}  // namespace
