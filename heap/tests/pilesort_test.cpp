// pilesort run as a user runs it. The values it draws cannot be chosen, so
// each test reads them from the "Inserting" lines, checks that they are the
// ones the clock's seed gives, and builds the whole expected output from them
// with a heap of its own. Bad input, stray arguments and failing streams
// are in the bad-input table, failing allocations in the fault sweeps.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "heap/tests/max_heap_kit.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

using max_heap_kit::drawnAt;
using max_heap_kit::drawnValues;
using max_heap_kit::expectedOutput;
using max_heap_kit::kValues;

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
        seeded = drawnAt(seed) == values;
    }
    EXPECT_TRUE(seeded) << "the values do not come from a seed of the run's time";
    EXPECT_EQ(result.out, expectedOutput(values));
}

}  // namespace
