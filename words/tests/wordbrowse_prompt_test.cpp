// wordbrowse driven over pipes one answer at a time: each prompt must have
// arrived before the next answer is typed, as at a terminal.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/pipe_session.h"
#include "testsupport/program_runner.h"

using testsupport::SessionStart;

namespace {

const std::string kMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kAsk = "Input a string to delete: ";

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

// The end of input at the delete prompt ends the run with nothing more
// written.
TEST(WordbrowsePrompts, EndOfInputAtTheDeletePrompt) {
    testsupport::expectDialogue(wordbrowse("gull\n"), {{"", kMenu}, {"D\n", kAsk}, {"", ""}});
}

}  // namespace
