#pragma once
// What the tests and fuzz targets of the AVL tree share: the tree and its
// prints as text, and a second, deliberately plain build of the balanced
// tree, which keeps no heights (it measures them each time) and links nodes
// by index: from a sequence of numbers it gives the picture and the report
// the tree and balancetree must write.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "testsupport/capture.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/tree_text.h"

namespace avl_kit {

// The tree as text.

// The tree's nodeCount, then its shape with each node's number and stored
// height: "3 nodes: 2:2(1:1,3:1)" for 2 over the leaves 1 and 3. Equal
// exactly when two trees are the same, heights and count included.
inline std::string shape(const avl::AvlTree* tree) {
    return std::to_string(tree->nodeCount) +
           " nodes: " + testsupport::treeShape(tree->root, [](const avl::AvlNode* node) {
               return std::to_string(node->number) + ":" + std::to_string(node->subtreeHeight);
           });
}

// What AVL_Traverse writes for the tree.
inline std::string traversed(const avl::AvlTree* tree) {
    return testsupport::captureStdout("avl::AVL_Traverse", [&] { avl::AVL_Traverse(tree); });
}

// What printTree writes for the tree.
inline std::string printed(const avl::AvlTree* tree) {
    return testsupport::captureStdout("avl::printTree", [&] { avl::printTree(tree); });
}

// The numbers as the traversal writes them, in the order given.
using testsupport::listed;

// The plain model tree.

struct Node {
    int number;
    int left = -1;   // index of the left child, or -1
    int right = -1;  // index of the right child, or -1
};

struct Tree {
    std::vector<Node> nodes;
    int root = -1;

    // The node at `index`, which is not -1.
    Node& node(int index) {
        return nodes[static_cast<std::size_t>(index)];
    }
    const Node& node(int index) const {
        return nodes[static_cast<std::size_t>(index)];
    }

    int height(int at) const {
        return at < 0 ? 0 : 1 + std::max(height(node(at).left), height(node(at).right));
    }

    int turnRight(int at) {
        int up = node(at).left;
        node(at).left = node(up).right;
        node(up).right = at;
        return up;
    }

    int turnLeft(int at) {
        int up = node(at).right;
        node(at).right = node(up).left;
        node(up).left = at;
        return up;
    }

    // Places node `fresh` below `at` and balances every node on the way up.
    int place(int at, int fresh) {
        if (at < 0) {
            return fresh;
        }
        if (node(fresh).number < node(at).number) {
            node(at).left = place(node(at).left, fresh);
        } else {
            node(at).right = place(node(at).right, fresh);
        }
        int lean = height(node(at).left) - height(node(at).right);
        if (lean < -1) {
            int child = node(at).right;
            if (height(node(child).right) <= height(node(child).left)) {
                node(at).right = turnRight(child);
            }
            return turnLeft(at);
        }
        if (lean > 1) {
            int child = node(at).left;
            if (height(node(child).left) <= height(node(child).right)) {
                node(at).left = turnLeft(child);
            }
            return turnRight(at);
        }
        return at;
    }

    void draw(int at, int depth, std::string* out) const {
        if (at < 0) {
            return;
        }
        draw(node(at).right, depth + 1, out);
        *out += std::string(static_cast<std::size_t>(depth), '\t') +
                std::to_string(node(at).number) + "\n";
        draw(node(at).left, depth + 1, out);
    }
};

inline Tree build(const std::vector<int>& numbers) {
    Tree tree;
    for (int number : numbers) {
        tree.nodes.push_back(Node{number});
        tree.root = tree.place(tree.root, static_cast<int>(tree.nodes.size()) - 1);
    }
    return tree;
}

// The sideways picture of the tree built from `numbers`.
inline std::string picture(const std::vector<int>& numbers) {
    std::string out;
    Tree tree = build(numbers);
    tree.draw(tree.root, 0, &out);
    return out;
}

inline int height(const std::vector<int>& numbers) {
    Tree tree = build(numbers);
    return tree.height(tree.root);
}

// balancetree's runs.

// What the program writes after its first line when `numbers` were stored.
inline std::string report(const std::vector<int>& numbers) {
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    std::string out = "Inorder traversal: " + listed(sorted);
    out += "\nTree representation:\n" + picture(numbers);
    out += "Height of tree: " + std::to_string(height(numbers)) + "\n";
    out += "# of nodes: " + std::to_string(numbers.size()) + "\n";
    return out;
}

// balancetree draws this many numbers.
inline constexpr std::size_t kDrawCount = 20;

// The numbers balancetree draws when its clock reads `second`: the generator
// seeded with it, each number the next value modulo 60, plus 1.
inline std::vector<int> drawnAt(long second) {
    std::srand(static_cast<unsigned>(second));
    std::vector<int> drawn;
    for (std::size_t draw = 0; draw < kDrawCount; ++draw) {
        drawn.push_back(std::rand() % 60 + 1);
    }
    return drawn;
}

// The numbers a run draws with its clock at testsupport::kClock.
inline std::vector<int> fixedDraw() {
    return drawnAt(testsupport::kClock);
}

// All that balancetree writes when it drew `drawn` and the tree holds
// `stored` (a number whose node could not be had is drawn but not stored).
inline std::string run(const std::vector<int>& drawn, const std::vector<int>& stored) {
    return "Inserting: " + listed(drawn) + "\n" + report(stored);
}

// The numbers of the first line, which must be "Inserting: " and kDrawCount
// numbers from 1 to 60, each followed by a blank. Empty when the line is not
// so.
inline std::vector<int> drawnNumbers(const std::string& out) {
    const std::string start = "Inserting: ";
    std::vector<int> numbers;
    if (out.rfind(start, 0) != 0) {
        return {};
    }
    std::size_t at = start.size();
    while (at < out.size() && out[at] != '\n') {
        std::size_t blank = out.find(' ', at);
        if (blank == std::string::npos || blank == at || blank - at > 2) {
            return {};
        }
        std::string digits = out.substr(at, blank - at);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') {
            return {};
        }
        numbers.push_back(std::stoi(digits));
        if (numbers.back() > 60) {
            return {};
        }
        at = blank + 1;
    }
    if (at == out.size() || numbers.size() != kDrawCount) {
        return {};
    }
    return numbers;
}

}  // namespace avl_kit
