// balancetree run as a user runs it. Its numbers are random, so each test
// reads them from the first line, checks that they are the clock-seeded draw,
// and computes the rest of the output from them with the plain model. Bad
// input, stray arguments and failing streams are in the bad-input table,
// failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "avl/tests/avl_kit.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

std::string firstLine(const std::string& out) {
    return out.substr(0, out.find('\n') + 1);
}

// 1 when `numbers` are what the generator gives after srand with some
// second from `start` to `end`.
int isClockSeededDraw(const std::vector<int>& numbers, std::time_t start, std::time_t end) {
    for (std::time_t second = start; second <= end; ++second) {
        if (avl_kit::drawnAt(second) == numbers) {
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

    std::vector<int> numbers = avl_kit::drawnNumbers(result.out);
    ASSERT_EQ(numbers.size(), 20u) << result.out;
    EXPECT_EQ(isClockSeededDraw(numbers, start, end), 1) << firstLine(result.out);
    EXPECT_EQ(result.out, firstLine(result.out) + avl_kit::report(numbers));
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
