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
// When the tall child's two subtrees are equal in height there is no tall
// grandchild: one turn, as in the outer case, balances the subtree. Insertion
// never makes that case (the child that just grew has one subtree taller than
// the other); a deletion from the other side does.
AvlNode* _rebalance(AvlNode* node) {
    int balance = getHeight(node->leftChild) - getHeight(node->rightChild);
    steps::report(steps::kAvlBalanceRead, node, balance);  // the balance read
    if (balance < -1) {
        AvlNode* right = node->rightChild;
        int rightLean = getHeight(right->leftChild) - getHeight(right->rightChild);
        if (rightLean < 0) {
            // Right-right: the outer grandchild is the tall one, and one left
            // turn lifts it.
            steps::report(steps::kAvlRightRight, node);  // the case chosen
            return rotateLeft(node);
        }
        if (rightLean == 0) {
            // R's subtrees b and d are equally tall, each one level taller
            // than a. One left turn hangs b below N beside a: N then leans
            // right by one and stands one level above d, R leans left by
            // one, and the subtree keeps its height:
            //      N                  R
            //    a    R      ->     N    d
            //       b   d          a b
            steps::report(steps::kAvlRightEven, node);  // the case chosen
            return rotateLeft(node);
        }
        // Right-left: the inner grandchild M is the taller. A left turn alone
        // would only hang it on the other side, so M is first turned up into
        // R's place, then to the top:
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
        int leftLean = getHeight(left->leftChild) - getHeight(left->rightChild);
        if (leftLean > 0) {
            // Left-left, the mirror of right-right: one right turn.
            steps::report(steps::kAvlLeftLeft, node);  // the case chosen
            return rotateRight(node);
        }
        if (leftLean == 0) {
            // The mirror of the even right case: one right turn.
            steps::report(steps::kAvlLeftEven, node);  // the case chosen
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
        steps::report(steps::kAvlWentLeft, subtree, node->number);  // less: left
        int rightHeight = getHeight(subtree->rightChild);
        subtree->leftChild = _insert(subtree->leftChild, node);
        subtree->subtreeHeight = 1 + std::max(subtree->leftChild->subtreeHeight, rightHeight);
    } else {
        steps::report(steps::kAvlWentRight, subtree, node->number);  // not less: right
        int leftHeight = getHeight(subtree->leftChild);
        subtree->rightChild = _insert(subtree->rightChild, node);
        subtree->subtreeHeight = 1 + std::max(leftHeight, subtree->rightChild->subtreeHeight);
    }
    steps::report(steps::kAvlClimbed, subtree, node);  // back up: the tree is whole again here
    return _rebalance(subtree);
}

// Brings `subtree`, one of whose children has just lost a node below it, back
// to (2) and (3), and returns its root. `removed` is the node taken out.
AvlNode* _climbAfterRemoval(AvlNode* subtree, const AvlNode* removed) {
    _updateHeight(subtree);
    steps::report(steps::kAvlRemovalClimbed, subtree, removed);  // back up: its child relinked
    return _rebalance(subtree);
}

// Unlinks the leftmost node of the subtree, which has no left child, into
// *smallest: its right subtree takes its place. Returns the subtree's new
// root, every node of the path rebalanced on the way back up.
AvlNode* _unlinkSmallest(AvlNode* subtree, AvlNode** smallest) {
    if (subtree->leftChild == nullptr) {
        *smallest = subtree;
        return subtree->rightChild;
    }
    subtree->leftChild = _unlinkSmallest(subtree->leftChild, smallest);
    return _climbAfterRemoval(subtree, *smallest);
}

// `node` has two children. It takes the number of its in-order successor, the
// leftmost node of its right subtree, and that successor's node is unlinked
// into *removed. The successor holds the smallest number of the right subtree,
// so (1) holds with that number in the node's place. Returns the right
// subtree's new root.
AvlNode* _replaceBySuccessor(AvlNode* node, AvlNode** removed) {
    AvlNode* successor = node->rightChild;
    while (successor->leftChild != nullptr) {
        steps::report(steps::kAvlSuccessorWalked, successor);  // a smaller number on its left
        successor = successor->leftChild;
    }
    steps::report(steps::kAvlSuccessorFound, successor);  // the successor found
    node->number = successor->number;
    steps::report(steps::kAvlSuccessorMoved, node);  // its number moved up
    return _unlinkSmallest(node->rightChild, removed);
}

// Takes out of the subtree the first node holding `number` on the way down
// (or, when it has two children, its successor's node) and sets *removed to
// that node, unlinked and not yet released; leaves *removed null and the
// subtree untouched when no node holds it. Returns the subtree's new root.
// Only the nodes on the path to the removed one can lose height or balance,
// and each is brought back to (2) and (3) on the way up.
AvlNode* _remove(AvlNode* subtree, int number, AvlNode** removed) {
    if (subtree == nullptr) {
        return nullptr;
    }
    if (number < subtree->number) {
        steps::report(steps::kAvlWentLeft, subtree, number);  // less: left
        subtree->leftChild = _remove(subtree->leftChild, number, removed);
    } else if (number > subtree->number) {
        steps::report(steps::kAvlWentRight, subtree, number);  // greater: right
        subtree->rightChild = _remove(subtree->rightChild, number, removed);
    } else if (subtree->leftChild != nullptr && subtree->rightChild != nullptr) {
        steps::report(steps::kAvlFound, subtree, number);  // the node to delete
        subtree->rightChild = _replaceBySuccessor(subtree, removed);
    } else {
        // At most one child: it, or an empty subtree, takes the node's place.
        // By (3) a lone child is a leaf, and its number stood on the same side
        // of every ancestor, so (1) holds.
        steps::report(steps::kAvlFound, subtree, number);  // the node to delete
        *removed = subtree;
        return subtree->leftChild == nullptr ? subtree->rightChild : subtree->leftChild;
    }
    if (*removed == nullptr) {
        return subtree;  // not found: nothing below changed
    }
    return _climbAfterRemoval(subtree, *removed);
}

// The first node holding `number` on the way down, or null.
AvlNode* _retrieve(AvlNode* subtree, int number) {
    AvlNode* node = subtree;
    while (node != nullptr && node->number != number) {
        if (number < node->number) {
            steps::report(steps::kAvlWentLeft, node, number);  // less: left
            node = node->leftChild;
        } else {
            steps::report(steps::kAvlWentRight, node, number);  // greater: right
            node = node->rightChild;
        }
    }
    if (node == nullptr) {
        return nullptr;  // not there
    }
    steps::report(steps::kAvlFound, node, number);  // the search stops here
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

int AVL_Delete(AvlTree* tree, int number) {
    AvlNode* removed = nullptr;
    tree->root = _remove(tree->root, number, &removed);
    if (removed == nullptr) {
        return 0;
    }
    --tree->nodeCount;  // (4)
    delete removed;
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
