#pragma once
// What prunetree owes a run, for tests: from the numbers it drew and what
// was typed, the whole output, worked out with the plain model tree and the
// model of "%d"; and what is left of it when memory runs out on the way.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bst/tests/bst_model.h"
#include "testsupport/number_model.h"

namespace prunetree_model {

const std::string kPrompt = "Input a number to delete: ";
const std::string kPicture = "Tree representation:\n";
const std::size_t kDrawCount = 19;

inline std::string picture(const bst_model::Link& root) {
    std::string out = kPicture;
    bst_model::modelPicture(root, 0, &out);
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
    std::string out = "Inserting: ";
    for (int number : drawn) {
        out += std::to_string(number) + " ";
    }
    out += "\nInorder traversal: ";
    std::vector<int> ascending = stored;
    std::sort(ascending.begin(), ascending.end());
    for (int number : ascending) {
        out += std::to_string(number) + " ";
    }
    out += "\n";
    bst_model::Link root;
    for (int number : stored) {
        bst_model::modelInsert(root, number);
    }
    out += picture(root);

    std::size_t at = 0;
    for (std::size_t prompt = 0;; ++prompt) {
        out += kPrompt;
        const number_model::Expected read = number_model::readNumber(input, at);
        at = read.after;
        if (read.status == text_reader::ReadStatus::Ok) {
            if (!bst_model::modelDelete(root, read.value)) {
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

}  // namespace prunetree_model
