// Scale: the tree as a chain of a million nodes, its worst shape, searched,
// walked in order, pruned and destroyed, with every block given back.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/capture.h"
#include "testsupport/soak.h"

using bst::BstNode;

namespace {

using BstSoak = testsupport::SoakTest;

// Ascending numbers make a chain of right children. BST_Insert would walk
// the whole chain for each one, so the nodes are linked below the last one
// with _insert, which makes the same chain in linear time.
TEST_F(BstSoak, ChainOfAMillionNodes) {
    constexpr int kNodes = 1000000;
    const long liveBefore = testsupport::liveAllocations();
    bst::BstTree* tree = bst::BST_Create();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(bst::BST_Insert(tree, 0), 1);
    BstNode* last = tree->root;
    for (int number = 1; number < kNodes; ++number) {
        BstNode* node = new (std::nothrow) BstNode{number, nullptr, nullptr};
        ASSERT_NE(node, nullptr);
        bst::_insert(last, node);
        ASSERT_EQ(last->rightChild, node);
        last = node;
    }
    ASSERT_EQ(bst_check::checkTree(tree), 1);
    EXPECT_EQ(bst::BST_LargestNode(tree), last);
    EXPECT_EQ(bst::BST_Retrieve(tree, kNodes - 1), last);
    EXPECT_EQ(bst::BST_Retrieve(tree, kNodes), nullptr);

    {  // the in-order walk at a depth of a million
        std::string printed =
            testsupport::captureStdout("bst::BST_Traverse", [&] { bst::BST_Traverse(tree); });
        std::string expected;
        for (int number = 0; number < kNodes; ++number) {
            expected += std::to_string(number) + " ";
        }
        EXPECT_TRUE(printed == expected) << "the in-order line of a million numbers differs";
    }
    ASSERT_EQ(bst_check::checkTree(tree), 1);

    // The root, the far end and the middle.
    EXPECT_EQ(bst::BST_Delete(tree, 0), 1);
    EXPECT_EQ(bst::BST_Delete(tree, kNodes - 1), 1);
    EXPECT_EQ(bst::BST_Delete(tree, kNodes / 2), 1);
    EXPECT_EQ(bst::BST_Delete(tree, kNodes / 2), 0);
    EXPECT_EQ(tree->root->number, 1);
    ASSERT_EQ(bst_check::checkTree(tree), 1);
    EXPECT_EQ(bst::BST_Destroy(tree), nullptr);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

}  // namespace
