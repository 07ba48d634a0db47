// balancetree run as a user runs it. Its numbers are random, so each test
// reads them from the first line, checks that they are the clock-seeded draw,
// and computes the rest of the output from them with the plain model. Bad
// input, stray arguments and failing streams are in the bad-input table,
// failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "avl/tests/avl_model.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

const char kFirstLineStart[] = "Inserting: ";

// The numbers of the first line, which must be "Inserting: " and 20 numbers
// from 1 to 60, each followed by a blank. Empty when the line is not so.
std::vector<int> drawnNumbers(const std::string& out) {
    std::vector<int> numbers;
    if (out.rfind(kFirstLineStart, 0) != 0) {
        return {};
    }
    size_t at = sizeof kFirstLineStart - 1;
    while (at < out.size() && out[at] != '\n') {
        size_t blank = out.find(' ', at);
        if (blank == std::string::npos || blank == at || blank - at > 2) {
            return {};
        }
        std::string digits = out.substr(at, blank - at);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') {
            return {};
        }
        numbers.push_back(std::stoi(digits));
        if (numbers.back() > 60) {
            return {};
        }
        at = blank + 1;
    }
    if (at == out.size() || numbers.size() != 20) {
        return {};
    }
    return numbers;
}

std::string firstLine(const std::string& out) {
    return out.substr(0, out.find('\n') + 1);
}

// 1 when `numbers` are what the generator gives after srand with some
// second from `start` to `end`.
int isClockSeededDraw(const std::vector<int>& numbers, std::time_t start, std::time_t end) {
    for (std::time_t second = start; second <= end; ++second) {
        std::srand(static_cast<unsigned>(second));
        std::vector<int> drawn;
        for (size_t draw = 0; draw < numbers.size(); ++draw) {
            drawn.push_back(std::rand() % 60 + 1);
        }
        if (drawn == numbers) {
            return 1;
        }
    }
    return 0;
}

// A whole normal run: the documented draw, then exactly what the model
// gives for it, nothing on standard error, status 0.
void expectFullRun(const ProgramRun& run) {
    std::time_t start = std::time(nullptr);
    ProgramResult result = testsupport::runProgram(run);
    std::time_t end = std::time(nullptr);

    std::vector<int> numbers = drawnNumbers(result.out);
    ASSERT_EQ(numbers.size(), 20u) << result.out;
    EXPECT_EQ(isClockSeededDraw(numbers, start, end), 1) << firstLine(result.out);
    EXPECT_EQ(result.out, firstLine(result.out) + avl_model::report(numbers));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);

    // The same output, read by eye: 25 lines, the root the one line at the
    // margin of the picture, and a height of 5 or 6.
    std::vector<std::string> lines;
    for (size_t at = 0; at < result.out.size();) {
        size_t end_of_line = result.out.find('\n', at);
        lines.push_back(result.out.substr(at, end_of_line - at));
        at = end_of_line + 1;
    }
    ASSERT_EQ(lines.size(), 25u);
    int atMargin = 0;
    for (size_t line = 3; line < 23; ++line) {
        atMargin += lines[line][0] != '\t';
    }
    EXPECT_EQ(atMargin, 1);
    EXPECT_TRUE(lines[23] == "Height of tree: 5" || lines[23] == "Height of tree: 6") << lines[23];
    EXPECT_EQ(lines[24], "# of nodes: 20");
}

TEST(Balancetree, WritesTheTreeOfItsDraw) {
    ProgramRun run;
    run.program = "balancetree";
    expectFullRun(run);
}

}  // namespace
