// The AVL tree under a fuzzed mix of insertions and deletions, checked
// against a std::multiset after every step: order, stored heights, balance
// and nodeCount by the tree's checker, the numbers by an in-order walk. Every
// deletion runs with all allocation failing, since it must need none; it
// answers 1 exactly when the model holds the number.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/tree_text.h"

using avl::AvlTree;
using fuzz_check::check;

namespace {

void deleteStep(AvlTree* tree, std::multiset<int>* model, int number) {
    testsupport::failNthAllocation(1, testsupport::FailureMode::NthAndLater);
    int deleted = avl::AVL_Delete(tree, number);
    long attempted = testsupport::allocationsAttempted();
    testsupport::stopFailingAllocations();
    check(attempted == 0, "AVL_Delete allocates nothing");
    auto found = model->find(number);
    check(deleted == (found == model->end() ? 0 : 1),
          "AVL_Delete answers 1 when the number is held");
    if (found != model->end()) {
        model->erase(found);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    AvlTree* tree = avl::AVL_Create();
    check(tree != nullptr, "AVL_Create makes a tree");
    std::multiset<int> model;

    while (input.remaining_bytes() > 0) {
        // The low bit chooses the operation; a few small numbers make
        // duplicates and hits, a whole int now and then the ends of the range.
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        const int number =
            (op & 0x80) ? input.ConsumeIntegral<int>() : static_cast<int>((op >> 1) & 0x3f) - 32;
        if (op & 1) {
            deleteStep(tree, &model, number);
        } else {
            check(avl::AVL_Insert(tree, number) == 1, "AVL_Insert stores the number");
            model.insert(number);
        }
        check(avl_check::checkTree(tree) == 1, "the tree invariant holds");
        check(tree->nodeCount == static_cast<int>(model.size()), "nodeCount is the model's size");
        check(testsupport::inOrder(tree->root) == std::vector<int>(model.begin(), model.end()),
              "the tree holds the model's numbers");
    }
    check(avl::AVL_Destroy(tree) == nullptr, "AVL_Destroy returns null");
    return 0;
}
