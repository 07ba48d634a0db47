// The binary search tree on its own: shapes after insertion and deletion, the
// two prints byte for byte, and allocation failure. A tree a million deep is
// in the soak test.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "bst/tests/bst_kit.h"
#include "testsupport/alloc_failure.h"

using bst::BstNode;
using bst::BstTree;

namespace {

// Each test starts from its own empty tree in tree_, and TearDown destroys whatever tree_ holds at
// the end. A test that swaps the tree must therefore leave tree_ pointing at a live tree or at
// null. The helpers read the tree back as text, so expectations can be written as plain strings.
class Bst : public ::testing::Test {
protected:
    void SetUp() override {
        tree_ = bst::BST_Create();
        ASSERT_NE(tree_, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(bst::BST_Destroy(tree_), nullptr);
    }
    // A failed ASSERT returns only from this helper, so the calling test carries on with the
    // numbers stored so far.
    void insertAll(const std::vector<int>& numbers) {
        for (int number : numbers) {
            ASSERT_EQ(bst::BST_Insert(tree_, number), 1);
        }
    }
    std::string traversed() {
        return bst_kit::traversed(tree_);
    }
    std::string picture() {
        return bst_kit::printed(tree_);
    }
    std::string shape() {
        return bst_kit::shape(tree_);
    }

    BstTree* tree_ = nullptr;
};

TEST_F(Bst, EmptyTreeHoldsNothing) {
    EXPECT_EQ(traversed(), "");
    EXPECT_EQ(picture(), "");
    EXPECT_EQ(bst::BST_Retrieve(tree_, 0), nullptr);
    EXPECT_EQ(bst::BST_SmallestNode(tree_), nullptr);
    EXPECT_EQ(bst::BST_LargestNode(tree_), nullptr);
    EXPECT_EQ(bst::BST_Delete(tree_, 0), 0);
    EXPECT_EQ(tree_->root, nullptr);
    // Destroying null is accepted and answers null, which lets TearDown run even when no tree
    // could be made.
    EXPECT_EQ(bst::BST_Destroy(nullptr), nullptr);
}

TEST_F(Bst, PrintsShowOrderAndShape) {
    struct Case {
        std::vector<int> inserted;
        const char* shape;
        const char* traversed;
        const char* picture;
    };
    // The picture lists the right subtree first with one tab per level, so it reads as the tree
    // turned on its side: in the first row 70 comes before its left child 60, then 50, then 30.
    // The last row puts both ends of int in the tree, with the second INT_MAX going right of the
    // first.
    const Case cases[] = {
        {{50, 30, 70, 60}, "50(30,70(60,))", "30 50 60 70 ", "\t70\n\t\t60\n50\n\t30\n"},
        {{1, 2, 3}, "1(,2(,3))", "1 2 3 ", "\t\t3\n\t2\n1\n"},
        {{3, 2, 1}, "3(2(1,),)", "1 2 3 ", "3\n\t2\n\t\t1\n"},
        {{7}, "7", "7 ", "7\n"},
        {{0, INT_MIN, INT_MAX, -1, INT_MAX},
         "0(-2147483648(,-1),2147483647(,2147483647))",
         "-2147483648 -1 0 2147483647 2147483647 ",
         "\t\t2147483647\n\t2147483647\n0\n\t\t-1\n\t-2147483648\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.shape);
        insertAll(row.inserted);
        EXPECT_EQ(shape(), row.shape);
        EXPECT_EQ(traversed(), row.traversed);
        EXPECT_EQ(picture(), row.picture);
        EXPECT_EQ(shape(), row.shape) << "the in-order walk must restore every link";
        EXPECT_EQ(bst_check::checkTree(tree_), 1);
        // Each row needs an empty tree. Storing the null that BST_Destroy returns keeps TearDown
        // from destroying the old tree a second time if the next creation fails.
        tree_ = bst::BST_Destroy(tree_);
        tree_ = bst::BST_Create();
        ASSERT_NE(tree_, nullptr);
    }
}

// One deletion from a tree built by inserting the numbers in order. `found` is the expected
// answer, 1 when a node was removed and 0 when the number was absent; an empty `shape` means no
// node is left.
struct DeleteCase {
    const char* name;
    std::vector<int> inserted;
    int number;
    int found;
    const char* shape;  // after the deletion
};

// Names the row in test listings instead of dumping its numbers.
void PrintTo(const DeleteCase& row, std::ostream* out) {
    *out << row.name;
}

// The parameter comes through WithParamInterface because Bst already derives from ::testing::Test,
// and TestWithParam would bring in a second Test base.
class BstDelete : public Bst, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(BstDelete, LeavesTheExpectedShape) {
    insertAll(GetParam().inserted);
    EXPECT_EQ(bst::BST_Delete(tree_, GetParam().number), GetParam().found);
    EXPECT_EQ(shape(), GetParam().shape);
    EXPECT_EQ(bst_check::checkTree(tree_), 1);
}

// With two children, a node takes the smallest number of its right subtree. In
// SuccessorDeeperGivesUpItsRightSubtree, 50 is replaced by 60, and 65, the right child of 60,
// moves up to become the left child of 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, BstDelete,
    ::testing::Values(
        DeleteCase{"Absent", {50, 30, 70}, 60, 0, "50(30,70)"},
        DeleteCase{"OnlyNode", {50}, 50, 1, ""},
        DeleteCase{"LeftLeaf", {50, 30, 70}, 30, 1, "50(,70)"},
        DeleteCase{"RightLeaf", {50, 30, 70}, 70, 1, "50(30,)"},
        DeleteCase{"LeftNodeWithLeftChild", {50, 30, 20}, 30, 1, "50(20,)"},
        DeleteCase{"LeftNodeWithRightChild", {50, 30, 40}, 30, 1, "50(40,)"},
        DeleteCase{"RightNodeWithLeftChild", {50, 70, 60}, 70, 1, "50(,60)"},
        DeleteCase{"RightNodeWithRightChild", {50, 70, 80}, 70, 1, "50(,80)"},
        DeleteCase{"RootWithOnlyRightSubtree", {50, 70, 60, 80}, 50, 1, "70(60,80)"},
        DeleteCase{"RootWithOnlyLeftSubtree", {50, 30, 20, 40}, 50, 1, "30(20,40)"},
        DeleteCase{"SuccessorIsTheRightChild", {50, 30, 70, 80}, 50, 1, "70(30,80)"},
        DeleteCase{"SuccessorDeeperGivesUpItsRightSubtree",
                   {50, 30, 70, 60, 80, 65},
                   50,
                   1,
                   "60(30,70(65,80))"},
        DeleteCase{"InnerNodeWithTwoChildren", {50, 30, 20, 40, 35}, 30, 1, "50(35(20,40),)"},
        // The successor holds the same number as the node it fills.
        DeleteCase{"DuplicateRightChildAsSuccessor", {5, 3, 5, 7}, 5, 1, "5(3,7)"},
        DeleteCase{"DuplicateDeeperSuccessor", {10, 5, 20, 15, 15}, 10, 1, "15(5,20(15,))"},
        DeleteCase{"UppermostCopyGoesFirst", {5, 5, 5}, 5, 1, "5(,5)"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

TEST_F(Bst, DuplicatesAreStoredAndDeletedOneCopyAtATime) {
    insertAll({5, 3, 5});
    EXPECT_EQ(shape(), "5(3,5)");
    EXPECT_EQ(bst::BST_Retrieve(tree_, 5), tree_->root);
    EXPECT_EQ(traversed(), "3 5 5 ");
    // The root has two children here, so it takes the number of the other 5 and the shape becomes
    // 5(3,). The next deletion finds only a left child and leaves 3 as the root.
    EXPECT_EQ(bst::BST_Delete(tree_, 5), 1);
    EXPECT_EQ(traversed(), "3 5 ");
    EXPECT_EQ(bst::BST_Delete(tree_, 5), 1);
    EXPECT_EQ(shape(), "3");
    EXPECT_EQ(bst::BST_Delete(tree_, 5), 0);
    EXPECT_EQ(shape(), "3");
}

TEST_F(Bst, LookupsReturnTheNodesThatHoldTheNumbers) {
    insertAll({50, 30, 70, 60, 20, 80, 60});
    const BstNode* sixty = bst::BST_Retrieve(tree_, 60);
    ASSERT_NE(sixty, nullptr);
    // The second 60 hangs to the right of the first, and a lookup stops at the uppermost copy.
    EXPECT_EQ(sixty, tree_->root->rightChild->leftChild);
    EXPECT_EQ(bst::BST_Retrieve(tree_, 65), nullptr);
    EXPECT_EQ(bst::BST_SmallestNode(tree_), tree_->root->leftChild->leftChild);
    EXPECT_EQ(bst::BST_LargestNode(tree_), tree_->root->rightChild->rightChild);
    EXPECT_EQ(bst::BST_SmallestNode(tree_)->number, 20);
    EXPECT_EQ(bst::BST_LargestNode(tree_)->number, 80);
}

TEST_F(Bst, SubtreeOperationsAcceptAnEmptySubtree) {
    BstNode* node = new BstNode{4, nullptr, nullptr};
    bst::_insert(nullptr, node);  // links nothing: the node stays ours
    delete node;
    // Starting from -1 shows that _delete writes 0 itself when nothing is found.
    int found = -1;
    EXPECT_EQ(bst::_delete(nullptr, 4, &found), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(bst::_retrieve(nullptr, 4), nullptr);

    insertAll({50, 30});
    // Once linked, the node belongs to the tree, so the test doesn't delete it.
    bst::_insert(tree_->root->leftChild, new BstNode{40, nullptr, nullptr});
    EXPECT_EQ(shape(), "50(30(,40),)");
    EXPECT_EQ(bst::_retrieve(tree_->root->leftChild, 50), nullptr);  // only below the given root
    // _delete returns the new root of the subtree, here 40, and cannot reach the parent's link.
    // The caller has to store the result there before the tree is used again.
    BstNode* left = bst::_delete(tree_->root->leftChild, 30, &found);
    EXPECT_EQ(found, 1);
    tree_->root->leftChild = left;
    EXPECT_EQ(shape(), "50(40,)");
}

TEST_F(Bst, FailedAllocationChangesNothing) {
    testsupport::failNthAllocation(1);
    EXPECT_EQ(bst::BST_Create(), nullptr);
    // The failure is armed anew for each call, so that the first allocation of the insertion fails
    // too.
    testsupport::failNthAllocation(1);
    EXPECT_EQ(bst::BST_Insert(tree_, 60), 0);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(tree_->root, nullptr);

    insertAll({50, 30, 70});
    testsupport::failNthAllocation(1);
    EXPECT_EQ(bst::BST_Insert(tree_, 60), 0);
    // A count of 1 shows that the insertion gives up at the first refusal instead of trying again.
    EXPECT_EQ(testsupport::allocationsAttempted(), 1);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(shape(), "50(30,70)");
    EXPECT_EQ(bst::BST_Insert(tree_, 60), 1);
    EXPECT_EQ(shape(), "50(30,70(60,))");
}

// A seeded run of insertions, deletions and lookups over a few numbers, so
// that duplicates abound, checked against a multiset after every step.
TEST_F(Bst, RandomOperationsMatchAMultiset) {
    // The fixed seed repeats the same sequence on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(20261218);
    std::multiset<int> model;
    const int extremes[] = {INT_MIN, INT_MAX, 0};
    for (int step = 0; step < 4000; ++step) {
        // About one draw in 16 is an extreme; the others lie from -10 to 10. The cast comes before
        // the subtraction because the generator's values are unsigned: 3 - 10 must give -7, not
        // wrap around.
        int number =
            random() % 16 == 0 ? extremes[random() % 3] : static_cast<int>(random() % 21) - 10;
        switch (random() % 3) {
            case 0:
                ASSERT_EQ(bst::BST_Insert(tree_, number), 1);
                model.insert(number);
                break;
            case 1: {
                auto copy = model.find(number);
                ASSERT_EQ(bst::BST_Delete(tree_, number), copy != model.end() ? 1 : 0);
                if (copy != model.end()) {
                    // Erasing by iterator removes a single copy, as BST_Delete does; erasing by
                    // value would drop every duplicate.
                    model.erase(copy);
                }
                break;
            }
            default: {
                const BstNode* node = bst::BST_Retrieve(tree_, number);
                ASSERT_EQ(node != nullptr, model.contains(number));
                if (node != nullptr) {
                    ASSERT_EQ(node->number, number);
                }
                break;
            }
        }
        // The links are checked before the traversal, since checkTree stops at a node reached
        // twice, while a walk over a cycle might not end.
        ASSERT_EQ(bst_check::checkTree(tree_), 1) << "step " << step;
        ASSERT_EQ(traversed(), bst_kit::listed(model)) << "step " << step;
        // An empty multiset has no first or last element to dereference, and the tree answers null
        // for both ends.
        if (!model.empty()) {
            ASSERT_EQ(bst::BST_SmallestNode(tree_)->number, *model.begin());
            ASSERT_EQ(bst::BST_LargestNode(tree_)->number, *model.rbegin());
        }
    }
}

}  // namespace
