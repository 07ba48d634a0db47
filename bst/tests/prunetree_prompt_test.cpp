// prunetree driven over pipes one answer at a time: each prompt must have
// arrived before the next answer is typed, as at a terminal. The clock is
// fixed, so the program draws the numbers that the same seed gives the
// model, and each reply is what the model's run writes past the answers
// before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bst/tests/bst_kit.h"
#include "testsupport/pipe_session.h"

using testsupport::EndAtPrompt;
using testsupport::Exchange;
using testsupport::SessionStart;

namespace {

SessionStart prunetree() {
    SessionStart start;
    start.program = "prunetree";
    start.timeIs = testsupport::kClock;
    return start;
}

// The opening, all that the program writes up to its first prompt, then one
// exchange for each of `answers`, typed in turn. Each answer ends with a
// separator, so the model's run over the answers so far goes on from its
// run over those before.
std::vector<Exchange> dialogue(const std::vector<std::string>& answers) {
    const std::vector<int> drawn = bst_kit::fixedDraw();
    std::string typed;
    std::string written = bst_kit::expectedRun(drawn, typed);
    std::vector<Exchange> exchanges = {{"", written}};
    for (const std::string& answer : answers) {
        typed += answer;
        const std::string run = bst_kit::expectedRun(drawn, typed);
        exchanges.push_back({answer, run.substr(written.size())});
        written = run;
    }
    return exchanges;
}

// Deletions of the root, of a number never drawn, of one too big for any
// node, and of another drawn number, each answered only once the prompt has
// come; the letter ends the run.
TEST(PrunetreePrompts, EachArrivesBeforeTheProgramWaits) {
    const std::vector<int> drawn = bst_kit::fixedDraw();
    testsupport::expectDialogue(prunetree(),
                                dialogue({std::to_string(drawn[0]) + "\n", "0\n", "99999999999\n",
                                          std::to_string(drawn[5]) + "\n", "q\n"}));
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
    ::testing::Values(EndAtPrompt{"FirstPrompt", dialogue({})},
                      EndAtPrompt{"AfterOnlySeparators", dialogue({" \n\t"})},
                      EndAtPrompt{"AfterADeletion",
                                  dialogue({std::to_string(bst_kit::fixedDraw()[0]) + "\n"})},
                      EndAtPrompt{"AfterAMiss", dialogue({"0\n"})},
                      EndAtPrompt{"AfterANumberOutOfRange", dialogue({"-99999999999\n"})}),
    [](const ::testing::TestParamInfo<EndAtPrompt>& info) { return info.param.name; });

}  // namespace
