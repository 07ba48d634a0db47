// Scale: the tree at a million nodes, inserted in ascending order (the order
// that would make an unbalanced tree a chain), checked, searched, walked and
// destroyed, with every block given back.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "avl/tests/avl_kit.h"
#include "testsupport/alloc_failure.h"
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
    // Named in each message, not by SCOPED_TRACE, whose stack would stay
    // allocated and count as a block never given back.
    for (int number : {0, kNodes / 2, kNodes - 1}) {
        const avl::AvlNode* found = avl::AVL_Retrieve(tree, number);
        ASSERT_NE(found, nullptr) << number;
        EXPECT_EQ(found->number, number);
    }
    EXPECT_EQ(avl::AVL_Retrieve(tree, kNodes), nullptr);
    {  // the in-order walk; what it needs is given back before the count
        std::vector<int> ascending(kNodes);
        std::iota(ascending.begin(), ascending.end(), 0);
        EXPECT_TRUE(avl_kit::traversed(tree) == avl_kit::listed(ascending))
            << "the in-order line of a million numbers differs";
    }
    EXPECT_EQ(avl::AVL_Destroy(tree), nullptr);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

}  // namespace
