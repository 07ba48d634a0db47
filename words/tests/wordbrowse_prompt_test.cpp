// wordbrowse driven over pipes one answer at a time: each prompt must have
// arrived before the next answer is typed, as at a terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/pipe_session.h"
#include "testsupport/program_runner.h"
#include "words/tests/word_lists_kit.h"

using testsupport::EndAtPrompt;
using testsupport::Exchange;
using testsupport::SessionStart;

using word_lists_kit::kAsk;
using word_lists_kit::kMenu;

namespace {

SessionStart wordbrowse(const std::string& text) {
    SessionStart start;
    start.program = "wordbrowse";
    start.args = {testsupport::temporaryFile(text)};
    return start;
}

// Both prompts, after every kind of reply: a print each way, a deletion and
// a miss.
TEST(WordbrowsePrompts, EachArrivesBeforeTheProgramWaits) {
    testsupport::expectDialogue(wordbrowse("the boat and the quay\n"),
                                {
                                    {"", kMenu},
                                    {"F\n", "and\t1\nboat\t1\nquay\t1\nthe\t2\n" + kMenu},
                                    {"B\n", "the\t2\nquay\t1\nboat\t1\nand\t1\n" + kMenu},
                                    {"D\n", kAsk},
                                    {"the\n", "the deleted\n" + kMenu},
                                    {"D\n", kAsk},
                                    {"ferry\n", "ferry not found\n" + kMenu},
                                    {"D boat\n", kAsk + "boat deleted\n" + kMenu},
                                    {"F\n", "and\t1\nquay\t1\n" + kMenu},
                                    {"Q\n", ""},
                                });
}

class WordbrowseEndOfInput : public ::testing::TestWithParam<EndAtPrompt> {};

// Wherever the input ends, at the menu or at the question for a word, the
// run ends there: no prompt is written again, standard error stays empty
// and the status is 0.
TEST_P(WordbrowseEndOfInput, EndsTheRunWithNoFurtherPrompt) {
    testsupport::expectEndAtPrompt(wordbrowse("the boat and the quay\n"), GetParam());
}

const std::string kForward = "and\t1\nboat\t1\nquay\t1\nthe\t2\n";
const std::string kBackward = "the\t2\nquay\t1\nboat\t1\nand\t1\n";

INSTANTIATE_TEST_SUITE_P(
    Prompts, WordbrowseEndOfInput,
    ::testing::Values(
        EndAtPrompt{"FirstMenu", {{"", kMenu}}},
        EndAtPrompt{"MenuAfterForward", {{"", kMenu}, {"F\n", kForward + kMenu}}},
        EndAtPrompt{"MenuAfterBackward", {{"", kMenu}, {"b\n", kBackward + kMenu}}},
        EndAtPrompt{"MenuAfterLettersPassedOver", {{"", kMenu}, {"x \t\n", ""}}},
        EndAtPrompt{"MenuAfterADeletion",
                    {{"", kMenu}, {"D\n", kAsk}, {"the\n", "the deleted\n" + kMenu}}},
        EndAtPrompt{"MenuAfterAMiss",
                    {{"", kMenu}, {"D\n", kAsk}, {"cow\n", "cow not found\n" + kMenu}}},
        EndAtPrompt{"FirstQuestion", {{"", kMenu}, {"D\n", kAsk}}},
        EndAtPrompt{"QuestionAfterOnlySeparators", {{"", kMenu}, {"d\n", kAsk}, {" \n\t", ""}}},
        EndAtPrompt{"QuestionAfterADeletion",
                    {{"", kMenu}, {"D quay\n", kAsk + "quay deleted\n" + kMenu}, {"D\n", kAsk}}}),
    [](const ::testing::TestParamInfo<EndAtPrompt>& info) { return info.param.name; });

}  // namespace
