// wordbrowse run as a user runs it: a file to count, a menu session typed on
// standard input; standard output, standard error and the exit status
// checked apart. Wrong command lines, bad input and failing streams are in
// the bad-input table, failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/program_runner.h"
#include "words/tests/word_lists_kit.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

using word_lists_kit::kAsk;
using word_lists_kit::kMenu;

namespace {

ProgramResult browse(const std::string& text, const std::string& session) {
    ProgramRun run;
    run.program = "wordbrowse";
    run.args = {testsupport::temporaryFile(text)};
    run.input = session;
    return testsupport::runProgram(run);
}

struct SessionCase {
    const char* name;
    std::string text;
    std::string session;
    std::string output;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SessionCase& row, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(row.name));
}

class WordbrowseSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WordbrowseSession, WritesExactlyTheDialogue) {
    ProgramResult result = browse(GetParam().text, GetParam().session);
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

const char kText[] = "the boat and the quay and the gull\n";
const char kForward[] = "and\t2\nboat\t1\ngull\t1\nquay\t1\nthe\t3\n";
const char kBackward[] = "the\t3\nquay\t1\ngull\t1\nboat\t1\nand\t2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WordbrowseSession,
    ::testing::Values(
        SessionCase{"QuitWritesNothingMore", kText, "Q\n", kMenu},
        SessionCase{"LowerCaseQuits", kText, "q", kMenu},
        SessionCase{"ForwardThenBackward", kText, "F\nB\nQ\n",
                    kMenu + kForward + kMenu + kBackward + kMenu},
        SessionCase{"LettersOnOneLineRunInTurn", kText, "fb\nq\n",
                    kMenu + kForward + kMenu + kBackward + kMenu},
        SessionCase{"OtherCharactersArePassedOver", kText, "x? 7\n\n F\nQ",
                    kMenu + kForward + kMenu},
        SessionCase{"DeleteRemovesEveryOccurrence", kText, "D the\nF\nB\nQ\n",
                    kMenu + kAsk + "the deleted\n" + kMenu + "and\t2\nboat\t1\ngull\t1\nquay\t1\n" +
                        kMenu + "quay\t1\ngull\t1\nboat\t1\nand\t2\n" + kMenu},
        SessionCase{"DeleteTheSmallestAndTheGreatest", kText, "D and\nD the\nB\nF\nQ\n",
                    kMenu + kAsk + "and deleted\n" + kMenu + kAsk + "the deleted\n" + kMenu +
                        "quay\t1\ngull\t1\nboat\t1\n" + kMenu + "boat\t1\ngull\t1\nquay\t1\n" +
                        kMenu},
        SessionCase{"DeleteOfAnAbsentWord", kText, "D ferry\nQ\n",
                    kMenu + kAsk + "ferry not found\n" + kMenu},
        SessionCase{"DeleteWordOnTheNextLine", kText, "D\n\n  gull\nQ\n",
                    kMenu + kAsk + "gull deleted\n" + kMenu},
        // After the first word the rest of the line is menu input: "f" prints,
        // "q" quits, the "b" after it is never read.
        SessionCase{
            "RestOfTheDeleteLineIsMenuInput", kText, "D boat fqb\n",
            kMenu + kAsk + "boat deleted\n" + kMenu + "and\t2\ngull\t1\nquay\t1\nthe\t3\n" + kMenu},
        SessionCase{"EmptyFile", "", "F\nB\nD x\nQ\n",
                    kMenu + kMenu + kMenu + kAsk + "x not found\n" + kMenu},
        SessionCase{"EndOfInputAtTheMenuQuits", kText, "F", kMenu + kForward + kMenu},
        SessionCase{"EndOfInputAfterTheDeletePromptQuits", kText, "D \n\n", kMenu + kAsk},
        SessionCase{"NoInputAtAll", kText, "", kMenu}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

}  // namespace
