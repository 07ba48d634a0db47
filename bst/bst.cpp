#include "bst/bst.h"

#include <cstdio>
#include <new>

#include "common/step_report.h"

namespace bst {

namespace {

// A new leaf holding `number`, or null when it cannot be allocated.
BstNode* _makeNode(int number) {
    BstNode* node = new (std::nothrow) BstNode;
    if (node == nullptr) {
        return nullptr;
    }
    node->number = number;
    node->leftChild = nullptr;
    node->rightChild = nullptr;
    return node;
}

// `node` has two children. It takes the number of its in-order successor, the
// leftmost node of its right subtree, and that successor is unlinked and
// freed. The successor holds the smallest number of the right subtree, so (1)
// holds with that number in the node's place; it has no left child, so its right
// subtree takes its place on the link that led to it, which keeps (2).
void _replaceBySuccessor(BstNode* node) {
    BstNode** link = &node->rightChild;
    while ((*link)->leftChild != nullptr) {
        steps::report(steps::kBstSuccessorWalked, *link);  // a smaller number on its left
        link = &(*link)->leftChild;
    }
    BstNode* successor = *link;
    steps::report(steps::kBstSuccessorFound, successor);  // the successor found
    node->number = successor->number;
    steps::report(steps::kBstSuccessorMoved, node);  // its number moved up
    *link = successor->rightChild;
    delete successor;
}

// In-order print in constant extra memory: the threaded in-order walk. With
// no parent links there is no way back up out of a left subtree, so the walk
// makes one. Before it enters the left subtree of N, it finds N's in-order
// predecessor P, the rightmost node of that subtree, whose right link is
// empty, and points that link back at N: a thread. Coming to N again along
// the thread means the left subtree is done; the thread is cleared, N is
// printed, and the walk goes on into N's right subtree.
//
//          N                    N <-----+
//         / \                  / \      |
//        L   R      ->        L   R     |  thread: P's right link, empty
//       / \                  / \        |  before and after, leads back
//      a   P                a   P ------+  to N while L's subtree is walked
//
// Invariant at the top of the loop: there is one thread for each node whose
// left subtree the walk has entered and whose own number is not yet printed,
// and every other link is as the tree had it. So when the walk runs off the
// last node, every link is back, and (2), which each thread breaks, holds
// again. The right edge of each left subtree is walked twice, to set its
// thread and to clear it, so the walk takes time in proportion to the number
// of nodes.
void _traverse(BstNode* root) {
    BstNode* node = root;
    while (node != nullptr) {
        if (node->leftChild == nullptr) {
            std::printf("%d ", node->number);
            node = node->rightChild;  // the right child, or a thread up
            continue;
        }
        BstNode* predecessor = node->leftChild;
        while (predecessor->rightChild != nullptr && predecessor->rightChild != node) {
            predecessor = predecessor->rightChild;
        }
        if (predecessor->rightChild == nullptr) {
            predecessor->rightChild = node;  // set the thread, enter the left subtree
            node = node->leftChild;
        } else {
            predecessor->rightChild = nullptr;  // back along the thread: clear it
            std::printf("%d ", node->number);
            node = node->rightChild;
        }
    }
}

// The picture of the subtree, its root line indented by `depth` tabs.
void _infix_print(const BstNode* root, int depth) {
    if (root == nullptr) {
        return;
    }
    _infix_print(root->rightChild, depth + 1);
    for (int level = 0; level < depth; ++level) {
        std::putchar('\t');
    }
    std::printf("%d\n", root->number);
    _infix_print(root->leftChild, depth + 1);
}

// Frees the subtree in constant extra memory, by flattening it with right
// rotations. While the top node T has a left child L, a right rotation lifts
// L to the top:
//
//          T            L
//         / \          / \      a, b and c are subtrees; the in-order
//        L   c   ->   a   T     sequence a L b T c stays the same, and
//       / \              / \    T joins the chain of right links that
//      a   b            b   c   runs down from the top
//
// A top without a left child is freed and its right child becomes the top.
// Invariant: the nodes not yet freed are exactly those of the subtree under
// `top`. A node on that chain stays on it until it is freed, so each node is
// lifted at most once and there are fewer rotations than nodes.
void _destroy(BstNode* root) {
    BstNode* top = root;
    while (top != nullptr) {
        BstNode* left = top->leftChild;
        if (left != nullptr) {
            top->leftChild = left->rightChild;
            left->rightChild = top;
            top = left;
        } else {
            BstNode* right = top->rightChild;
            delete top;
            top = right;
        }
    }
}

}  // namespace

void _insert(BstNode* root, BstNode* node) {
    BstNode* current = root;
    // `link` is the side that (1) sends the number to, a duplicate going
    // right; the node fills the first empty one, a new leaf, keeping (2).
    while (current != nullptr) {
        BstNode** link = nullptr;
        if (node->number < current->number) {
            steps::report(steps::kBstWentLeft, current, node->number);  // less: left
            link = &current->leftChild;
        } else {
            steps::report(steps::kBstWentRight, current, node->number);  // not less: right
            link = &current->rightChild;
        }
        if (*link == nullptr) {
            *link = node;
            return;
        }
        current = *link;
    }
}

BstNode* _delete(BstNode* root, int number, int* found) {
    // `link` is the link that leads to the node being looked at: `root`
    // itself, then a child link, so the node is unlinked in one store
    // whichever side of its parent it hangs on.
    BstNode** link = &root;
    while (*link != nullptr && number != (*link)->number) {
        if (number < (*link)->number) {
            steps::report(steps::kBstWentLeft, *link, number);  // less: left
            link = &(*link)->leftChild;
        } else {
            steps::report(steps::kBstWentRight, *link, number);  // greater: right
            link = &(*link)->rightChild;
        }
    }
    BstNode* current = *link;
    if (current == nullptr) {
        *found = 0;
        return root;
    }
    steps::report(steps::kBstFound, current, number);  // the node to delete
    *found = 1;
    if (current->leftChild != nullptr && current->rightChild != nullptr) {
        _replaceBySuccessor(current);
        return root;
    }
    // At most one child: it, or an empty subtree, takes the node's place; its
    // numbers stood on the same side of every ancestor, so (1) holds.
    *link = current->leftChild == nullptr ? current->rightChild : current->leftChild;
    delete current;
    return root;
}

BstNode* _retrieve(BstNode* root, int number) {
    BstNode* node = root;
    while (node != nullptr && number != node->number) {
        if (number < node->number) {
            steps::report(steps::kBstWentLeft, node, number);  // less: left
            node = node->leftChild;
        } else {
            steps::report(steps::kBstWentRight, node, number);  // greater: right
            node = node->rightChild;
        }
    }
    if (node == nullptr) {
        return nullptr;  // not there
    }
    steps::report(steps::kBstFound, node, number);  // the search stops here
    return node;
}

BstTree* BST_Create() {
    BstTree* tree = new (std::nothrow) BstTree;
    if (tree == nullptr) {
        return nullptr;
    }
    tree->root = nullptr;
    steps::report(steps::kBstCreated, tree);  // made, empty
    return tree;
}

int BST_Insert(BstTree* tree, int number) {
    BstNode* node = _makeNode(number);
    if (node == nullptr) {
        return 0;
    }
    if (tree->root == nullptr) {
        tree->root = node;
    } else {
        _insert(tree->root, node);
    }
    return 1;
}

int BST_Delete(BstTree* tree, int number) {
    int found;
    tree->root = _delete(tree->root, number, &found);
    return found;
}

BstNode* BST_Retrieve(const BstTree* tree, int number) {
    return _retrieve(tree->root, number);
}

BstNode* BST_SmallestNode(const BstTree* tree) {
    BstNode* node = tree->root;
    while (node != nullptr && node->leftChild != nullptr) {
        node = node->leftChild;
    }
    return node;
}

BstNode* BST_LargestNode(const BstTree* tree) {
    BstNode* node = tree->root;
    while (node != nullptr && node->rightChild != nullptr) {
        node = node->rightChild;
    }
    return node;
}

void BST_Traverse(BstTree* tree) {
    _traverse(tree->root);
}

void printTree(const BstTree* tree) {
    _infix_print(tree->root, 0);
}

BstTree* BST_Destroy(BstTree* tree) {
    if (tree != nullptr) {
        steps::report(steps::kBstDestroyed, tree);  // about to be released
        _destroy(tree->root);
        delete tree;
    }
    return nullptr;
}

}  // namespace bst
