// prunetree run as a user runs it. Its numbers are random, so each test reads
// them from the first line of the run's output and works out the rest of the
// expected output with a small model tree of its own; standard output,
// standard error and the exit status are checked apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bst/tests/bst_model.h"
#include "testsupport/program_runner.h"

using testsupport::Output;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

const std::string kPrompt = "Input a number to delete: ";
const std::string kPicture = "Tree representation:\n";
const int kDrawCount = 19;

using bst_model::Link;
using bst_model::modelDelete;
using bst_model::modelInsert;
using bst_model::modelPicture;

std::string picture(const Link& root) {
    std::string out = kPicture;
    modelPicture(root, 0, &out);
    return out;
}

// The numbers of the run's first line, "Inserting: " and each number with a
// blank; empty when the line is not of that form.
std::vector<int> drawnNumbers(const std::string& out) {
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

// An optional sign and digits, as "%d" takes them.
bool isNumber(const std::string& token) {
    std::size_t digits = token[0] == '+' || token[0] == '-' ? 1 : 0;
    return token.size() > digits &&
           token.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The whole expected output of a run that drew `drawn`, of which the tree
// holds `stored`, given `input`. The inputs here are whole tokens: a token
// that is a number, or one that stops the loop.
std::string expectedRun(const std::vector<int>& drawn, const std::vector<int>& stored,
                        const std::string& input) {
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
    Link root;
    for (int number : stored) {
        modelInsert(root, number);
    }
    out += picture(root);

    std::istringstream tokens(input);
    std::string token;
    for (;;) {
        out += kPrompt;
        if (!(tokens >> token) || !isNumber(token)) {
            break;
        }
        errno = 0;
        long long value = std::strtoll(token.c_str(), nullptr, 10);
        if (errno != 0 || value < INT_MIN || value > INT_MAX) {
            out += token + " not found\n";
        } else if (!modelDelete(root, static_cast<int>(value))) {
            out += std::to_string(value) + " not found\n";
        }
        out += picture(root);
    }
    return out;
}

std::string expectedRun(const std::vector<int>& drawn, const std::string& input) {
    return expectedRun(drawn, drawn, input);
}

ProgramResult prune(const std::string& input) {
    ProgramRun run;
    run.program = "prunetree";
    run.input = input;
    return testsupport::runProgram(run);
}

// "first first+step ... last" and a newline.
std::string counting(int first, int last, int step) {
    std::string text;
    for (int number = first; number != last + step; number += step) {
        text += std::to_string(number) + " ";
    }
    return text + "\n";
}

std::string shuffled() {
    std::vector<int> numbers;
    for (int number = 1; number <= 100; ++number) {
        numbers.push_back(number);
    }
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(20261218));
    std::string text;
    for (int number : numbers) {
        text += std::to_string(number) + "\n";
    }
    return text;
}

// Every number from 1 to 100, typed with a plus sign or leading zeros.
std::string signedAndPadded() {
    std::string text;
    for (int number = 1; number <= 100; ++number) {
        text += (number % 2 ? "+000" : "00") + std::to_string(number) + " ";
    }
    return text;
}

// Numbers past the 32-bit range; wrapped, each would fall on 1 to 100 or on
// the range's ends.
std::string outOfRange() {
    std::string text = "2147483648 -2147483649 99999999999999999999999 +4294967296 ";
    for (long long number = 1; number <= 100; ++number) {
        text +=
            std::to_string((1LL << 32) + number) + " " + std::to_string(number - (1LL << 32)) + " ";
    }
    return text;
}

struct SessionCase {
    const char* name;
    std::string input;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SessionCase& row, std::ostream* out) {
    *out << row.name;
}

class PrunetreeSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(PrunetreeSession, WritesExactlyTheDialogue) {
    ProgramResult result = prune(GetParam().input);
    std::vector<int> drawn = drawnNumbers(result.out);
    ASSERT_EQ(drawn.size(), kDrawCount) << result.out.substr(0, result.out.find('\n'));
    EXPECT_EQ(result.out, expectedRun(drawn, GetParam().input));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrunetreeSession,
    ::testing::Values(SessionCase{"NothingTyped", ""}, SessionCase{"OnlySeparators", " \n\t\r\n"},
                      SessionCase{"LetterAtFirstPrompt", "x 5\n"},
                      SessionCase{"SignAloneStops", "- 5\n"},
                      SessionCase{"AscendingThreeTimes", counting(1, 100, 1) + counting(1, 100, 1) +
                                                             counting(1, 100, 1) + "q\n"},
                      SessionCase{"DescendingTwice", counting(100, 1, -1) + counting(100, 1, -1)},
                      SessionCase{"ShuffledTwice", shuffled() + shuffled()},
                      SessionCase{"NeverDrawn", "0 101 -5 -100 2147483647 -2147483648 -0\n"},
                      SessionCase{"SignsAndLeadingZeros", signedAndPadded() + signedAndPadded()},
                      SessionCase{"OutOfRangeIsNeverWrapped", outOfRange()},
                      SessionCase{"AnySeparators", "1 2\t3\n\n\v\f4\r\n 5"},
                      SessionCase{"StopsAtTheFirstWord", "1 2 stop 3 4\n" + counting(1, 100, 1)}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// The numbers are those of srand(time(...)) and rand() % 100 + 1, seeded
// once with the second the run started in.
TEST(Prunetree, DrawsFromTheClockSeededGenerator) {
    std::time_t before = std::time(nullptr);
    ProgramResult result = prune("");
    std::time_t after = std::time(nullptr);
    std::vector<int> drawn = drawnNumbers(result.out);
    ASSERT_EQ(drawn.size(), kDrawCount);
    bool matched = false;
    for (std::time_t second = before; second <= after && !matched; ++second) {
        std::srand(static_cast<unsigned>(second));
        std::vector<int> expected;
        expected.reserve(kDrawCount);
        for (int count = 0; count < kDrawCount; ++count) {
            expected.push_back(std::rand() % 100 + 1);
        }
        matched = expected == drawn;
    }
    EXPECT_TRUE(matched) << result.out.substr(0, result.out.find('\n'));
}

TEST(Prunetree, ArgumentsAreIgnored) {
    ProgramRun run;
    run.program = "prunetree";
    run.args = {"--help", "42"};
    run.input = "42\n";
    ProgramResult result = testsupport::runProgram(run);
    std::vector<int> drawn = drawnNumbers(result.out);
    ASSERT_EQ(drawn.size(), kDrawCount);
    EXPECT_EQ(result.out, expectedRun(drawn, "42\n"));
    EXPECT_EQ(result.status, 0);
}

// A failed read is not the end of the input: it is reported after the
// prompt it failed at.
TEST(Prunetree, UnreadableInputIsReported) {
    ProgramRun run;
    run.program = "prunetree";
    run.inputPath = "/";
    ProgramResult directory = testsupport::runProgram(run);
    EXPECT_EQ(directory.out, expectedRun(drawnNumbers(directory.out), ""));
    EXPECT_EQ(directory.err, "prunetree: cannot read standard input: Is a directory\n");
    EXPECT_EQ(directory.status, 2);

    run.inputPath.clear();
    run.closeInput = true;
    ProgramResult closed = testsupport::runProgram(run);
    EXPECT_EQ(closed.out, expectedRun(drawnNumbers(closed.out), ""));
    EXPECT_EQ(closed.err, "prunetree: cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 2);
}

TEST(Prunetree, WriteErrorIsReported) {
    ProgramRun run;
    run.program = "prunetree";
    run.input = "1 2 3\n";
    run.output = Output::Full;
    ProgramResult full = testsupport::runProgram(run);
    EXPECT_EQ(full.err, "prunetree: cannot write standard output: No space left on device\n");
    EXPECT_EQ(full.status, 2);

    run.output = Output::Closed;
    ProgramResult closed = testsupport::runProgram(run);
    EXPECT_EQ(closed.err, "prunetree: cannot write standard output: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 2);
}

// A number too long for the input buffer's first block: echoed whole as
// typed; when the buffer cannot grow (the run's last allocation), the number
// is noted as lost and the unchanged picture follows.
TEST(Prunetree, HugeNumberIsEchoedOrNotedAsLost) {
    const std::string input = std::string(2000, '9') + "\n";
    ProgramResult clean = prune(input);
    std::vector<int> drawn = drawnNumbers(clean.out);
    ASSERT_EQ(drawn.size(), kDrawCount);
    EXPECT_EQ(clean.out, expectedRun(drawn, input));
    EXPECT_EQ(clean.status, 0);

    ProgramRun run;
    run.program = "prunetree";
    run.input = input;
    run.failNewAt = clean.allocations;
    ProgramResult lost = testsupport::runProgram(run);
    drawn = drawnNumbers(lost.out);
    ASSERT_EQ(drawn.size(), kDrawCount);
    const std::string shown = expectedRun(drawn, "");  // ends with the first prompt
    const std::size_t picture = shown.find(kPicture);
    EXPECT_EQ(lost.out,
              shown + shown.substr(picture, shown.size() - kPrompt.size() - picture) + kPrompt);
    EXPECT_EQ(lost.err, "prunetree: out of memory\n");
    EXPECT_EQ(lost.status, 100);
}

// Every allocation of a run, failed one at a time: the tree header (nothing
// but "Cannot create tree"), the input buffer (nothing written), or one node
// (its number drawn and written, but missing from the tree). Each ends in
// status 100, never in a crash or a silent 0.
TEST(Prunetree, EveryFailedAllocationEndsInTheOutOfMemoryOutcome) {
    const std::string input = counting(1, 100, 1);
    ProgramResult clean = prune(input);
    ASSERT_EQ(clean.status, 0);
    ASSERT_GT(clean.allocations, kDrawCount);
    for (long n = 1; n <= clean.allocations; ++n) {
        ProgramRun run;
        run.program = "prunetree";
        run.input = input;
        run.failNewAt = n;
        ProgramResult result = testsupport::runProgram(run);
        ASSERT_EQ(result.signal, 0) << "allocation " << n;
        ASSERT_EQ(result.status, 100) << "allocation " << n;
        if (result.out == "Cannot create tree\n") {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(result.err, "");
            continue;
        }
        EXPECT_EQ(result.err, "prunetree: out of memory\n") << "allocation " << n;
        if (result.out.empty()) {
            continue;
        }
        std::vector<int> drawn = drawnNumbers(result.out);
        ASSERT_EQ(drawn.size(), kDrawCount) << "allocation " << n;
        bool oneMissing = false;
        for (std::size_t missing = 0; missing < drawn.size() && !oneMissing; ++missing) {
            std::vector<int> stored = drawn;
            stored.erase(stored.begin() + static_cast<long>(missing));
            oneMissing = result.out == expectedRun(drawn, stored, input);
        }
        EXPECT_TRUE(oneMissing) << "allocation " << n << ":\n" << result.out;
    }
}

}  // namespace
