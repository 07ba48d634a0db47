// Deletion from the AVL tree: the shape after each way a deletion can go
// (a leaf, one child, two, the root, a missing number, equal numbers, and
// every rebalancing case), no allocation on any of them, and a long seeded
// run of mixed insertions and deletions against a multiset, the checker
// holding along the way.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "avl/tests/avl_kit.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/tree_text.h"

using avl::AvlNode;
using avl::AvlTree;

namespace {

// A tree built from `numbers`, checked after every insertion.
AvlTree* built(const std::vector<int>& numbers) {
    AvlTree* tree = avl::AVL_Create();
    EXPECT_NE(tree, nullptr);
    for (int number : numbers) {
        EXPECT_EQ(avl::AVL_Insert(tree, number), 1);
    }
    EXPECT_EQ(avl_check::checkTree(tree), 1);
    return tree;
}

struct DeleteCase {
    const char* name;
    std::vector<int> numbers;  // inserted in this order
    int deleted;               // then deleted once
    int result;                // what AVL_Delete answers
    std::string shape;         // avl_kit::shape afterwards: count, then number:height
};

void PrintTo(const DeleteCase& row, std::ostream* out) {
    *out << row.name;
}

class AvlDelete : public ::testing::TestWithParam<DeleteCase> {};

// Every deletion runs with every allocation failing: it must need none.
TEST_P(AvlDelete, LeavesTheExpectedShape) {
    const DeleteCase& row = GetParam();
    AvlTree* tree = built(row.numbers);
    const long liveBefore = testsupport::liveAllocations();
    testsupport::failNthAllocation(1, testsupport::FailureMode::NthAndLater);
    const int result = avl::AVL_Delete(tree, row.deleted);
    const long attempted = testsupport::allocationsAttempted();
    testsupport::stopFailingAllocations();
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(attempted, 0) << "a deletion allocates nothing";
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore - row.result) << "one node released";
    EXPECT_EQ(avl_check::checkTree(tree), 1);
    EXPECT_EQ(avl_kit::shape(tree), row.shape);
    avl::AVL_Destroy(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AvlDelete,
    ::testing::Values(DeleteCase{"Leaf", {2, 1, 3}, 1, 1, "2 nodes: 2:2(,3:1)"},
                      DeleteCase{"OneChild", {2, 1, 3, 4}, 3, 1, "3 nodes: 2:2(1:1,4:1)"},
                      DeleteCase{"TwoChildrenAtTheRoot", {2, 1, 3}, 2, 1, "2 nodes: 3:2(1:1,)"},
                      // The successor lies deeper: 5, the leftmost of 6's subtree.
                      DeleteCase{"TwoChildrenSuccessorBelow",
                                 {4, 2, 6, 1, 3, 5, 7},
                                 4,
                                 1,
                                 "6 nodes: 5:3(2:2(1:1,3:1),6:2(,7:1))"},
                      DeleteCase{"OnlyNode", {7}, 7, 1, "0 nodes: "},
                      DeleteCase{"RootWithOneChild", {1, 2}, 1, 1, "1 nodes: 2:1"},
                      DeleteCase{"Missing", {2, 1, 3}, 5, 0, "3 nodes: 2:2(1:1,3:1)"},
                      DeleteCase{"MissingBetween", {2, 1, 3}, INT_MIN, 0, "3 nodes: 2:2(1:1,3:1)"},
                      DeleteCase{"EmptyTree", {}, 0, 0, "0 nodes: "},
                      // Each case, with the lean the deletion leaves at the top.
                      DeleteCase{"RightRight", {2, 1, 3, 4}, 1, 1, "3 nodes: 3:2(2:1,4:1)"},
                      DeleteCase{"RightLeft", {2, 1, 4, 3}, 1, 1, "3 nodes: 3:2(2:1,4:1)"},
                      DeleteCase{"LeftLeft", {3, 2, 4, 1}, 4, 1, "3 nodes: 2:2(1:1,3:1)"},
                      DeleteCase{"LeftRight", {3, 1, 4, 2}, 4, 1, "3 nodes: 2:2(1:1,3:1)"},
                      // The tall child's subtrees equal in height: one turn, never two.
                      DeleteCase{"RightEven", {2, 1, 4, 3, 5}, 1, 1, "4 nodes: 4:3(2:2(,3:1),5:1)"},
                      DeleteCase{"LeftEven", {4, 2, 5, 1, 3}, 5, 1, "4 nodes: 2:3(1:1,4:2(3:1,))"},
                      // The successor's unlinking leaves 8 out of balance below the root.
                      DeleteCase{"RebalancedOnTheSuccessorsPath",
                                 {5, 3, 8, 2, 4, 6, 10, 1, 9, 11},
                                 5,
                                 1,
                                 "9 nodes: 6:4(3:3(2:2(1:1,),4:1),10:3(8:2(,9:1),11:1))"},
                      // A rotation low down shortens the subtree, which unbalances the root.
                      DeleteCase{
                          "RotationsAtTwoLevels",
                          {5, 3, 8, 2, 4, 7, 10, 1, 6, 9, 11, 12},
                          4,
                          1,
                          "11 nodes: 8:4(5:3(2:2(1:1,3:1),7:2(6:1,)),10:3(9:1,11:2(,12:1)))"},
                      // The first 5 met is the root's; its successor, the right 5, goes.
                      DeleteCase{"EqualNumbers", {5, 5, 5}, 5, 1, "2 nodes: 5:2(5:1,)"},
                      DeleteCase{"EqualNumberOnTheLeft", {2, 1, 1}, 1, 1, "2 nodes: 2:2(1:1,)"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

// Which node goes: the one found, or with two children its successor's,
// while the found node stays in place holding the successor's number.
TEST(AvlDeleteNodes, TwoChildrenKeepTheNodeAndReleaseTheSuccessor) {
    AvlTree* tree = built({2, 1, 3});
    const AvlNode* root = tree->root;
    ASSERT_EQ(avl::AVL_Delete(tree, 2), 1);
    EXPECT_EQ(tree->root, root);
    EXPECT_EQ(tree->root->number, 3);
    avl::AVL_Destroy(tree);
}

// Every copy goes, one per call, and then the number is missing.
TEST(AvlDeleteNodes, EqualNumbersGoOneAtATime) {
    AvlTree* tree = built({5, 1, 5, 9, 5, 5});
    for (int left = 3; left >= 0; --left) {
        ASSERT_EQ(avl::AVL_Delete(tree, 5), 1);
        ASSERT_EQ(avl_check::checkTree(tree), 1);
        std::vector<int> expected = {1};
        expected.insert(expected.end(), static_cast<std::size_t>(left), 5);
        expected.push_back(9);
        EXPECT_EQ(testsupport::inOrder(tree->root), expected);
    }
    EXPECT_EQ(avl::AVL_Delete(tree, 5), 0);
    EXPECT_EQ(avl_kit::shape(tree), "2 nodes: 9:2(1:1,)");
    avl::AVL_Destroy(tree);
}

// A full tree emptied from the top: every deletion is of a root with two
// children until the last few, and every one rebalances.
TEST(AvlDeleteNodes, RootAfterRootEmptiesTheTree) {
    std::vector<int> numbers;
    for (int number = 1; number <= 1023; ++number) {
        numbers.push_back(number);
    }
    AvlTree* tree = built(numbers);
    for (int count = 1022; count >= 0; --count) {
        ASSERT_EQ(avl::AVL_Delete(tree, tree->root->number), 1);
        ASSERT_EQ(avl_check::checkTree(tree), 1) << count << " nodes left";
        ASSERT_EQ(tree->nodeCount, count);
    }
    EXPECT_EQ(tree->root, nullptr);
    avl::AVL_Destroy(tree);
}

// A million seeded insertions and deletions against a multiset: every
// answer, nodeCount and the checker after each of the first few thousand
// operations, the checker and the numbers every few thousand after that.
TEST(AvlDeleteNodes, MillionMixedOperationsMatchAMultiset) {
    constexpr int kOperations = 1000000;
    constexpr int kCheckedEach = 5000;
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> number(-2000, 2000);
    std::bernoulli_distribution inserting(0.5);
    AvlTree* tree = avl::AVL_Create();
    ASSERT_NE(tree, nullptr);
    std::multiset<int> model;
    for (int step = 1; step <= kOperations; ++step) {
        int value = step % 1009 == 0 ? (step % 2 ? INT_MAX : INT_MIN) : number(random);
        if (inserting(random)) {
            ASSERT_EQ(avl::AVL_Insert(tree, value), 1);
            model.insert(value);
        } else {
            auto found = model.find(value);
            ASSERT_EQ(avl::AVL_Delete(tree, value), found == model.end() ? 0 : 1)
                << "step " << step << ", deleting " << value;
            if (found != model.end()) {
                model.erase(found);
            }
        }
        ASSERT_EQ(tree->nodeCount, static_cast<int>(model.size())) << "step " << step;
        if (step <= kCheckedEach || step % kCheckedEach == 0) {
            ASSERT_EQ(avl_check::checkTree(tree), 1) << "step " << step;
        }
        if (step % kCheckedEach == 0) {
            ASSERT_TRUE(testsupport::inOrder(tree->root) ==
                        std::vector<int>(model.begin(), model.end()))
                << "step " << step;
        }
    }
    avl::AVL_Destroy(tree);
}

}  // namespace
