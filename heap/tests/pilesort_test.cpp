// pilesort run as a user runs it. The values it draws cannot be chosen, so
// each test reads them from the "Inserting" lines, checks that they are the
// ones the clock's seed gives, and builds the whole expected output from them
// with a heap of its own. Bad input, stray arguments and failing streams
// are in the bad-input table, failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "heap/tests/pilesort_model.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

using pilesort_model::documentedDraw;
using pilesort_model::expectedOutput;
using pilesort_model::kValues;

// The values named by the "Inserting" lines, in order.
std::vector<int> drawnValues(const std::string& out) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        std::string text = out.substr(start, end - start);
        int value = 0;
        int used = 0;
        if (std::sscanf(text.c_str(), "Inserting %d: %n", &value, &used) == 1 && used > 0) {
            values.push_back(value);
        }
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return values;
}

TEST(Pilesort, PrintsEveryInsertionAndDeletion) {
    ProgramRun run;
    run.program = "pilesort";
    std::time_t before = std::time(nullptr);
    ProgramResult result = testsupport::runProgram(run);
    std::time_t after = std::time(nullptr);

    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    std::vector<int> values = drawnValues(result.out);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kValues)) << result.out;
    bool seeded = false;
    for (std::time_t seed = before; seed <= after && !seeded; ++seed) {
        seeded = documentedDraw(seed) == values;
    }
    EXPECT_TRUE(seeded) << "the values do not come from a seed of the run's time";
    EXPECT_EQ(result.out, expectedOutput(values));
}

}  // namespace
