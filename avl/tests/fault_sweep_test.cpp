// Every allocation failing in turn: in the tree, where a failed insertion
// must leave it exactly as it was (shape, heights and nodeCount), and in a
// whole balancetree run, its clock fixed so that every run draws the same
// numbers.

#include <gtest/gtest.h>

#include <string>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "testsupport/fault_sweep.h"

using avl::AvlNode;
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

// Insertions that need no rotation, a single and a double rotation, and
// duplicates.
TEST(AvlUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    avl::AvlTree* tree = avl::AVL_Create();
    ASSERT_NE(tree, nullptr);
    for (int number : {10, 20, 30, 40, 50, 25, 25, 10}) {
        const std::string before = shape(tree);
        long points = testsupport::sweepAllocations([&] { avl::AVL_Insert(tree, number); },
                                                    [&] {
                                                        ASSERT_EQ(avl_check::checkTree(tree), 1);
                                                        ASSERT_EQ(shape(tree), before) << number;
                                                    });
        EXPECT_EQ(points, 1) << "one node per insertion";
    }
    EXPECT_EQ(tree->nodeCount, 8);
    EXPECT_EQ(avl_check::checkTree(tree), 1);
    avl::AVL_Destroy(tree);
}

TEST(BalancetreeUnderFaults, SweepOfARun) {
    ProgramRun run;
    run.program = "balancetree";
    run.timeIs = 1800000000;
    long points = testsupport::sweepProgram(run, {{"Cannot create tree\n", "", 100}});
    EXPECT_EQ(points, 21) << "the header and twenty nodes";
    RecordProperty("allocation_points", static_cast<int>(points));
}

}  // namespace
