// Every allocation failing in turn: in the tree, where a failed insertion
// must leave it exactly as it was, and in a whole prunetree run with a
// deletion sequence, its clock fixed so that every run draws the same
// numbers.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "testsupport/fault_sweep.h"

using bst::BstNode;
using testsupport::ProgramRun;

namespace {

// The tree's shape and numbers, in pre-order with a dot for each absent
// child: equal exactly when two trees are the same.
void describe(const BstNode* node, std::string* out) {
    if (node == nullptr) {
        *out += ".";
        return;
    }
    *out += '(';
    *out += std::to_string(node->number);
    describe(node->leftChild, out);
    describe(node->rightChild, out);
    *out += ")";
}

std::string shape(const bst::BstTree* tree) {
    std::string out;
    describe(tree->root, &out);
    return out;
}

// The root, a leaf on each side, deeper leaves, and a duplicate.
TEST(BstUnderFaults, FailedInsertionLeavesTheTreeAsItWas) {
    bst::BstTree* tree = bst::BST_Create();
    ASSERT_NE(tree, nullptr);
    for (int number : {50, 30, 70, 60, 20, 50, 80}) {
        const std::string before = shape(tree);
        long points = testsupport::sweepAllocations([&] { bst::BST_Insert(tree, number); },
                                                    [&] {
                                                        ASSERT_EQ(bst_check::checkTree(tree), 1);
                                                        ASSERT_EQ(shape(tree), before) << number;
                                                    });
        EXPECT_EQ(points, 1) << "one node per insertion";
    }
    EXPECT_EQ(shape(tree), "(50(30(20..).)(70(60(50..).)(80..)))");
    bst::BST_Destroy(tree);
}

// The numbers of the run's first line, "Inserting: " and the numbers drawn.
std::vector<int> drawnNumbers(const std::string& out) {
    std::istringstream line(out.substr(0, out.find('\n')));
    std::string label;
    line >> label;
    std::vector<int> numbers;
    for (int number; line >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

// Deletes the first number drawn (the root), the last one, a middle one, all
// the others, then numbers no node holds (one long enough to make the
// reading buffer grow), and stops at a word.
TEST(PrunetreeUnderFaults, SweepOfADeletionSequence) {
    ProgramRun run;
    run.program = "prunetree";
    run.timeIs = 1800000000;
    std::vector<int> drawn = drawnNumbers(testsupport::runProgram(run).out);
    ASSERT_EQ(drawn.size(), 19u);
    std::string session = std::to_string(drawn[0]) + "\n" + std::to_string(drawn[18]) + " " +
                          std::to_string(drawn[9]) + "\n";
    for (int i = 1; i < 18; ++i) {
        session += i != 9 ? std::to_string(drawn[i]) + "\n" : "";
    }
    run.input = session + "0\n101 -5\n" + std::string(3000, '9') + "\nstop\n";
    long points = testsupport::sweepProgram(run, {{"Cannot create tree\n", "", 100}});
    EXPECT_GT(points, 19);
    RecordProperty("allocation_points", static_cast<int>(points));
}

}  // namespace
