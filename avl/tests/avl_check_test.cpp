// The AVL tree's invariant check rejects broken trees: each row builds a
// sound tree through the operations, breaks it by hand, expects the check to
// say 0, then puts every field back, so the check says 1 again and the tree
// is destroyed whole.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"

using avl::AvlNode;
using avl::AvlTree;
using avl_check::checkTree;

namespace {

// The fixture's tree, 1 to 7 inserted in order, with its stored heights:
//              4(3)
//      2(2)            6(2)
//  1(1)    3(1)    5(1)    7(1)
using Nodes = std::map<int, AvlNode*>;

struct Corruption {
    const char* name;
    void (*corrupt)(AvlTree* tree, Nodes& n);
};

void PrintTo(const Corruption& row, std::ostream* out) {
    *out << row.name;
}

class AvlCheck : public ::testing::TestWithParam<Corruption> {
protected:
    void SetUp() override {
        tree_ = avl::AVL_Create();
        ASSERT_NE(tree_, nullptr);
        for (int number = 1; number <= 7; ++number) {
            ASSERT_EQ(avl::AVL_Insert(tree_, number), 1);
        }
        header_ = *tree_;
        for (int number = 1; number <= 7; ++number) {
            nodes_[number] = avl::AVL_Retrieve(tree_, number);
            fields_.emplace_back(nodes_[number], *nodes_[number]);
        }
        ASSERT_EQ(tree_->root, nodes_[4]);
        ASSERT_EQ(nodes_[2]->leftChild, nodes_[1]);
        ASSERT_EQ(nodes_[6]->rightChild, nodes_[7]);
        ASSERT_EQ(checkTree(tree_), 1);
    }
    void TearDown() override {
        avl::AVL_Destroy(tree_);
    }
    // Puts back every field as SetUp left it.
    void restore() {
        *tree_ = header_;
        for (const auto& [node, fields] : fields_) {
            *node = fields;
        }
    }

    AvlTree* tree_ = nullptr;
    AvlTree header_{};
    Nodes nodes_;
    std::vector<std::pair<AvlNode*, AvlNode>> fields_;
};

TEST_P(AvlCheck, RejectsTheCorruption) {
    GetParam().corrupt(tree_, nodes_);
    EXPECT_EQ(checkTree(tree_), 0) << "the check accepts the corruption";
    restore();
    EXPECT_EQ(checkTree(tree_), 1) << "the tree was not put back";
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, AvlCheck,
    ::testing::Values(
        Corruption{"LeafHeightTooHigh", [](AvlTree*, Nodes& n) { n[1]->subtreeHeight = 2; }},
        Corruption{"LeafHeightZero", [](AvlTree*, Nodes& n) { n[7]->subtreeHeight = 0; }},
        Corruption{"InnerHeightStale", [](AvlTree*, Nodes& n) { n[6]->subtreeHeight = 1; }},
        Corruption{"RootHeightTooHigh", [](AvlTree*, Nodes& n) { n[4]->subtreeHeight = 4; }},
        // Heights and count made to agree, so only the balance gives it away:
        // the root's subtrees are 2 and 0 high.
        Corruption{"RootUnbalanced",
                   [](AvlTree* tree, Nodes& n) {
                       n[4]->rightChild = nullptr;
                       tree->nodeCount = 4;
                   }},
        // 3 becomes 0 and moves below 1, so 2 has subtrees 2 and 0 high,
        // in order, with every height stored right.
        Corruption{"InnerNodeUnbalanced",
                   [](AvlTree*, Nodes& n) {
                       n[2]->rightChild = nullptr;
                       n[1]->leftChild = n[3];
                       n[3]->number = 0;
                       n[1]->subtreeHeight = 2;
                       n[2]->subtreeHeight = 3;
                       n[4]->subtreeHeight = 4;
                   }},
        Corruption{"LeftChildGreater", [](AvlTree*, Nodes& n) { n[1]->number = 3; }},
        Corruption{"GrandchildPastTheRoot", [](AvlTree*, Nodes& n) { n[3]->number = 5; }},
        Corruption{"RightGrandchildBelowTheRoot", [](AvlTree*, Nodes& n) { n[5]->number = 3; }},
        Corruption{"NodeCountOneTooMany", [](AvlTree* tree, Nodes&) { ++tree->nodeCount; }},
        Corruption{"NodeCountOneTooFew", [](AvlTree* tree, Nodes&) { --tree->nodeCount; }},
        Corruption{"NodeCountZero", [](AvlTree* tree, Nodes&) { tree->nodeCount = 0; }},
        Corruption{"RootLost", [](AvlTree* tree, Nodes&) { tree->root = nullptr; }},
        Corruption{"LeafLinksToItself", [](AvlTree*, Nodes& n) { n[7]->rightChild = n[7]; }},
        Corruption{"LeafLinksToTheRoot",
                   [](AvlTree* tree, Nodes& n) { n[7]->rightChild = tree->root; }}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

}  // namespace
