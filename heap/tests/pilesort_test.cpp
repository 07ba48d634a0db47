// pilesort run as a user runs it. The values it draws cannot be chosen, so
// each test reads them from the "Inserting" lines, checks that they are the
// ones the clock's seed gives, and builds the whole expected output from them
// with a heap of its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/program_runner.h"

using testsupport::Output;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

constexpr int kValues = 19;

// The heap rules written again apart from the module: a value rises while its
// parent is smaller; a value sinks towards its greater child, the right one
// when the two are equal.
void referenceInsert(std::vector<int>* slots, int value) {
    slots->push_back(value);
    std::size_t index = slots->size() - 1;
    while (index > 0 && (*slots)[(index - 1) / 2] < (*slots)[index]) {
        std::swap((*slots)[(index - 1) / 2], (*slots)[index]);
        index = (index - 1) / 2;
    }
}

int referenceDelete(std::vector<int>* slots) {
    int top = slots->front();
    slots->front() = slots->back();
    slots->pop_back();
    std::size_t index = 0;
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= slots->size()) {
            break;
        }
        if (child + 1 < slots->size() && (*slots)[child + 1] >= (*slots)[child]) {
            ++child;
        }
        if ((*slots)[index] >= (*slots)[child]) {
            break;
        }
        std::swap((*slots)[index], (*slots)[child]);
        index = child;
    }
    return top;
}

// "<label> <value>: " and the array, with fewer than 20 values.
std::string line(const char* label, int value, const std::vector<int>& slots) {
    std::string text = std::string(label) + " " + std::to_string(value) + ": ";
    for (int slot : slots) {
        char field[16];
        std::snprintf(field, sizeof field, "%6d", slot);
        text += field;
    }
    return text + "\n";
}

// The whole output of a run that drew `values`.
std::string expectedOutput(const std::vector<int>& values) {
    std::vector<int> slots;
    std::string text;
    for (int value : values) {
        referenceInsert(&slots, value);
        text += line("Inserting", value, slots);
    }
    while (!slots.empty()) {
        int value = referenceDelete(&slots);
        text += line("Deleting", value, slots);
    }
    return text;
}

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

// The values a run seeded with `seed` draws.
std::vector<int> documentedDraw(std::time_t seed) {
    std::srand(static_cast<unsigned>(seed));
    std::vector<int> values;
    values.reserve(kValues);
    for (int count = 0; count < kValues; ++count) {
        values.push_back(std::rand() % 20 * 3 + 1);
    }
    return values;
}

struct RunCase {
    const char* name;
    std::vector<std::string> args;
    bool closeInput;
};

void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class PilesortRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(PilesortRun, PrintsEveryInsertionAndDeletion) {
    ProgramRun run;
    run.program = "pilesort";
    run.args = GetParam().args;
    run.closeInput = GetParam().closeInput;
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

INSTANTIATE_TEST_SUITE_P(Cases, PilesortRun,
                         ::testing::Values(RunCase{"NoArguments", {}, false},
                                           RunCase{"ArgumentsAreIgnored", {"--help", "20"}, false},
                                           RunCase{"InputIsNotRead", {}, true}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return info.param.name;
                         });

TEST(Pilesort, WriteErrorIsReported) {
    ProgramRun run;
    run.program = "pilesort";
    run.output = Output::Full;
    ProgramResult full = testsupport::runProgram(run);
    EXPECT_EQ(full.err, "pilesort: cannot write standard output: No space left on device\n");
    EXPECT_EQ(full.status, 2);

    run.output = Output::Closed;
    ProgramResult closed = testsupport::runProgram(run);
    EXPECT_EQ(closed.err, "pilesort: cannot write standard output: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 2);
}

// The heap's header and its slots are the run's only allocations. Without
// either the run writes nothing on standard output, ends with status 100 and
// with its own line on standard error, after the heap's own when the slots
// failed.
TEST(Pilesort, NoMemoryForTheHeapEndsTheRun) {
    ProgramRun clean;
    clean.program = "pilesort";
    ASSERT_EQ(testsupport::runProgram(clean).allocations, 2);
    const char* messages[] = {"pilesort: out of memory\n",
                              "Error : not enough memory!\npilesort: out of memory\n"};
    for (long n = 1; n <= 2; ++n) {
        ProgramRun run;
        run.program = "pilesort";
        run.failNewAt = n;
        ProgramResult result = testsupport::runProgram(run);
        EXPECT_EQ(result.signal, 0) << "allocation " << n;
        EXPECT_EQ(result.out, "") << "allocation " << n;
        EXPECT_EQ(result.err, messages[n - 1]) << "allocation " << n;
        EXPECT_EQ(result.status, 100) << "allocation " << n;
    }
}

}  // namespace
