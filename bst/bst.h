#pragma once
// An unbalanced binary search tree of signed 32-bit integers, duplicates
// allowed. Nothing rebalances it: its height can reach its number of nodes.
// The caller owns the BstTree; the tree owns its nodes. After every completed
// operation:
//   (1) order: for every node, the numbers under `leftChild` are less than its
//              number and those under `rightChild` greater or equal, so a
//              duplicate goes right and a search meets the uppermost copy
//              first;
//   (2) links: every node is reached from root by exactly one link, so there
//              is no cycle and no node shared by two parents.
// Results: 1 done, 0 not (no memory, no such number); lookups a node or null; BST_Destroy null.

namespace bst {

struct BstNode {
    int number;           // the stored value
    BstNode* leftChild;   // the numbers less than `number`; null if none
    BstNode* rightChild;  // the numbers greater than or equal to `number`; null if none
};

struct BstTree {
    BstNode* root;  // the topmost node; null when the tree is empty
};

// Operations on a whole tree. All but BST_Destroy need a valid tree.

// A new empty tree. Null when the header cannot be allocated.
BstTree* BST_Create();

// 1: a new leaf holding `number` is linked in (a duplicate goes into the
// right subtree of its equal). 0: no node could be allocated; the tree is
// unchanged.
int BST_Insert(BstTree* tree, int number);

// 1: one copy of `number` is gone and one node freed: the node holding it,
// or, when that node has two children, its in-order successor, whose number
// moves into it. Other copies stay. 0: no node holds `number`; the tree is
// unchanged.
int BST_Delete(BstTree* tree, int number);

// The uppermost node holding `number`, still the tree's: read it, never free
// it; a later deletion may free it or change its number. Null when no node
// holds it. Cannot fail.
BstNode* BST_Retrieve(const BstTree* tree, int number);

// The node holding the smallest number (the leftmost), still the tree's.
// Null when the tree is empty. Cannot fail.
BstNode* BST_SmallestNode(const BstTree* tree);

// The node holding the largest number (the rightmost), still the tree's.
// Null when the tree is empty. Cannot fail.
BstNode* BST_LargestNode(const BstTree* tree);

// Writes every number with "%d " to standard output in ascending order,
// equal ones side by side; no newline, and nothing for an empty tree. Needs
// no memory at any depth, because the walk writes to the tree: it borrows
// empty right links as threads back up and empties each again before it
// returns. So the tree is not const here, and nothing else may read it during
// the walk. Cannot fail.
void BST_Traverse(BstTree* tree);

// Writes the sideways picture to standard output: the right subtree, then the
// node's number with "%d\n" after one tab per level below the root, then the
// left subtree. Nothing for an empty tree. Recurses once per level, so its
// stack grows with the tree's height. Cannot fail.
void printTree(const BstTree* tree);

// Frees every node and then the header, at any depth without recursion.
// Accepts null. Returns null.
BstTree* BST_Destroy(BstTree* tree);

// Operations on a subtree, given by its root node.

// Links `node` (its links null) in as a leaf below `root`. Given a null root
// it links nothing and the node stays the caller's. Cannot fail.
void _insert(BstNode* root, BstNode* node);

// Removes one node holding `number` from the subtree and frees it; sets
// *found to 1. When no node holds it, sets *found to 0 and changes nothing.
// Returns the subtree's root afterwards, which differs from `root` only when
// the root node itself was removed. `root` may be null.
BstNode* _delete(BstNode* root, int number, int* found);

// The uppermost node of the subtree holding `number`, or null. `root` may be
// null. Cannot fail.
BstNode* _retrieve(BstNode* root, int number);

}  // namespace bst
