// Scale: the tree as a chain of a million nodes, its worst shape, rising
// through right links and falling through left ones, searched, walked in
// order, pruned and destroyed at that depth, with every block given back.

#include <gtest/gtest.h>

#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "bst/tests/bst_kit.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/soak.h"

using bst::BstNode;

namespace {

using BstSoak = testsupport::SoakTest;

// Numbers in order make a chain. BST_Insert would walk the whole chain for
// each one, so the nodes are linked below the last one with _insert, which
// makes the same chain in linear time.
TEST_F(BstSoak, ChainsOfAMillionNodes) {
    constexpr int kNodes = 1000000;
    std::vector<int> ascending(kNodes);
    std::iota(ascending.begin(), ascending.end(), 0);
    const std::string inOrder = bst_kit::listed(ascending);
    for (int step : {1, -1}) {
        SCOPED_TRACE(step > 0 ? "rising chain" : "falling chain");
        const int first = step > 0 ? 0 : kNodes - 1;
        const long liveBefore = testsupport::liveAllocations();
        bst::BstTree* tree = bst::BST_Create();
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(bst::BST_Insert(tree, first), 1);
        BstNode* last = tree->root;
        for (int made = 1; made < kNodes; ++made) {
            BstNode* node = new (std::nothrow) BstNode{first + step * made, nullptr, nullptr};
            ASSERT_NE(node, nullptr);
            bst::_insert(last, node);
            ASSERT_EQ(step > 0 ? last->rightChild : last->leftChild, node);
            last = node;
        }
        ASSERT_EQ(bst_check::checkTree(tree), 1);
        EXPECT_EQ(step > 0 ? bst::BST_LargestNode(tree) : bst::BST_SmallestNode(tree), last);
        EXPECT_EQ(bst::BST_Retrieve(tree, last->number), last);
        EXPECT_EQ(bst::BST_Retrieve(tree, last->number + step), nullptr);

        // The in-order walk at a depth of a million borrows links and must
        // give every one back.
        EXPECT_TRUE(bst_kit::traversed(tree) == inOrder)
            << "the in-order line of a million numbers differs";
        ASSERT_EQ(bst_check::checkTree(tree), 1);
        EXPECT_EQ(bst::BST_Retrieve(tree, last->number), last);

        // The root, the far end and the middle.
        EXPECT_EQ(bst::BST_Delete(tree, first), 1);
        EXPECT_EQ(bst::BST_Delete(tree, last->number), 1);
        EXPECT_EQ(bst::BST_Delete(tree, kNodes / 2), 1);
        EXPECT_EQ(bst::BST_Delete(tree, kNodes / 2), 0);
        EXPECT_EQ(tree->root->number, first + step);
        ASSERT_EQ(bst_check::checkTree(tree), 1);
        EXPECT_EQ(bst::BST_Destroy(tree), nullptr);
        EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
    }
}

}  // namespace
