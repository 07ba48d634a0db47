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

// The first invariant found broken, and where: for a viewer that shows a tree
// in the middle of an operation, where checkTree's verdict alone says too
// little.
struct Finding {
    int invariant;             // 0: all four hold; else the number of the first broken one
    const avl::AvlNode* node;  // where it breaks; null when all hold or for (4)
    int stored;                // (2): the height stored there; (3): the balance; (4): nodeCount
    int actual;                // (2): the true height; (4): the nodes reachable
};

// The true height of the subtree; records in *finding the first node, in
// post-order, that breaks (1), (2) or (3), the lower invariant first.
inline int findBroken(const avl::AvlNode* node, Walk* walk, Finding* finding) {
    if (node == nullptr || finding->invariant != 0 || ++walk->visited > walk->limit) {
        return 0;
    }
    int left = findBroken(node->leftChild, walk, finding);
    const bool outOfOrder = walk->previous != nullptr && walk->previous->number > node->number;
    walk->previous = node;
    int right = findBroken(node->rightChild, walk, finding);
    int height = 1 + std::max(left, right);
    if (finding->invariant != 0) {
        return height;
    }
    if (outOfOrder) {
        *finding = {1, node, 0, 0};
    } else if (node->subtreeHeight != height) {
        *finding = {2, node, node->subtreeHeight, height};
    } else if (left - right > 1 || right - left > 1) {
        *finding = {3, node, left - right, 0};
    }
    return height;
}

// Walks at most one node more than nodeCount: the one an insertion has linked
// but not yet counted.
inline Finding firstBroken(const avl::AvlTree* tree) {
    Walk walk{nullptr, 0, tree->nodeCount + 1};
    Finding finding{0, nullptr, 0, 0};
    findBroken(tree->root, &walk, &finding);
    if (finding.invariant == 0 && walk.visited != tree->nodeCount) {
        finding = {4, nullptr, tree->nodeCount, walk.visited};
    }
    return finding;
}

}  // namespace avl_check
