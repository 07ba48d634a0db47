#pragma once
// The invariant check of the AVL tree, for tests and the page: it walks the
// whole tree and returns 1 when every invariant holds, else 0, or names the
// first one broken and where.

#include <algorithm>

#include "avl/avl.h"

namespace avl_check {

// How far an in-order walk has come.
struct Walk {
    const avl::AvlNode* previous;  // the node met last, in order; null at the start
    int visited;                   // nodes met so far
    int limit;                     // the most nodes to meet; past it, a cycle or a miscount
};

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

// Every invariant of the header: (1) non-decreasing numbers in order, (2)
// right stored heights, (3) balance at every node, and (4) exactly nodeCount
// nodes reachable from the root.
inline int checkTree(const avl::AvlTree* tree) {
    return firstBroken(tree).invariant == 0;
}

}  // namespace avl_check
