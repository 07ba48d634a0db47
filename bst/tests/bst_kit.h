#pragma once
// What the tests and fuzz targets of the binary search tree share: the tree
// and its prints as text, a second plain build of the tree to hold it to,
// and what prunetree owes a run, worked out from the numbers it drew and
// what was typed, and what is left of it when memory runs out on the way.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bst/bst.h"
#include "testsupport/capture.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/number_model.h"
#include "testsupport/tree_text.h"

namespace bst_kit {

// The tree as text.

// The shape of the subtree below `node`, with its numbers:
// "50(30,70(60,))" for 50 with the leaf 30 on its left and 70 on its right,
// 60 left of 70. Equal exactly when two subtrees are the same.
inline std::string shape(const bst::BstNode* node) {
    return testsupport::treeShape(
        node, [](const bst::BstNode* at) { return std::to_string(at->number); });
}

inline std::string shape(const bst::BstTree* tree) {
    return shape(tree->root);
}

// What BST_Traverse writes for the tree.
inline std::string traversed(bst::BstTree* tree) {
    return testsupport::captureStdout("bst::BST_Traverse", [&] { bst::BST_Traverse(tree); });
}

// What printTree writes for the tree.
inline std::string printed(const bst::BstTree* tree) {
    return testsupport::captureStdout("bst::printTree", [&] { bst::printTree(tree); });
}

// The numbers as the traversal writes them, in the order given.
using testsupport::listed;

// A line of numbers to type: "first first+step ... last " and a newline.
inline std::string counting(int first, int last, int step) {
    std::string text;
    for (int number = first; number != last + step; number += step) {
        text += std::to_string(number) + " ";
    }
    return text + "\n";
}

// The plain model tree: recursive, owning its nodes through unique_ptr,
// deleting as the tree is meant to, a node with two children taking the
// number of the leftmost node of its right subtree.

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

// The sideways picture printTree must draw of the model tree.
inline void modelPicture(const Link& link, int depth, std::string* out) {
    if (link) {
        modelPicture(link->right, depth + 1, out);
        *out += std::string(static_cast<std::size_t>(depth), '\t') + std::to_string(link->number) +
                "\n";
        modelPicture(link->left, depth + 1, out);
    }
}

// prunetree's runs.

const std::string kPrompt = "Input a number to delete: ";
const std::string kPicture = "Tree representation:\n";
const std::size_t kDrawCount = 19;

// The heading and the sideways picture of the model tree.
inline std::string picture(const Link& root) {
    std::string out = kPicture;
    modelPicture(root, 0, &out);
    return out;
}

// The numbers a run draws when its clock reads `second`: the generator
// seeded with it, each number the next value modulo 100, plus 1.
inline std::vector<int> drawnAt(long second) {
    std::srand(static_cast<unsigned>(second));
    std::vector<int> drawn;
    for (std::size_t count = 0; count < kDrawCount; ++count) {
        drawn.push_back(std::rand() % 100 + 1);
    }
    return drawn;
}

// The numbers a run draws with its clock at testsupport::kClock.
inline std::vector<int> fixedDraw() {
    return drawnAt(testsupport::kClock);
}

// The numbers of the run's first line, "Inserting: " and each number with a
// blank; empty when the line is not of that form.
inline std::vector<int> drawnNumbers(const std::string& out) {
    std::istringstream line(out.substr(0, out.find('\n')));
    std::string head;
    line >> head;
    std::vector<int> drawn;
    for (int number; line >> number;) {
        drawn.push_back(number);
    }
    std::string rebuilt = "Inserting: ";
    for (int number : drawn) {
        rebuilt += std::to_string(number) + " ";
        if (number < 1 || number > 100) {
            return {};
        }
    }
    if (drawn.size() != kDrawCount || out.compare(0, rebuilt.size() + 1, rebuilt + "\n") != 0) {
        return {};
    }
    return drawn;
}

// Whether the number typed at the prompt numbered `prompt` (from 0), out of
// range, is lost because the reading buffer cannot grow to keep its digits:
// it is consumed, and the picture follows without a "not found" line.
using LostNumber = std::function<bool(std::size_t prompt, const std::string& typed)>;

// The whole expected output of a run that drew `drawn`, of which the tree
// holds `stored`, given `input`: numbers are read from it as "%d" reads
// them, until something that is not a number, or the end.
inline std::string expectedRun(const std::vector<int>& drawn, const std::vector<int>& stored,
                               const std::string& input, const LostNumber& lost = {}) {
    std::string out = "Inserting: " + listed(drawn) + "\nInorder traversal: ";
    std::vector<int> ascending = stored;
    std::sort(ascending.begin(), ascending.end());
    out += listed(ascending) + "\n";
    Link root;
    for (int number : stored) {
        modelInsert(root, number);
    }
    out += picture(root);

    std::size_t at = 0;
    for (std::size_t prompt = 0;; ++prompt) {
        out += kPrompt;
        const number_model::Expected read = number_model::readNumber(input, at);
        at = read.after;
        if (read.status == text_reader::ReadStatus::Ok) {
            if (!modelDelete(root, read.value)) {
                out += std::to_string(read.value) + " not found\n";
            }
        } else if (read.status == text_reader::ReadStatus::OutOfRange) {
            // No node can hold it, and it is never wrapped into range.
            if (!lost || !lost(prompt, read.text)) {
                out += read.text + " not found\n";
            }
        } else {
            break;
        }
        out += picture(root);
    }
    return out;
}

inline std::string expectedRun(const std::vector<int>& drawn, const std::string& input) {
    return expectedRun(drawn, drawn, input);
}

}  // namespace bst_kit
