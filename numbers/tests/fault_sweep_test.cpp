// Every allocation failing in turn, alone or with every later one: in the
// number list, where a failed insertion must leave the list exactly as it
// was and give back all it took, and in whole numberset sessions, whose
// output must be what the session owes, less what was lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "numbers/tests/number_list_kit.h"
#include "testsupport/fault_sweep.h"

using number_list_kit::Needs;
using testsupport::DegradePaths;
using testsupport::FailureMode;
using testsupport::ProgramRun;

namespace {

class NumberListUnderFaults : public ::testing::TestWithParam<FailureMode> {};

// A number at the front, in the middle and at the end, and a repeat, each
// inserted into a list holding the numbers before it. addNode allocates one
// node for a new number and nothing for a repeat (the list's documented
// cost), so a new number's sweep has one point, whose failure addNode
// reports with -1, and a repeat's has none.
TEST_P(NumberListUnderFaults, FailedInsertionLeavesTheListAsItWas) {
    const std::vector<int> numbers = {50, 10, 30, 90, 30};
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        SCOPED_TRACE("inserting " + std::to_string(numbers[step]) + " after " +
                     std::to_string(step) + " numbers");
        const bool isNew = step < 4;  // the first four numbers are distinct
        number_list::NumberList* list = nullptr;
        auto build = [&] {
            list = number_list::createList();
            ASSERT_NE(list, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(number_list::addNode(list, numbers[i]), 0);
            }
        };
        build();
        const std::vector<int> before = number_list_kit::contents(list);
        number_list::destroyList(list);
        int result = 0;
        long points = testsupport::sweepAllocations(
            {.build = build,
             .attempt = [&] { result = number_list::addNode(list, numbers[step]); },
             .afterFailure =
                 [&] {
                     ASSERT_EQ(result, -1);
                     ASSERT_EQ(number_list_check::checkList(list), 1);
                     ASSERT_EQ(number_list_kit::contents(list), before);
                 },
             .destroy = [&] { number_list::destroyList(list); }},
            GetParam());
        EXPECT_EQ(points, isNew ? 1 : 0) << "one node for a new number, none for a repeat";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NumberListUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

// The sessions' refused texts are either short or thousands of bytes long;
// only the long ones make the reading buffer grow.
const std::size_t kLongText = 1000;

// The number prompts that `session` writes.
std::size_t promptsOf(const std::string& session) {
    std::size_t prompts = 0;
    number_list_kit::Model(session, [&](std::size_t prompt, Needs, const std::string&) {
        prompts = std::max(prompts, prompt + 1);
        return false;
    }).dialogue();
    return prompts;
}

// numberset over `session`. Without the list (the first allocation): "Cannot
// create list"; without the reading buffer (the second): nothing but the
// message. Past those, a failure loses
// the answer at one prompt (with every later allocation failing, at that
// prompt and every later one): a number to insert that is not yet there, or
// a long refused text, which is then consumed without being quoted.
DegradePaths numbersetPaths(const std::string& session, FailureMode mode) {
    DegradePaths paths{
        .earlyEnds = {{"Cannot create list\n", "", 100}, {"", "numberset: out of memory\n", 100}}};
    const std::size_t prompts = promptsOf(session);
    for (std::size_t first = 0; first <= prompts; ++first) {
        auto lost = [first, mode](std::size_t prompt, Needs needs, const std::string& typed) {
            bool struck = mode == FailureMode::OnlyNth ? prompt == first : prompt >= first;
            return struck && (needs == Needs::Node || typed.size() >= kLongText);
        };
        paths.outputs.push_back(number_list_kit::Model(session, lost).dialogue());
    }
    return paths;
}

struct SweepRow {
    const char* name;
    std::string session;
    long leastPoints;  // the sweep must find more allocation points than this
};

void PrintTo(const SweepRow& row, std::ostream* out) {
    *out << row.name;
}

const SweepRow kSweepRows[] = {
    // Insertions at each place, a repeat, numbers at both ends of the range,
    // searches that hit and miss, deletions that hit and miss, refused text
    // long enough to make the reading buffer grow (of menu letters, which
    // must not be read as commands when it cannot be kept), prints, and quit
    // in lower case.
    {"SessionWithEveryCommand",
     "I 5\nI 3\nI 9\ni 7\nI 5\nI -2147483648\nI 2147483647\nP\nS 9\ns 4\nD 3\nD 8\nI " +
         std::string(3000, 'p') + "\nS 99999999999\nd 2147483647\nP\nq\n",
     5},
    // A number too long to keep and a long word, then an insertion after
    // the buffer has grown.
    {"LongTextsThenAnInsertion",
     "I 5\nI 3\nI " + std::string(3000, '7') + "\nS " + std::string(3000, 'p') +
         "\nI 9\nD 3\nP\nQ\n",
     5},
};

class NumbersetUnderFaults : public ::testing::TestWithParam<std::tuple<SweepRow, FailureMode>> {};

TEST_P(NumbersetUnderFaults, OutputIsTheSessionLessWhatWasLost) {
    const auto& [row, mode] = GetParam();
    ProgramRun run{.program = "numberset", .input = row.session};
    ASSERT_EQ(testsupport::runProgram(run).out, number_list_kit::Model(row.session).dialogue());
    long points = testsupport::sweepProgram(run, numbersetPaths(row.session, mode), mode);
    EXPECT_GT(points, row.leastPoints);
    RecordProperty("allocation_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(Sessions, NumbersetUnderFaults,
                         ::testing::Combine(::testing::ValuesIn(kSweepRows),
                                            ::testing::ValuesIn(testsupport::kFailureModes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    testsupport::modeName(std::get<1>(info.param));
                         });

}  // namespace
