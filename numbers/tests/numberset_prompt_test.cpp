// numberset driven over pipes one answer at a time: each prompt must have
// arrived before the next answer is typed, as at a terminal.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "numbers/tests/number_list_kit.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/pipe_session.h"

using number_list_kit::kDelete;
using number_list_kit::kInsert;
using number_list_kit::kMenu;
using number_list_kit::kSearch;
using testsupport::EndAtPrompt;
using testsupport::Exchange;
using testsupport::SessionStart;

namespace {

SessionStart numberset() {
    SessionStart start;
    start.program = "numberset";
    return start;
}

// Every prompt, after every kind of reply: a list, a refusal, a search.
TEST(NumbersetPrompts, EachArrivesBeforeTheProgramWaits) {
    testsupport::expectDialogue(numberset(),
                                {
                                    {"", kMenu},
                                    {"P\n", "NULL\n" + kMenu},
                                    {"I\n", kInsert},
                                    {"5\n", "5->NULL\n" + kMenu},
                                    {"I\n", kInsert},
                                    {"x\n", "Not a number: x\n" + kMenu},
                                    {"I 3\n", kInsert + "3->5->NULL\n" + kMenu},
                                    {"S\n", kSearch},
                                    {"3\n", "Found: 3\n" + kMenu},
                                    {"S\n", kSearch},
                                    {"4\n", "Not found: 4\n" + kMenu},
                                    {"D\n", kDelete},
                                    {"5\n", "3->NULL\n" + kMenu},
                                    {"D\n", kDelete},
                                    {"99999999999\n", "Out of range: 99999999999\n" + kMenu},
                                    {"Q\n", ""},
                                });
}

class NumbersetEndOfInput : public ::testing::TestWithParam<EndAtPrompt> {};

// Wherever the input ends, at the menu or at a question for a number, the
// run ends there: no prompt is written again, standard error stays empty
// and the status is 0.
TEST_P(NumbersetEndOfInput, EndsTheRunWithNoFurtherPrompt) {
    testsupport::expectEndAtPrompt(numberset(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, NumbersetEndOfInput,
    ::testing::Values(
        EndAtPrompt{"FirstMenu", {{"", kMenu}}},
        EndAtPrompt{"MenuAfterPrint", {{"", kMenu}, {"p\n", "NULL\n" + kMenu}}},
        EndAtPrompt{"MenuAfterLettersPassedOver", {{"", kMenu}, {"x \t\n", ""}}},
        EndAtPrompt{"MenuAfterInsert", {{"", kMenu}, {"I 5\n", kInsert + "5->NULL\n" + kMenu}}},
        EndAtPrompt{"MenuAfterRefusal",
                    {{"", kMenu}, {"I x\n", kInsert + "Not a number: x\n" + kMenu}}},
        EndAtPrompt{
            "MenuAfterOutOfRange",
            {{"", kMenu}, {"S 99999999999\n", kSearch + "Out of range: 99999999999\n" + kMenu}}},
        EndAtPrompt{"MenuAfterSearch",
                    {{"", kMenu}, {"s 4\n", kSearch + "Not found: 4\n" + kMenu}}},
        EndAtPrompt{"MenuAfterDelete", {{"", kMenu}, {"D 4\n", kDelete + "NULL\n" + kMenu}}},
        EndAtPrompt{"InsertQuestion", {{"", kMenu}, {"I\n", kInsert}}},
        EndAtPrompt{"InsertQuestionAfterOnlySeparators",
                    {{"", kMenu}, {"i\n", kInsert}, {" \n\t", ""}}},
        EndAtPrompt{"DeleteQuestion", {{"", kMenu}, {"d\n", kDelete}}},
        EndAtPrompt{"SearchQuestion", {{"", kMenu}, {"S\n", kSearch}}},
        EndAtPrompt{"QuestionAfterAnInsert",
                    {{"", kMenu}, {"I 5\n", kInsert + "5->NULL\n" + kMenu}, {"S\n", kSearch}}}),
    [](const ::testing::TestParamInfo<EndAtPrompt>& info) { return info.param.name; });

// A reply that never comes: the wait runs out, the waiting program is killed
// and reaped, and no pipe end stays open here.
TEST(NumbersetPrompts, AWaitThatRunsOutLeavesNothingBehind) {
    long before = testsupport::openDescriptors();
    SessionStart start = numberset();
    start.waitSeconds = 1;
    testsupport::PipeSession session;
    ASSERT_EQ(testsupport::startSession(&session, start), 1);
    std::string text;
    EXPECT_EQ(testsupport::awaitReply(&session, kMenu + "more", &text), 0);
    EXPECT_EQ(text, kMenu);
    EXPECT_EQ(session.child, -1);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left unreaped";
    EXPECT_EQ(testsupport::openDescriptors(), before);
    EXPECT_EQ(testsupport::typeAnswer(&session, "Q\n"), 0);
}

}  // namespace
