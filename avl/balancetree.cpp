// balancetree: fills an AVL tree with random numbers and shows it: its
// numbers in ascending order, its shape sideways, its height and its size.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "avl/avl.h"
#include "common/run_status.h"

using avl::AvlTree;
using run_status::RunStatus;

namespace {

constexpr int kDraws = 20;    // numbers drawn and inserted
constexpr int kLargest = 60;  // the draws run from 1 to this

// Fills the tree with the draws, then shows it. A number whose node cannot
// be had stays on the first line but is missing from everything after it.
void fillAndShow(AvlTree* tree, RunStatus* run) {
    std::fputs("Inserting: ", stdout);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int draw = 0; draw < kDraws; ++draw) {
        int number = std::rand() % kLargest + 1;
        std::printf("%d ", number);
        if (!avl::AVL_Insert(tree, number)) {
            run_status::reportOutOfMemory(run);
        }
    }
    std::fputs("\n", stdout);

    std::fputs("Inorder traversal: ", stdout);
    avl::AVL_Traverse(tree);
    std::fputs("\n", stdout);

    std::fputs("Tree representation:\n", stdout);
    avl::printTree(tree);

    // An empty tree has the height of an absent subtree.
    std::printf("Height of tree: %d\n", tree->root != nullptr ? tree->root->subtreeHeight : 0);
    std::printf("# of nodes: %d\n", tree->nodeCount);
}

}  // namespace

int main() {
    RunStatus run;
    run_status::startRun(&run, "balancetree");

    // What the run holds is released in one place below; the tree may be
    // null.
    AvlTree* tree = avl::AVL_Create();
    int status = run_status::kExitOk;
    if (tree == nullptr) {
        std::fputs("Cannot create tree\n", stdout);
        status = run_status::kExitNoMemory;
    } else {
        fillAndShow(tree, &run);
    }

    avl::AVL_Destroy(tree);
    return run_status::finishRun(&run, status);
}
