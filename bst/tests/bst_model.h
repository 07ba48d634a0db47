#pragma once
// A second, plain build of the binary search tree, for tests and fuzz
// targets: recursive, owning its nodes through unique_ptr, deleting as the
// tree is meant to. It gives the picture the tree must draw.

#include <cstddef>
#include <memory>
#include <string>

namespace bst_model {

// A plain recursive search tree that deletes as the program's tree
// is meant to, a node with two children taking the number of the leftmost
// node of its right subtree.
struct ModelNode {
    int number;
    std::unique_ptr<ModelNode> left;
    std::unique_ptr<ModelNode> right;
};
using Link = std::unique_ptr<ModelNode>;

inline void modelInsert(Link& link, int number) {
    if (!link) {
        link = std::make_unique<ModelNode>(ModelNode{number, nullptr, nullptr});
    } else {
        modelInsert(number < link->number ? link->left : link->right, number);
    }
}

// Unlinks the leftmost node below `link` and returns its number.
inline int takeLeftmost(Link& link) {
    if (link->left) {
        return takeLeftmost(link->left);
    }
    int number = link->number;
    link = std::move(link->right);
    return number;
}

inline bool modelDelete(Link& link, int number) {
    if (!link) {
        return false;
    }
    if (number != link->number) {
        return modelDelete(number < link->number ? link->left : link->right, number);
    }
    if (!link->left) {
        link = std::move(link->right);
    } else if (!link->right) {
        link = std::move(link->left);
    } else {
        link->number = takeLeftmost(link->right);
    }
    return true;
}

inline void modelPicture(const Link& link, int depth, std::string* out) {
    if (link) {
        modelPicture(link->right, depth + 1, out);
        *out += std::string(static_cast<std::size_t>(depth), '\t') + std::to_string(link->number) +
                "\n";
        modelPicture(link->left, depth + 1, out);
    }
}

}  // namespace bst_model
