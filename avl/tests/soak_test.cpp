// Scale: the tree at a million nodes, inserted in ascending order (the order
// that would make an unbalanced tree a chain), checked, searched, walked and
// destroyed, with every block given back.

#include <gtest/gtest.h>

#include <string>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/capture.h"
#include "testsupport/soak.h"

namespace {

using AvlSoak = testsupport::SoakTest;

TEST_F(AvlSoak, MillionAscendingNumbersStayBalanced) {
    constexpr int kNodes = 1000000;
    const long liveBefore = testsupport::liveAllocations();
    avl::AvlTree* tree = avl::AVL_Create();
    ASSERT_NE(tree, nullptr);
    for (int number = 0; number < kNodes; ++number) {
        ASSERT_EQ(avl::AVL_Insert(tree, number), 1);
    }
    ASSERT_EQ(tree->nodeCount, kNodes);
    ASSERT_EQ(avl_check::checkTree(tree), 1);
    EXPECT_EQ(tree->root->subtreeHeight, 20) << "2^19 <= a million < 2^20";
    for (int number : {0, kNodes / 2, kNodes - 1}) {
        const avl::AvlNode* found = avl::AVL_Retrieve(tree, number);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->number, number);
    }
    EXPECT_EQ(avl::AVL_Retrieve(tree, kNodes), nullptr);
    {
        std::string printed =
            testsupport::captureStdout("avl::AVL_Traverse", [&] { avl::AVL_Traverse(tree); });
        std::string expected;
        for (int number = 0; number < kNodes; ++number) {
            expected += std::to_string(number) + " ";
        }
        EXPECT_TRUE(printed == expected) << "the in-order line of a million numbers differs";
    }
    EXPECT_EQ(avl::AVL_Destroy(tree), nullptr);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

}  // namespace
