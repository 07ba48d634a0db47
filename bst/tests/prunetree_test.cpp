// prunetree run as a user runs it. Its numbers are random, so each test reads
// them from the first line of the run's output and works out the rest of the
// expected output with the plain model tree of the kit; standard output,
// standard error and the exit status are checked apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bst/tests/bst_kit.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

using bst_kit::counting;
using bst_kit::drawnNumbers;
using bst_kit::expectedRun;
using bst_kit::kDrawCount;
using bst_kit::kPicture;
using bst_kit::kPrompt;

ProgramResult prune(const std::string& input) {
    ProgramRun run;
    run.program = "prunetree";
    run.input = input;
    return testsupport::runProgram(run);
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
        matched = bst_kit::drawnAt(second) == drawn;
    }
    EXPECT_TRUE(matched) << result.out.substr(0, result.out.find('\n'));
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

}  // namespace
