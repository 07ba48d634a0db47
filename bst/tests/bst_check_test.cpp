// The search tree's invariant check rejects broken trees: each row builds a
// sound tree through the operations, breaks it by hand, expects the check to
// say 0, then puts every field back, so the check says 1 again and the tree
// is destroyed whole.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"

using bst::BstNode;
using bst::BstTree;
using bst_check::checkTree;

namespace {

// The fixture's tree; the second 70 went right of the first, then left of
// 80:
//            50
//        30      70
//      20  40  60  80
//                 70
using Nodes = std::map<int, BstNode*>;  // the uppermost node of each number

struct Corruption {
    const char* name;
    void (*corrupt)(BstTree* tree, Nodes& n);
};

void PrintTo(const Corruption& row, std::ostream* out) {
    *out << row.name;
}

class BstCheck : public ::testing::TestWithParam<Corruption> {
protected:
    void SetUp() override {
        tree_ = bst::BST_Create();
        ASSERT_NE(tree_, nullptr);
        for (int number : {50, 30, 70, 20, 40, 60, 80, 70}) {
            ASSERT_EQ(bst::BST_Insert(tree_, number), 1);
            nodes_[number] = bst::BST_Retrieve(tree_, number);
        }
        ASSERT_EQ(nodes_[80]->leftChild->number, 70);
        header_ = *tree_;
        std::vector<BstNode*> pending = {tree_->root};
        while (!pending.empty()) {
            BstNode* node = pending.back();
            pending.pop_back();
            if (node != nullptr) {
                fields_.emplace_back(node, *node);
                pending.push_back(node->leftChild);
                pending.push_back(node->rightChild);
            }
        }
        ASSERT_EQ(fields_.size(), 8U);
        ASSERT_EQ(checkTree(tree_), 1);
    }
    void TearDown() override {
        bst::BST_Destroy(tree_);
    }
    // Puts back every field as SetUp left it.
    void restore() {
        *tree_ = header_;
        for (const auto& [node, fields] : fields_) {
            *node = fields;
        }
    }

    BstTree* tree_ = nullptr;
    BstTree header_{};
    Nodes nodes_;
    std::vector<std::pair<BstNode*, BstNode>> fields_;
};

TEST_P(BstCheck, RejectsTheCorruption) {
    GetParam().corrupt(tree_, nodes_);
    EXPECT_EQ(checkTree(tree_), 0) << "the check accepts the corruption";
    restore();
    EXPECT_EQ(checkTree(tree_), 1) << "the tree was not put back";
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, BstCheck,
    ::testing::Values(
        Corruption{"LeftChildGreater", [](BstTree*, Nodes& n) { n[20]->number = 35; }},
        Corruption{"RightChildLess", [](BstTree*, Nodes& n) { n[80]->number = 65; }},
        // Each in order below its parent, out of order below the root.
        Corruption{"LeftGrandchildPastTheRoot", [](BstTree*, Nodes& n) { n[40]->number = 55; }},
        Corruption{"RightGrandchildBelowTheRoot", [](BstTree*, Nodes& n) { n[60]->number = 45; }},
        Corruption{"DeepDuplicateBelowItsBound",
                   [](BstTree*, Nodes& n) { n[80]->leftChild->number = 65; }},
        // Equal numbers go right; one on the left breaks the search.
        Corruption{"EqualOnTheLeft", [](BstTree*, Nodes& n) { n[20]->number = 30; }},
        Corruption{"RootEqualOnTheLeft", [](BstTree*, Nodes& n) { n[40]->number = 50; }},
        Corruption{"RootSmallerThanItsLeft", [](BstTree*, Nodes& n) { n[50]->number = 25; }},
        Corruption{"ChildLinksToTheRoot",
                   [](BstTree* tree, Nodes& n) { n[80]->rightChild = tree->root; }},
        // Within every bound: only a node reached twice gives it away.
        Corruption{"LeafLinksToItself", [](BstTree*, Nodes& n) { n[20]->rightChild = n[20]; }}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

}  // namespace
