#pragma once
// The invariant check of the AVL tree, for tests: it walks the whole tree and
// returns 1 when every invariant holds, else 0.

#include <algorithm>

#include "avl/avl.h"

namespace avl_check {

// How far an in-order walk has come.
struct Walk {
    const avl::AvlNode* previous;  // the node met last, in order; null at the start
    int visited;                   // nodes met so far
    int limit;                     // the tree's nodeCount; meeting more means a cycle or a miscount
};

// The true height of the subtree, or -1 when an invariant fails inside it:
// numbers out of order, a stored height that is wrong, or subtrees whose
// heights differ by more than one.
inline int checkedHeight(const avl::AvlNode* node, Walk* walk) {
    if (node == nullptr) {
        return 0;
    }
    if (++walk->visited > walk->limit) {
        return -1;
    }
    int left = checkedHeight(node->leftChild, walk);
    if (left < 0 || (walk->previous != nullptr && walk->previous->number > node->number)) {
        return -1;
    }
    walk->previous = node;
    int right = checkedHeight(node->rightChild, walk);
    if (right < 0) {
        return -1;
    }
    int height = 1 + std::max(left, right);
    if (node->subtreeHeight != height || left - right > 1 || right - left > 1) {
        return -1;
    }
    return height;
}

// Non-decreasing numbers in order, right stored heights, balance at every
// node, and exactly nodeCount nodes reachable from the root.
inline int checkTree(const avl::AvlTree* tree) {
    Walk walk{nullptr, 0, tree->nodeCount};
    return checkedHeight(tree->root, &walk) >= 0 && walk.visited == tree->nodeCount;
}

}  // namespace avl_check
