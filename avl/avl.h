#pragma once
// A height-balanced (AVL) binary search tree of integers, duplicates allowed.
// Each insertion and deletion rebalances on its way back up by single and
// double rotations, so insertion, deletion and lookup walk O(log n) levels. The tree owns
// its nodes. After every completed operation:
//   (1) order:   in-order the numbers never decrease; a node's left subtree
//                holds numbers <= its own, its right subtree numbers >= it;
//   (2) height:  a node's subtreeHeight is 1 + the greater of its children's
//                heights, an absent child counting 0;
//   (3) balance: at every node the two subtrees differ in height by at most 1;
//   (4) count:   nodeCount is the number of nodes reachable from root.
// Results: AVL_Insert 1 or 0 (no memory); AVL_Delete 1 or 0 (no such number);
// AVL_Retrieve a node or null; AVL_Destroy null.

namespace avl {

// The two numbers lie side by side ahead of the links, so a node holds no
// padding.
struct AvlNode {
    int number;           // the stored number
    int subtreeHeight;    // height of the subtree rooted here, in nodes: a leaf has 1
    AvlNode* leftChild;   // numbers <= number; null if absent
    AvlNode* rightChild;  // numbers >= number (an equal one is sent here); null if absent
};

struct AvlTree {
    AvlNode* root;  // the topmost node; null while the tree is empty
    int nodeCount;  // number of nodes reachable from root
};

// A new empty tree. Null when the header cannot be allocated; writes nothing.
AvlTree* AVL_Create();

// Stores `number` (an equal number goes to the right of its twin) and
// rebalances. 1 on success; 0 when no node could be allocated, the tree, its
// shape and nodeCount then unchanged.
int AVL_Insert(AvlTree* tree, int number);

// Removes one copy of `number` and rebalances. 1: the first node holding it
// on the way down from the root is gone, or, when that node has two
// children, its in-order successor's node, whose number moves into it;
// nodeCount is one less and other copies stay. 0: no node holds `number`;
// the tree is unchanged. Allocates nothing, so it cannot fail for memory.
int AVL_Delete(AvlTree* tree, int number);

// The node holding `number`, still the tree's: the first equal one met on
// the way down from the root. Null when there is none. A later deletion may
// free it or change its number. Cannot fail.
AvlNode* AVL_Retrieve(const AvlTree* tree, int number);

// Writes every number as "%d " to standard output, in ascending order, equal
// numbers as often as stored; no newline. An empty tree writes nothing.
void AVL_Traverse(const AvlTree* tree);

// Writes the tree sideways to standard output: one line per node, the greatest
// number first, each number after one tab per level below the root. An empty
// tree writes nothing.
void printTree(const AvlTree* tree);

// Releases every node and then the header. Accepts null. Returns null, so the
// caller can clear its handle with the result. Cannot fail.
AvlTree* AVL_Destroy(AvlTree* tree);

}  // namespace avl
