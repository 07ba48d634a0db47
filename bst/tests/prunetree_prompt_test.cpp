// prunetree driven over pipes one answer at a time: each prompt must have
// arrived before the next answer is typed, as at a terminal. The clock is
// fixed, so the program draws the numbers that the same seed gives here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bst/tests/bst_model.h"
#include "testsupport/pipe_session.h"

using bst_model::Link;
using testsupport::EndAtPrompt;
using testsupport::Exchange;
using testsupport::SessionStart;

namespace {

const std::string kPrompt = "Input a number to delete: ";
const long kClock = 1800000000;
const int kDrawCount = 19;

SessionStart prunetree() {
    SessionStart start;
    start.program = "prunetree";
    start.timeIs = kClock;
    return start;
}

// The numbers the program draws with its clock at kClock.
std::vector<int> drawn() {
    std::srand(static_cast<unsigned>(kClock));
    std::vector<int> numbers;
    numbers.reserve(kDrawCount);
    for (int count = 0; count < kDrawCount; ++count) {
        numbers.push_back(std::rand() % 100 + 1);
    }
    return numbers;
}

std::string picture(const Link& root) {
    std::string out = "Tree representation:\n";
    bst_model::modelPicture(root, 0, &out);
    return out;
}

// What the program writes before its first prompt, and the tree it keeps.
std::string opening(Link* root) {
    std::vector<int> numbers = drawn();
    std::string out = "Inserting: ";
    for (int number : numbers) {
        out += std::to_string(number) + " ";
        bst_model::modelInsert(*root, number);
    }
    out += "\nInorder traversal: ";
    std::sort(numbers.begin(), numbers.end());
    for (int number : numbers) {
        out += std::to_string(number) + " ";
    }
    return out + "\n" + picture(*root) + kPrompt;
}

// The reply to a number typed: a miss is said, then the tree and the prompt.
std::string afterDelete(Link* root, int number) {
    std::string said =
        bst_model::modelDelete(*root, number) ? "" : std::to_string(number) + " not found\n";
    return said + picture(*root) + kPrompt;
}

// Deletions of the root, of a number never drawn, of one too big for any
// node, and of another drawn number, each answered only once the prompt has
// come.
TEST(PrunetreePrompts, EachArrivesBeforeTheProgramWaits) {
    std::vector<int> numbers = drawn();
    Link root;
    std::vector<Exchange> dialogue;
    dialogue.push_back({"", opening(&root)});
    dialogue.push_back({std::to_string(numbers[0]) + "\n", afterDelete(&root, numbers[0])});
    dialogue.push_back({"0\n", afterDelete(&root, 0)});
    dialogue.push_back({"99999999999\n", "99999999999 not found\n" + picture(root) + kPrompt});
    dialogue.push_back({std::to_string(numbers[5]) + "\n", afterDelete(&root, numbers[5])});
    dialogue.push_back({"q\n", ""});
    testsupport::expectDialogue(prunetree(), dialogue);
}

// The opening, then one number typed and the reply to it.
std::vector<Exchange> afterTyping(const std::string& typed) {
    Link root;
    std::string first = opening(&root);
    std::string reply = typed == "-99999999999" ? typed + " not found\n" + picture(root) + kPrompt
                                                : afterDelete(&root, std::stoi(typed));
    return {{"", first}, {typed + "\n", reply}};
}

std::vector<Exchange> openingOnly() {
    Link root;
    return {{"", opening(&root)}};
}

class PrunetreeEndOfInput : public ::testing::TestWithParam<EndAtPrompt> {};

// Wherever the input ends, at the first prompt or after any kind of reply,
// the run ends there: no prompt is written again, standard error stays empty
// and the status is 0.
TEST_P(PrunetreeEndOfInput, EndsTheRunWithNoFurtherPrompt) {
    testsupport::expectEndAtPrompt(prunetree(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, PrunetreeEndOfInput,
    ::testing::Values(EndAtPrompt{"FirstPrompt", openingOnly()},
                      EndAtPrompt{"AfterOnlySeparators",
                                  [] {
                                      std::vector<Exchange> dialogue = openingOnly();
                                      dialogue.push_back({" \n\t", ""});
                                      return dialogue;
                                  }()},
                      EndAtPrompt{"AfterADeletion", afterTyping(std::to_string(drawn()[0]))},
                      EndAtPrompt{"AfterAMiss", afterTyping("0")},
                      EndAtPrompt{"AfterANumberOutOfRange", afterTyping("-99999999999")}),
    [](const ::testing::TestParamInfo<EndAtPrompt>& info) { return info.param.name; });

}  // namespace
