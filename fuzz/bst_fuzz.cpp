// The binary search tree under a fuzzed sequence of insertions, deletions,
// lookups and prints, checked against a std::multiset after every step. An
// insertion may run with its allocation failing; it must then leave the tree
// as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "bst/tests/bst_kit.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"

using bst::BstNode;
using bst::BstTree;
using fuzz_check::check;

namespace {

// The tree's own checker runs before the walk, so a broken invariant is reported as such. Both
// sides of the comparison are in ascending order with duplicates kept, so it settles the count
// too: after 5, 3 and 3 are inserted, both must be {3, 3, 5}.
void checkSameAsModel(const BstTree* tree, const std::multiset<int>& model) {
    check(bst_check::checkTree(tree) == 1, "the tree invariant holds");
    check(testsupport::inOrder(tree->root) == std::vector<int>(model.begin(), model.end()),
          "the tree holds the model's numbers");
}

// One insertion, with its allocation failing when the operation byte's high
// bit is set; a failed one leaves the tree exactly as it was.
void insertStep(BstTree* tree, std::multiset<int>* model, std::uint8_t op, int number) {
    const bool failing = (op & 0x80) != 0;
    // The shape is taken before the failure is armed, so that building the string cannot use up
    // the failing allocation. It stays empty when no failure is asked for, since a refused
    // insertion would then stop the run at the check on the result, before the shapes are
    // compared.
    const std::string before = failing ? bst_kit::shape(tree) : "";
    testsupport::failNthAllocation(failing ? 1 : 0);
    int stored = bst::BST_Insert(tree, number);
    // The expected result follows from whether an allocation really failed, not from the bit that
    // asked for it. Failing must stop before the model is updated, because the multiset allocates
    // a node of its own.
    int failed = testsupport::allocationFailed();
    testsupport::stopFailingAllocations();
    check(stored == (failed ? 0 : 1), "BST_Insert fails only without memory");
    if (stored) {
        model->insert(number);
    } else {
        check(bst_kit::shape(tree) == before, "a failed insertion changes nothing");
    }
}

// The number is looked up in the model once, before the deletion, and the iterator gives both the
// expected answer and the element to erase. Erasing by iterator removes one copy, where erasing by
// value would remove all: with 4 and 4 held, deleting 4 must leave one 4 on both sides.
void deleteStep(BstTree* tree, std::multiset<int>* model, int number) {
    auto at = model->find(number);
    check(bst::BST_Delete(tree, number) == (at != model->end() ? 1 : 0), "BST_Delete");
    if (at != model->end()) {
        model->erase(at);
    }
}

void lookupStep(const BstTree* tree, const std::multiset<int>& model, int number) {
    const BstNode* found = bst::BST_Retrieve(tree, number);
    check(model.contains(number) ? found != nullptr && found->number == number : found == nullptr,
          "BST_Retrieve finds a node holding the number, or null");
    const BstNode* smallest = bst::BST_SmallestNode(tree);
    const BstNode* largest = bst::BST_LargestNode(tree);
    // The model is dereferenced only when it holds something; an empty tree must give null for
    // both ends. For {-2, 0, 6} the nodes must hold -2 and 6.
    check(model.empty()
              ? smallest == nullptr && largest == nullptr
              : smallest != nullptr && largest != nullptr && smallest->number == *model.begin() &&
                    largest->number == *model.rbegin(),
          "the smallest and the largest node");
}

void printStep(BstTree* tree, const std::multiset<int>& model) {
    check(bst_kit::traversed(tree) == bst_kit::listed(model),
          "BST_Traverse writes the numbers in order");
    std::vector<int> drawn;
    check(testsupport::pictureNumbers(bst_kit::printed(tree), &drawn) == 1,
          "each line of the picture is tabs and a number");
    // The picture is read from top to bottom, so the model is walked backwards: {1, 2, 3} must be
    // drawn as 3, 2, 1.
    check(drawn == std::vector<int>(model.rbegin(), model.rend()),
          "printTree draws every number, the greatest on top");
}

}  // namespace

// Tree and model take the same step and are compared after it, so a failure points at the last
// operation. If the operation byte was the last one, the provider still gives a number, 0 for a
// whole int or -6 for the small range, and the step runs to its end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    BstTree* tree = bst::BST_Create();
    check(tree != nullptr && tree->root == nullptr, "BST_Create makes an empty tree");
    std::multiset<int> model;

    while (input.remaining_bytes() > 0) {
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        const int number =
            (op & 0x40) ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(-6, 6);
        // One byte makes several choices: for 0xC8 (200) the remainder is 0, an insertion, bit
        // 0x40 asks for a whole int and bit 0x80 for a failing allocation. Two remainders insert
        // and one deletes, which lets the tree grow.
        switch (op % 5) {
            case 0:
            case 1:
                insertStep(tree, &model, op, number);
                break;
            case 2:
                deleteStep(tree, &model, number);
                break;
            case 3:
                lookupStep(tree, model, number);
                break;
            default:
                printStep(tree, model);
                break;
        }
        checkSameAsModel(tree, model);
    }
    check(bst::BST_Destroy(tree) == nullptr, "BST_Destroy returns null");
    return 0;
}
