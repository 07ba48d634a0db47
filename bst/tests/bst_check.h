#pragma once
// Invariant checks for the binary search tree, for tests and fuzz targets:
// each walks the whole tree and returns 1 when every invariant holds, else 0.

#include <climits>
#include <set>
#include <vector>

#include "bst/bst.h"

namespace bst_check {

// The first node found out of the bounds its ancestors set (breaking (1)
// order), or reached a second time (breaking (2) links); null when every
// invariant holds. For a viewer that says where a tree is broken.
inline const bst::BstNode* firstBroken(const bst::BstTree* tree) {
    struct Pending {
        const bst::BstNode* node;
        long long low;
        long long high;
    };
    std::set<const bst::BstNode*> seen;
    std::vector<Pending> pending = {{tree->root, INT_MIN, static_cast<long long>(INT_MAX) + 1}};
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
        if (next.node == nullptr) {
            continue;
        }
        if (!seen.insert(next.node).second ||                                  // (2)
            next.node->number < next.low || next.node->number >= next.high) {  // (1)
            return next.node;
        }
        pending.push_back({next.node->leftChild, next.low, next.node->number});
        pending.push_back({next.node->rightChild, next.node->number, next.high});
    }
    return nullptr;
}

// Every node is reached by exactly one link (no cycle, no shared node), and
// lies within the bounds its ancestors set: below a node through `leftChild`
// every number is less than the node's, through `rightChild` greater or
// equal.
inline int checkTree(const bst::BstTree* tree) {
    return firstBroken(tree) == nullptr;
}

}  // namespace bst_check
