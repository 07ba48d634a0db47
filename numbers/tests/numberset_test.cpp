// numberset run as a user runs it: a menu session typed on standard input;
// standard output, standard error and the exit status checked apart. Bad
// input, stray arguments and failing streams are in the bad-input table,
// failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <string>

#include "numbers/tests/number_list_kit.h"
#include "testsupport/program_runner.h"

using number_list_kit::kDelete;
using number_list_kit::kInsert;
using number_list_kit::kMenu;
using number_list_kit::kSearch;
using testsupport::ProgramResult;
using testsupport::ProgramRun;
using namespace std::string_literals;

namespace {

// Hands numberset the whole of `input` at once and returns what one run wrote and how it ended.
// Nothing here waits for a prompt, so the order of question and reply shows only as the order of
// bytes in the collected output.
ProgramResult session(const std::string& input) {
    ProgramRun run;
    run.program = "numberset";
    run.input = input;
    return testsupport::runProgram(run);
}

// One row of the session tables. A row has no field for standard error or the status, because the
// test body holds both fixed for each row: a session that should end any other way needs a test of
// its own.
struct SessionCase {
    // Also becomes the last part of the test's name through the lambda given to each
    // instantiation, so it must be unique within its table and made of letters and digits.
    const char* name;
    // A std::string and not a character pointer, because the row BytesAsTyped holds a NUL byte
    // that would cut a plain C string short.
    std::string input;
    // Everything written, from the first menu on. Typed text is not echoed into it, so a reply
    // follows its question on the same line: "I 3\n" gives the menu, the insert question,
    // "3->NULL" and the menu again.
    std::string output;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SessionCase& row, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(row.name));
}

// Shared by the Menu, RefusedInput and EndOfInput tables, so a change to its body changes what all
// three demand.
class NumbersetSession : public ::testing::TestWithParam<SessionCase> {};

// A refused answer counts as part of the dialogue: its message is expected on standard output,
// while standard error stays empty and the status stays 0.
TEST_P(NumbersetSession, WritesExactlyTheDialogue) {
    ProgramResult result = session(GetParam().input);
    // Whole strings are compared, so one prompt too many at the end fails the row just as a
    // missing one does.
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The menu is owed once after each command and not once for each line: "PP\nQ\n" gives three
// menus, the opening one and one after each P. Characters passed over bring neither a message nor
// a new menu, and a digit typed at the menu is one of them. In the first row the P after Q must
// have no effect, which leaves a single menu. The row of extremes inserts the largest number
// first, so that the smallest has to move in front of it.
INSTANTIATE_TEST_SUITE_P(
    Menu, NumbersetSession,
    ::testing::Values(
        SessionCase{"QuitWritesNothingMore", "Q\nP\n", kMenu},
        SessionCase{"PrintEmpty", "P\nQ\n", kMenu + "NULL\n" + kMenu},
        SessionCase{"InsertKeepsOrderAndRepeatsChangeNothing", "I 5\nI 3\nI 9\nI 5\nQ\n",
                    kMenu + kInsert + "5->NULL\n" + kMenu + kInsert + "3->5->NULL\n" + kMenu +
                        kInsert + "3->5->9->NULL\n" + kMenu + kInsert + "3->5->9->NULL\n" + kMenu},
        SessionCase{"LowerCaseLettersWork", "i 4\ni 2\np\ns 4\nd 4\ns 4\nq",
                    kMenu + kInsert + "4->NULL\n" + kMenu + kInsert + "2->4->NULL\n" + kMenu +
                        "2->4->NULL\n" + kMenu + kSearch + "Found: 4\n" + kMenu + kDelete +
                        "2->NULL\n" + kMenu + kSearch + "Not found: 4\n" + kMenu},
        SessionCase{"OtherCharactersArePassedOver", "x? 7\n\n \t\xff\x01P\nQ",
                    kMenu + "NULL\n" + kMenu},
        SessionCase{"LettersOnOneLineRunInTurn", "PP\nQ\n",
                    kMenu + "NULL\n" + kMenu + "NULL\n" + kMenu},
        SessionCase{"NumberRightAfterItsLetter", "I5\nI-7\nI+8\nQ\n",
                    kMenu + kInsert + "5->NULL\n" + kMenu + kInsert + "-7->5->NULL\n" + kMenu +
                        kInsert + "-7->5->8->NULL\n" + kMenu},
        SessionCase{"NumberOnALaterLine", "I\n\n \t 6\nQ\n", kMenu + kInsert + "6->NULL\n" + kMenu},
        // The bytes after the digits stay for the menu: "p" prints once more.
        SessionCase{"TextAfterTheDigitsIsMenuInput", "I 7p\nQ\n",
                    kMenu + kInsert + "7->NULL\n" + kMenu + "7->NULL\n" + kMenu},
        SessionCase{"DeleteTheLastNumberLeft", "I 1\nD 1\nQ\n",
                    kMenu + kInsert + "1->NULL\n" + kMenu + kDelete + "NULL\n" + kMenu},
        SessionCase{"DeleteOfAnAbsentNumber", "I 1\nI 3\nD 2\nD 0\nD 4\nQ\n",
                    kMenu + kInsert + "1->NULL\n" + kMenu + kInsert + "1->3->NULL\n" + kMenu +
                        kDelete + "1->3->NULL\n" + kMenu + kDelete + "1->3->NULL\n" + kMenu +
                        kDelete + "1->3->NULL\n" + kMenu},
        SessionCase{
            "SearchEmptyQuotesTheTypedNumber", "S 12\nS -1\nQ\n",
            kMenu + kSearch + "Not found: 12\n" + kMenu + kSearch + "Not found: -1\n" + kMenu},
        SessionCase{"SearchFindsMinusOne", "I -1\nS -1\nS 1\nQ\n",
                    kMenu + kInsert + "-1->NULL\n" + kMenu + kSearch + "Found: -1\n" + kMenu +
                        kSearch + "Not found: 1\n" + kMenu},
        SessionCase{"TheExtremesOfTheRange", "I 2147483647\nI -2147483648\nS -2147483648\nQ\n",
                    kMenu + kInsert + "2147483647->NULL\n" + kMenu + kInsert +
                        "-2147483648->2147483647->NULL\n" + kMenu + kSearch +
                        "Found: -2147483648\n" + kMenu}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// Text that is not a usable number is refused whole, with the list left as
// it was, and none of it is read as menu letters.
INSTANTIATE_TEST_SUITE_P(
    RefusedInput, NumbersetSession,
    ::testing::Values(
        SessionCase{"Word", "I 1\nI abc\nP\nQ\n",
                    kMenu + kInsert + "1->NULL\n" + kMenu + kInsert + "Not a number: abc\n" +
                        kMenu + "1->NULL\n" + kMenu},
        SessionCase{"QuitAfterThePromptIsAWord", "I\nquit\nP\nQ\n",
                    kMenu + kInsert + "Not a number: quit\n" + kMenu + "NULL\n" + kMenu},
        SessionCase{
            "SignAlone", "D -\nS + 5\nQ\n",
            kMenu + kDelete + "Not a number: -\n" + kMenu + kSearch + "Not a number: +\n" + kMenu},
        SessionCase{"SignThenLetters", "S -pq\nQ\n",
                    kMenu + kSearch + "Not a number: -pq\n" + kMenu},
        SessionCase{"BytesAsTyped", "I a\0%d\xff\nQ\n"s,
                    kMenu + kInsert + "Not a number: a\0%d\xff\n"s + kMenu},
        SessionCase{"OutOfRangeIsNeverWrapped",
                    "I 2147483648\nI -2147483649\nI +4294967297\nP\nQ\n",
                    kMenu + kInsert + "Out of range: 2147483648\n" + kMenu + kInsert +
                        "Out of range: -2147483649\n" + kMenu + kInsert +
                        "Out of range: +4294967297\n" + kMenu + "NULL\n" + kMenu},
        SessionCase{"OutOfRangeAtDeleteAndSearch", "I 1\nD 4294967297\nS 99999999999999999999\nQ\n",
                    kMenu + kInsert + "1->NULL\n" + kMenu + kDelete + "Out of range: 4294967297\n" +
                        kMenu + kSearch + "Out of range: 99999999999999999999\n" + kMenu}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// The end of input, at the menu or at a number prompt, ends the run as Q does.
INSTANTIATE_TEST_SUITE_P(
    EndOfInput, NumbersetSession,
    ::testing::Values(SessionCase{"NoInputAtAll", "", kMenu},
                      SessionCase{"AtTheMenu", "I 3\n", kMenu + kInsert + "3->NULL\n" + kMenu},
                      SessionCase{"AtTheInsertPrompt", "I", kMenu + kInsert},
                      SessionCase{"AtTheDeletePromptAfterBlankLines", "D\n\n  \n", kMenu + kDelete},
                      SessionCase{"AtTheSearchPromptAfterASign", "S -",
                                  kMenu + kSearch + "Not a number: -\n" + kMenu}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// Each answer must come back at its full length in the message, so an answer cut to some smaller
// size would fail here. The P that follows shows that the list is still empty after both refusals.
TEST(Numberset, LongNumbersAndWordsAreRefusedWhole) {
    // Well formed as a number but far beyond the range, so the reply has to be "Out of range" and
    // not "Not a number". The parentheses select the constructor taking a count and a character;
    // braces would treat both values as characters.
    const std::string digits(5000, '9');
    const std::string word(5000, 'w');
    ProgramResult result = session("I " + digits + "\nS " + word + "\nP\nQ\n");
    EXPECT_EQ(result.out, kMenu + kInsert + "Out of range: " + digits + "\n" + kMenu + kSearch +
                              "Not a number: " + word + "\n" + kMenu + "NULL\n" + kMenu);
    EXPECT_EQ(result.status, 0);
}

// The node for the last number cannot be allocated: the list is printed as
// it was, the run goes on, and its status tells of the loss.
TEST(Numberset, FailedInsertionPrintsTheListAsItWas) {
    // Runs the same session twice: the first run counts the allocations, the second fails the last
    // of them.
    ProgramRun run;
    run.program = "numberset";
    run.input = "I 1\nI 2\nP\nQ\n";
    ProgramResult clean = testsupport::runProgram(run);
    // The count is of use only if this run went through normally, so the test stops here
    // otherwise.
    ASSERT_EQ(clean.status, 0);
    // Taking the number from the first run avoids fixing it here: if that run made 3 allocations,
    // the third is failed. This picks the node for 2 only as long as printing and quitting
    // allocate nothing after it; a later allocation would become the one that fails.
    run.failNewAt = clean.allocations;
    ProgramResult result = testsupport::runProgram(run);
    // "1->NULL" is expected three times: after the first insertion, after the failed one, and for
    // the P that shows the session still taking commands.
    EXPECT_EQ(result.out, kMenu + kInsert + "1->NULL\n" + kMenu + kInsert + "1->NULL\n" + kMenu +
                              "1->NULL\n" + kMenu);
    // The failure is told on standard error alone, so the dialogue above holds no trace of it but
    // the unchanged list.
    EXPECT_EQ(result.err, "numberset: out of memory\n");
    // The session still ends through Q, yet the earlier failure decides the status.
    EXPECT_EQ(result.status, 100);
}

}  // namespace
