#pragma once
// The two search trees as text, for their tests and fuzz targets: a tree's
// shape as one string, its numbers in order, and the numbers of the sideways
// picture that printTree draws. Both trees' nodes have `number`, `leftChild`
// and `rightChild`, so one template serves either.

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// Appends the subtree below `node` to *out in pre-order: nothing for no
// node, the node's label for a leaf, "label(left,right)" for a node with a
// child. Equal exactly when two subtrees have the same shape and labels,
// since a label holds no bracket or comma. `label` gives a node's text (its
// number, perhaps its height).
template <typename Node, typename Label>
void appendShape(const Node* node, Label label, std::string* out) {
    if (node == nullptr) {
        return;
    }
    *out += label(node);
    if (node->leftChild != nullptr || node->rightChild != nullptr) {
        *out += '(';
        appendShape(node->leftChild, label, out);
        *out += ',';
        appendShape(node->rightChild, label, out);
        *out += ')';
    }
}

// The subtree's shape as appendShape writes it.
template <typename Node, typename Label>
std::string treeShape(const Node* node, Label label) {
    std::string out;
    appendShape(node, label, &out);
    return out;
}

// Every number below `root`, in order, by an explicit walk: a chain
// thousands deep needs no deeper stack.
template <typename Node>
std::vector<int> inOrder(const Node* root) {
    std::vector<int> numbers;
    std::vector<const Node*> path;
    const Node* node = root;
    while (node != nullptr || !path.empty()) {
        for (; node != nullptr; node = node->leftChild) {
            path.push_back(node);
        }
        node = path.back();
        path.pop_back();
        numbers.push_back(node->number);
        node = node->rightChild;
    }
    return numbers;
}

// The numbers as either tree's traversal writes them ("%d " each), in the
// order given.
template <typename Numbers>
std::string listed(const Numbers& numbers) {
    std::string text;
    for (int number : numbers) {
        text += std::to_string(number) + " ";
    }
    return text;
}

// The numbers of a sideways picture, top line first, into *numbers. 1 when
// every line is tabs, then a decimal number, then the newline; 0 at the
// first line that is not, *numbers then holding those before it.
inline int pictureNumbers(const std::string& picture, std::vector<int>* numbers) {
    numbers->clear();
    std::size_t at = 0;
    while (at < picture.size()) {
        const std::size_t end = picture.find('\n', at);
        if (end == std::string::npos) {
            return 0;
        }
        const std::size_t start = picture.find_first_not_of('\t', at);
        const std::size_t digits = start < end && picture[start] == '-' ? start + 1 : start;
        if (digits >= end || end - digits > 10 ||
            picture.find_first_not_of("0123456789", digits) < end) {
            return 0;
        }
        const std::string text = picture.substr(start, end - start);
        const long long value = std::stoll(text);
        if (value < INT_MIN || value > INT_MAX || std::to_string(value) != text) {
            return 0;  // leading zeros, "-0", or past the range of an int
        }
        numbers->push_back(static_cast<int>(value));
        at = end + 1;
    }
    return 1;
}

}  // namespace testsupport
