// The AVL tree under a fuzzed sequence of insertions, lookups and prints,
// checked against a std::multiset after every step: order, stored heights,
// balance and nodeCount by the tree's checker, the numbers by an in-order
// walk. An insertion may run with its allocation failing; it must then
// leave the tree as it was, shape included.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "avl/tests/avl_kit.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"

using avl::AvlNode;
using avl::AvlTree;
using fuzz_check::check;

namespace {

void checkSameAsModel(const AvlTree* tree, const std::multiset<int>& model) {
    check(avl_check::checkTree(tree) == 1, "the tree invariant holds");
    check(tree->nodeCount == static_cast<int>(model.size()), "nodeCount is the model's size");
    check(testsupport::inOrder(tree->root) == std::vector<int>(model.begin(), model.end()),
          "the tree holds the model's numbers");
}

// One insertion, with its allocation failing when the operation byte's high
// bit is set; a failed one leaves the tree exactly as it was.
void insertStep(AvlTree* tree, std::multiset<int>* model, std::uint8_t op, int number) {
    const std::string before = avl_kit::shape(tree);
    testsupport::failNthAllocation((op & 0x80) ? 1 : 0);
    int stored = avl::AVL_Insert(tree, number);
    int failed = testsupport::allocationFailed();
    testsupport::stopFailingAllocations();
    check(stored == (failed ? 0 : 1), "AVL_Insert fails only without memory");
    if (stored) {
        model->insert(number);
    } else {
        check(avl_kit::shape(tree) == before, "a failed insertion changes nothing");
    }
}

void lookupStep(const AvlTree* tree, const std::multiset<int>& model, int number) {
    const AvlNode* found = avl::AVL_Retrieve(tree, number);
    check(model.contains(number) ? found != nullptr && found->number == number : found == nullptr,
          "AVL_Retrieve finds a node holding the number, or null");
}

void printStep(const AvlTree* tree, const std::multiset<int>& model) {
    check(avl_kit::traversed(tree) == avl_kit::listed(model),
          "AVL_Traverse writes the numbers in order");
    std::vector<int> drawn;
    check(testsupport::pictureNumbers(avl_kit::printed(tree), &drawn) == 1,
          "each line of the picture is tabs and a number");
    check(drawn == std::vector<int>(model.rbegin(), model.rend()),
          "printTree draws every number, the greatest on top");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    AvlTree* tree = avl::AVL_Create();
    check(tree != nullptr && tree->root == nullptr && tree->nodeCount == 0,
          "AVL_Create makes an empty tree");
    std::multiset<int> model;

    while (input.remaining_bytes() > 0) {
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        const int number =
            (op & 0x40) ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(-6, 6);
        switch (op % 4) {
            case 0:
            case 1:
                insertStep(tree, &model, op, number);
                break;
            case 2:
                lookupStep(tree, model, number);
                break;
            default:
                printStep(tree, model);
                break;
        }
        checkSameAsModel(tree, model);
    }
    check(avl::AVL_Destroy(tree) == nullptr, "AVL_Destroy returns null");
    return 0;
}
