// The AVL tree: its shapes after known insertion sequences, its lookups and
// prints, allocation failure, and long seeded runs checked against the
// invariants, a multiset and the plain model.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "avl/tests/avl_kit.h"
#include "testsupport/alloc_failure.h"

using avl::AvlNode;
using avl::AvlTree;

namespace {

using avl_kit::listed;
using avl_kit::printed;
using avl_kit::traversed;

// A tree under test, checked after every insertion made through insertAll.
class AvlTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_ = avl::AVL_Create();
        ASSERT_NE(tree_, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(avl::AVL_Destroy(tree_), nullptr);
    }
    void insertAll(const std::vector<int>& numbers) {
        for (int number : numbers) {
            ASSERT_EQ(avl::AVL_Insert(tree_, number), 1);
            ASSERT_EQ(avl_check::checkTree(tree_), 1) << "after inserting " << number;
        }
    }

    AvlTree* tree_ = nullptr;
};

TEST_F(AvlTreeTest, NewTreeIsEmpty) {
    EXPECT_EQ(tree_->root, nullptr);
    EXPECT_EQ(tree_->nodeCount, 0);
    EXPECT_EQ(avl::AVL_Retrieve(tree_, 0), nullptr);
    EXPECT_EQ(traversed(tree_), "");
    EXPECT_EQ(printed(tree_), "");
    EXPECT_EQ(avl_check::checkTree(tree_), 1);
}

struct ShapeCase {
    const char* name;
    std::vector<int> numbers;  // inserted in this order
    std::string picture;       // the shape, sideways
    int height;
};

// Names the row in test listings instead of dumping its numbers.
void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

class AvlShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(AvlShape, InsertionsGiveTheBalancedShape) {
    AvlTree* tree = avl::AVL_Create();
    ASSERT_NE(tree, nullptr);
    for (int number : GetParam().numbers) {
        ASSERT_EQ(avl::AVL_Insert(tree, number), 1);
        ASSERT_EQ(avl_check::checkTree(tree), 1) << "after inserting " << number;
    }
    std::multiset<int> sorted(GetParam().numbers.begin(), GetParam().numbers.end());
    EXPECT_EQ(printed(tree), GetParam().picture);
    EXPECT_EQ(tree->root->subtreeHeight, GetParam().height);
    EXPECT_EQ(tree->nodeCount, static_cast<int>(sorted.size()));
    EXPECT_EQ(traversed(tree), listed(sorted));
    avl::AVL_Destroy(tree);
}

const std::string kOneTwoThree = "\t3\n2\n\t1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, AvlShape,
    ::testing::Values(
        ShapeCase{"OneNode", {7}, "7\n", 1},
        // The four ways three numbers can lean, each turned into the same tree.
        ShapeCase{"RightRight", {1, 2, 3}, kOneTwoThree, 2},
        ShapeCase{"LeftLeft", {3, 2, 1}, kOneTwoThree, 2},
        ShapeCase{"RightLeft", {1, 3, 2}, kOneTwoThree, 2},
        ShapeCase{"LeftRight", {3, 1, 2}, kOneTwoThree, 2},
        ShapeCase{"AscendingRunFillsEveryLevel",
                  {1, 2, 3, 4, 5, 6, 7},
                  "\t\t7\n\t6\n\t\t5\n4\n\t\t3\n\t2\n\t\t1\n",
                  3},
        ShapeCase{"DoubleRotationAtTheRoot",
                  {10, 20, 30, 40, 50, 25},
                  "\t\t50\n\t40\n30\n\t\t25\n\t20\n\t\t10\n",
                  3},
        ShapeCase{"MirroredDoubleRotationAtTheRoot",
                  {50, 40, 30, 20, 10, 35},
                  "\t\t50\n\t40\n\t\t35\n30\n\t20\n\t\t10\n",
                  3},
        // Rotations below the root, with the nodes above rebalanced too.
        ShapeCase{"RotationsLowDown",
                  {50, 25, 75, 10, 30, 60, 80, 5, 1, 27, 28},
                  "\t\t80\n\t75\n\t\t60\n50\n\t\t\t30\n\t\t28\n\t\t\t27\n\t25\n\t\t\t10\n\t\t5\n"
                  "\t\t\t1\n",
                  4},
        ShapeCase{"EqualNumberGoesRight", {5, 5}, "\t5\n5\n", 2},
        ShapeCase{"ThreeEqualNumbers", {5, 5, 5}, "\t5\n5\n\t5\n", 2},
        ShapeCase{"EqualNumberLiftedByDoubleRotation", {2, 1, 1}, "\t2\n1\n\t1\n", 2},
        ShapeCase{"EndsOfTheRange", {INT_MAX, INT_MIN, 0}, "\t2147483647\n0\n\t-2147483648\n", 2}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Which of two equal numbers ends where: the pictures cannot tell them apart.
TEST_F(AvlTreeTest, EqualNumbersKeepTheirPlaces) {
    insertAll({5});
    const AvlNode* first = tree_->root;
    insertAll({5});
    EXPECT_EQ(tree_->root, first);
    ASSERT_NE(tree_->root->rightChild, nullptr);
    EXPECT_EQ(tree_->root->leftChild, nullptr);

    AvlTree* other = avl::AVL_Create();
    ASSERT_NE(other, nullptr);
    avl::AVL_Insert(other, 2);
    avl::AVL_Insert(other, 1);
    const AvlNode* earlierOne = other->root->leftChild;
    avl::AVL_Insert(other, 1);
    EXPECT_NE(other->root, earlierOne);
    EXPECT_EQ(other->root->number, 1);
    EXPECT_EQ(other->root->leftChild, earlierOne);
    EXPECT_EQ(other->root->rightChild->number, 2);
    avl::AVL_Destroy(other);
}

TEST_F(AvlTreeTest, RetrieveFindsEveryStoredNumberAndNothingElse) {
    insertAll({INT_MAX, INT_MIN, 0, 9, 9, -4});
    for (int number : {INT_MAX, INT_MIN, 0, 9, -4}) {
        SCOPED_TRACE(number);
        const AvlNode* node = avl::AVL_Retrieve(tree_, number);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->number, number);
    }
    for (int number : {1, -1, INT_MAX - 1, INT_MIN + 1, 8, 10}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(avl::AVL_Retrieve(tree_, number), nullptr);
    }
}

TEST_F(AvlTreeTest, RetrieveGivesTheHighestOfEqualNumbers) {
    insertAll({5, 5, 5});
    EXPECT_EQ(avl::AVL_Retrieve(tree_, 5), tree_->root);
}

TEST_F(AvlTreeTest, FailedInsertLeavesTheTreeUnchanged) {
    insertAll({1, 2, 3});
    const std::string before = printed(tree_);
    for (int number : {0, 2, 4}) {
        SCOPED_TRACE(number);
        testsupport::failNthAllocation(1);
        EXPECT_EQ(avl::AVL_Insert(tree_, number), 0);
        testsupport::stopFailingAllocations();
        EXPECT_EQ(tree_->nodeCount, 3);
        EXPECT_EQ(avl_check::checkTree(tree_), 1);
        EXPECT_EQ(printed(tree_), before);
    }
}

TEST(AvlTree, CreateReturnsNullWithoutMemory) {
    testsupport::failNthAllocation(1);
    EXPECT_EQ(avl::AVL_Create(), nullptr);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(avl::AVL_Destroy(nullptr), nullptr);
}

// A run in either direction makes every level full in turn: 2^k - 1 numbers
// give a perfect tree of height k.
TEST_F(AvlTreeTest, LongSortedRunsBuildPerfectTrees) {
    const int kLevels = 16;
    const int kCount = (1 << kLevels) - 1;
    for (int number = 1; number <= kCount; ++number) {
        ASSERT_EQ(avl::AVL_Insert(tree_, number), 1);
    }
    EXPECT_EQ(avl_check::checkTree(tree_), 1);
    EXPECT_EQ(tree_->root->subtreeHeight, kLevels);
    EXPECT_EQ(tree_->root->number, 1 << (kLevels - 1));

    AvlTree* falling = avl::AVL_Create();
    ASSERT_NE(falling, nullptr);
    for (int number = kCount; number >= 1; --number) {
        ASSERT_EQ(avl::AVL_Insert(falling, number), 1);
    }
    EXPECT_EQ(avl_check::checkTree(falling), 1);
    EXPECT_EQ(falling->root->subtreeHeight, kLevels);
    EXPECT_EQ(falling->nodeCount, kCount);
    avl::AVL_Destroy(falling);
}

// A seeded run with many repeats, checked after every insertion; the
// in-order print must match a multiset of what went in.
TEST_F(AvlTreeTest, RandomInsertionsKeepEveryInvariant) {
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> small(-40, 40);
    std::multiset<int> model;
    for (int step = 1; step <= 4000; ++step) {
        int number = step % 97 == 0 ? (step % 2 ? INT_MAX : INT_MIN) : small(random);
        ASSERT_EQ(avl::AVL_Insert(tree_, number), 1);
        model.insert(number);
        ASSERT_EQ(avl_check::checkTree(tree_), 1) << "step " << step;
        if (step % 500 == 0) {
            ASSERT_EQ(traversed(tree_), listed(model)) << "step " << step;
        }
    }
    EXPECT_EQ(tree_->nodeCount, 4000);
}

// The tree against the plain model, on the very draws the program makes:
// 20 numbers from 1 to 60 after one seeding, for hundreds of seeds.
TEST(AvlTree, ShapesMatchTheModelOnProgramDraws) {
    for (unsigned seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<int> numbers = avl_kit::drawnAt(seed);
        AvlTree* tree = avl::AVL_Create();
        ASSERT_NE(tree, nullptr);
        for (int number : numbers) {
            ASSERT_EQ(avl::AVL_Insert(tree, number), 1);
        }
        ASSERT_EQ(avl_check::checkTree(tree), 1);
        ASSERT_EQ(printed(tree), avl_kit::picture(numbers));
        int height = tree->root->subtreeHeight;
        EXPECT_TRUE(height == 5 || height == 6) << height;
        avl::AVL_Destroy(tree);
    }
}

}  // namespace
