#include "avl/avl.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "common/step_report.h"

namespace avl {

namespace {

// A new leaf holding `number`. Null when it cannot be allocated.
AvlNode* _makeNode(int number) {
    AvlNode* node = new (std::nothrow) AvlNode;
    if (node == nullptr) {
        return nullptr;
    }
    node->number = number;
    node->leftChild = nullptr;
    node->rightChild = nullptr;
    node->subtreeHeight = 1;
    return node;
}

// The height of a subtree; an absent one has height 0.
int getHeight(const AvlNode* node) {
    return node == nullptr ? 0 : node->subtreeHeight;
}

// Restores (2) at `node`, whose children's heights must already be right.
void _updateHeight(AvlNode* node) {
    node->subtreeHeight = 1 + std::max(getHeight(node->leftChild), getHeight(node->rightChild));
}

// Turns the subtree right about `node`, which has a left child L, and returns
// L, its new root. The in-order sequence a L b N c is kept, so (1) holds:
//        N             L
//      L   c   ->    a   N
//     a b               b c
AvlNode* rotateRight(AvlNode* node) {
    steps::report(steps::kAvlRotateRight, node);  // about to turn right
    AvlNode* left = node->leftChild;
    node->leftChild = left->rightChild;
    left->rightChild = node;
    _updateHeight(node);  // first: it is now the lower of the two
    _updateHeight(left);
    return left;
}

// The mirror of rotateRight, about `node`, which has a right child R:
//      N               R
//    a   R     ->    N   c
//       b c         a b
AvlNode* rotateLeft(AvlNode* node) {
    steps::report(steps::kAvlRotateLeft, node);  // about to turn left
    AvlNode* right = node->rightChild;
    node->rightChild = right->leftChild;
    right->leftChild = node;
    _updateHeight(node);
    _updateHeight(right);
    return right;
}

// Restores (3) at `node`, whose height is up to date and whose subtrees obey
// (1) to (3) and differ in height by at most two. Returns the subtree's root;
// the rotations keep (1) and recompute the heights they change, keeping (2).
// The four cases are named by the path from `node` down to its tall grandchild.
//
// When the tall child's two subtrees are equal in height, the double rotation
// is taken. Insertion alone never makes that case (the child that just grew
// has one subtree taller than the other); it is kept as documented.
AvlNode* _rebalance(AvlNode* node) {
    int balance = getHeight(node->leftChild) - getHeight(node->rightChild);
    steps::report(steps::kAvlBalanceRead, node, balance);  // the balance read
    if (balance < -1) {
        AvlNode* right = node->rightChild;
        if (getHeight(right->rightChild) > getHeight(right->leftChild)) {
            // Right-right: the outer grandchild is the tall one, and one left
            // turn lifts it.
            steps::report(steps::kAvlRightRight, node);  // the case chosen
            return rotateLeft(node);
        }
        // Right-left: the inner grandchild M is at least as tall. A left
        // turn alone would only hang it on the other side, so M is first
        // turned up into R's place, then to the top:
        //      N                     M
        //    a    R        ->     N     R
        //       M   d            a b   c d
        //      b c
        steps::report(steps::kAvlRightLeft, node);  // the case chosen
        node->rightChild = rotateRight(right);
        return rotateLeft(node);
    }
    if (balance > 1) {
        AvlNode* left = node->leftChild;
        if (getHeight(left->leftChild) > getHeight(left->rightChild)) {
            // Left-left, the mirror of right-right: one right turn.
            steps::report(steps::kAvlLeftLeft, node);  // the case chosen
            return rotateRight(node);
        }
        // Left-right, the mirror of right-left: a left turn below, then a
        // right turn here.
        steps::report(steps::kAvlLeftRight, node);  // the case chosen
        node->leftChild = rotateLeft(left);
        return rotateRight(node);
    }
    return node;
}

// Hangs `node` in as a leaf of the subtree (an equal number goes right, which
// keeps (1)) and returns the subtree's new root. Every node of the path is
// brought back to (2) and (3) on the way back up, also above one where a
// rotation already restored the height: there the check finds nothing to do.
//
// The child not taken keeps its height, since nothing below it changes. That
// height is read before the descent rather than after it: the read then waits
// for memory alongside the walk down instead of once per level on the way up.
AvlNode* _insert(AvlNode* subtree, AvlNode* node) {
    if (subtree == nullptr) {
        return node;
    }
    if (node->number < subtree->number) {
        int rightHeight = getHeight(subtree->rightChild);
        subtree->leftChild = _insert(subtree->leftChild, node);
        subtree->subtreeHeight = 1 + std::max(subtree->leftChild->subtreeHeight, rightHeight);
    } else {
        int leftHeight = getHeight(subtree->leftChild);
        subtree->rightChild = _insert(subtree->rightChild, node);
        subtree->subtreeHeight = 1 + std::max(leftHeight, subtree->rightChild->subtreeHeight);
    }
    steps::report(steps::kAvlClimbed, subtree, node);  // back up: the tree is whole again here
    return _rebalance(subtree);
}

// The first node holding `number` on the way down, or null.
AvlNode* _retrieve(AvlNode* subtree, int number) {
    AvlNode* node = subtree;
    while (node != nullptr && node->number != number) {
        node = number < node->number ? node->leftChild : node->rightChild;
    }
    return node;
}

// Writes the subtree's numbers in ascending order, each as "%d ".
void _traverse(const AvlNode* subtree) {
    if (subtree == nullptr) {
        return;
    }
    _traverse(subtree->leftChild);
    std::printf("%d ", subtree->number);
    _traverse(subtree->rightChild);
}

// Writes the subtree sideways, its root after `depth` tabs: the greater
// numbers above, the smaller below.
void _infix_print(const AvlNode* subtree, int depth) {
    if (subtree == nullptr) {
        return;
    }
    _infix_print(subtree->rightChild, depth + 1);
    for (int tab = 0; tab < depth; ++tab) {
        std::putchar('\t');
    }
    std::printf("%d\n", subtree->number);
    _infix_print(subtree->leftChild, depth + 1);
}

// Releases every node of the subtree, children before their parent.
void _destroy(AvlNode* subtree) {
    if (subtree == nullptr) {
        return;
    }
    _destroy(subtree->leftChild);
    _destroy(subtree->rightChild);
    delete subtree;
}

}  // namespace

AvlTree* AVL_Create() {
    AvlTree* tree = new (std::nothrow) AvlTree;
    if (tree == nullptr) {
        return nullptr;
    }
    tree->root = nullptr;
    tree->nodeCount = 0;
    steps::report(steps::kAvlCreated, tree);  // made, empty
    return tree;
}

int AVL_Insert(AvlTree* tree, int number) {
    AvlNode* node = _makeNode(number);
    if (node == nullptr) {
        return 0;
    }
    tree->root = _insert(tree->root, node);
    ++tree->nodeCount;  // (4)
    return 1;
}

AvlNode* AVL_Retrieve(const AvlTree* tree, int number) {
    return _retrieve(tree->root, number);
}

void AVL_Traverse(const AvlTree* tree) {
    _traverse(tree->root);
}

void printTree(const AvlTree* tree) {
    _infix_print(tree->root, 0);
}

AvlTree* AVL_Destroy(AvlTree* tree) {
    if (tree != nullptr) {
        steps::report(steps::kAvlDestroyed, tree);  // about to be released
        _destroy(tree->root);
        delete tree;
    }
    return nullptr;
}

}  // namespace avl
