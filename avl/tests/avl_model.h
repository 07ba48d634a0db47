#pragma once
// A second, deliberately plain build of the balanced tree, for tests: it keeps
// no heights (it measures them each time) and links nodes by index. From a
// sequence of numbers it gives the picture and the report the tree and the
// program must write.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace avl_model {

struct Node {
    int number;
    int left = -1;   // index of the left child, or -1
    int right = -1;  // index of the right child, or -1
};

struct Tree {
    std::vector<Node> nodes;
    int root = -1;

    int height(int at) const {
        return at < 0 ? 0 : 1 + std::max(height(nodes[at].left), height(nodes[at].right));
    }

    int turnRight(int at) {
        int up = nodes[at].left;
        nodes[at].left = nodes[up].right;
        nodes[up].right = at;
        return up;
    }

    int turnLeft(int at) {
        int up = nodes[at].right;
        nodes[at].right = nodes[up].left;
        nodes[up].left = at;
        return up;
    }

    // Places node `fresh` below `at` and balances every node on the way up.
    int place(int at, int fresh) {
        if (at < 0) {
            return fresh;
        }
        if (nodes[fresh].number < nodes[at].number) {
            nodes[at].left = place(nodes[at].left, fresh);
        } else {
            nodes[at].right = place(nodes[at].right, fresh);
        }
        int lean = height(nodes[at].left) - height(nodes[at].right);
        if (lean < -1) {
            int child = nodes[at].right;
            if (height(nodes[child].right) <= height(nodes[child].left)) {
                nodes[at].right = turnRight(child);
            }
            return turnLeft(at);
        }
        if (lean > 1) {
            int child = nodes[at].left;
            if (height(nodes[child].left) <= height(nodes[child].right)) {
                nodes[at].left = turnLeft(child);
            }
            return turnRight(at);
        }
        return at;
    }

    void draw(int at, int depth, std::string* out) const {
        if (at < 0) {
            return;
        }
        draw(nodes[at].right, depth + 1, out);
        *out +=
            std::string(static_cast<size_t>(depth), '\t') + std::to_string(nodes[at].number) + "\n";
        draw(nodes[at].left, depth + 1, out);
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

// What the program writes after its first line when `numbers` were stored.
inline std::string report(const std::vector<int>& numbers) {
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    std::string out = "Inorder traversal: ";
    for (int number : sorted) {
        out += std::to_string(number) + " ";
    }
    out += "\nTree representation:\n" + picture(numbers);
    out += "Height of tree: " + std::to_string(height(numbers)) + "\n";
    out += "# of nodes: " + std::to_string(numbers.size()) + "\n";
    return out;
}

// The numbers balancetree draws when its clock reads `second`: the generator
// seeded with it, each number the next value modulo 60, plus 1.
inline std::vector<int> drawnAt(long second) {
    std::srand(static_cast<unsigned>(second));
    std::vector<int> drawn;
    for (int draw = 0; draw < 20; ++draw) {
        drawn.push_back(std::rand() % 60 + 1);
    }
    return drawn;
}

// All that balancetree writes when it drew `drawn` and the tree holds
// `stored` (a number whose node could not be had is drawn but not stored).
inline std::string run(const std::vector<int>& drawn, const std::vector<int>& stored) {
    std::string out = "Inserting: ";
    for (int number : drawn) {
        out += std::to_string(number) + " ";
    }
    return out + "\n" + report(stored);
}

}  // namespace avl_model
