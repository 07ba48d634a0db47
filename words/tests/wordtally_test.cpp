// wordtally run as a user runs it: standard input in; standard output,
// standard error and the exit status checked apart.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/program_runner.h"

using testsupport::Output;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

ProgramResult tally(const std::string& input) {
    ProgramRun run;
    run.program = "wordtally";
    run.input = input;
    return testsupport::runProgram(run);
}

struct TallyCase {
    const char* name;
    std::string input;
    std::string output;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const TallyCase& row, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(row.name));
}

class WordtallyOutput : public ::testing::TestWithParam<TallyCase> {};

TEST_P(WordtallyOutput, PrintsTheTally) {
    ProgramResult result = tally(GetParam().input);
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordtallyOutput,
    ::testing::Values(TallyCase{"Empty", "", ""}, TallyCase{"SeparatorsOnly", " \n\t\v\f\r \n", ""},
                      TallyCase{"RepeatsAnywhere", "to be or not to be\nto\n",
                                "be\t2\nnot\t1\nor\t1\nto\t3\n"},
                      TallyCase{"CaseAndPunctuationCountApart", "Word word word, word",
                                "Word\t1\nword\t2\nword,\t1\n"},
                      TallyCase{"UpperCaseInitialsFirst", "beta Alpha alpha Beta",
                                "Alpha\t1\nBeta\t1\nalpha\t1\nbeta\t1\n"},
                      TallyCase{"LastWordWithoutNewline", "one two", "one\t1\ntwo\t1\n"},
                      TallyCase{"RunsOfSeparators", "a \t\n\n  b\r\n\fa", "a\t2\nb\t1\n"},
                      TallyCase{"HighBytesAfterAscii", "\xff z \x80", "z\t1\n\x80\t1\n\xff\t1\n"},
                      TallyCase{"PercentSignsArePrintedAsTyped", "%s %d%n", "%d%n\t1\n%s\t1\n"}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return info.param.name; });

TEST(Wordtally, ArgumentsAreIgnored) {
    ProgramRun run;
    run.program = "wordtally";
    run.args = {"--help", "file"};
    run.input = "b a";
    ProgramResult result = testsupport::runProgram(run);
    EXPECT_EQ(result.out, "a\t1\nb\t1\n");
    EXPECT_EQ(result.status, 0);
}

// A NUL byte ends the kept word: what follows it up to white space is
// dropped, and a word that starts with one is the empty word, printed first.
TEST(Wordtally, NulByteEndsTheKeptWord) {
    using std::string_literals::operator""s;
    ProgramResult result = tally("ab\0cd ab \0x\n\0"s);
    EXPECT_EQ(result.out, "\t2\nab\t2\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(Wordtally, LongWordIsOneWord) {
    std::string word(300000, 'w');
    ProgramResult result = tally(word + " x " + word);
    EXPECT_EQ(result.out, word + "\t2\nx\t1\n");
    EXPECT_EQ(result.status, 0);
}

TEST(Wordtally, UnreadableInputIsAnErrorNotAnEmptyTally) {
    ProgramRun run;
    run.program = "wordtally";
    run.inputPath = "/";
    ProgramResult directory = testsupport::runProgram(run);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "wordtally: cannot read standard input: Is a directory\n");
    EXPECT_EQ(directory.status, 2);

    run.inputPath.clear();
    run.closeInput = true;
    ProgramResult closed = testsupport::runProgram(run);
    EXPECT_EQ(closed.out, "");
    EXPECT_EQ(closed.err, "wordtally: cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 2);
}

TEST(Wordtally, WriteErrorIsReported) {
    ProgramRun run;
    run.program = "wordtally";
    run.input = "some words to print";
    run.output = Output::Full;
    ProgramResult full = testsupport::runProgram(run);
    EXPECT_EQ(full.err, "wordtally: cannot write standard output: No space left on device\n");
    EXPECT_EQ(full.status, 2);

    run.output = Output::Closed;
    ProgramResult closed = testsupport::runProgram(run);
    EXPECT_EQ(closed.err, "wordtally: cannot write standard output: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 2);
}

// Every allocation of a run, failed one at a time: the run still ends by
// itself, says what happened and never exits 0 with a partial tally.
TEST(Wordtally, EveryFailedAllocationEndsInTheOutOfMemoryOutcome) {
    const std::string input = "b a b c a\n";
    ProgramResult clean = tally(input);
    ASSERT_EQ(clean.status, 0);
    ASSERT_GT(clean.allocations, 4);
    for (long n = 1; n <= clean.allocations; ++n) {
        ProgramRun run;
        run.program = "wordtally";
        run.input = input;
        run.failNewAt = n;
        ProgramResult result = testsupport::runProgram(run);
        ASSERT_EQ(result.signal, 0) << "allocation " << n;
        ASSERT_EQ(result.status, 100) << "allocation " << n;
        if (n == 1) {
            EXPECT_EQ(result.out, "Cannot create list\n");
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(result.err, "wordtally: out of memory\n") << "allocation " << n;
        }
    }
}

}  // namespace
