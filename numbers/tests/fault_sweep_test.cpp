// Every allocation failing in turn: in the number list, where a failed
// insertion must leave the list exactly as it was, and in a whole numberset
// session that uses every command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "testsupport/fault_sweep.h"

using testsupport::ProgramRun;

namespace {

std::vector<int> contents(const number_list::NumberList* list) {
    std::vector<int> numbers;
    for (const auto* node = list->front; node != nullptr; node = node->forward) {
        numbers.push_back(node->number);
    }
    return numbers;
}

// A number at the front, in the middle and at the end, and a repeat.
TEST(NumberListUnderFaults, FailedInsertionLeavesTheListAsItWas) {
    number_list::NumberList* list = number_list::createList();
    ASSERT_NE(list, nullptr);
    for (int number : {50, 10, 30, 90, 30}) {
        const std::vector<int> before = contents(list);
        testsupport::sweepAllocations([&] { number_list::addNode(list, number); },
                                      [&] {
                                          ASSERT_EQ(number_list_check::checkList(list), 1);
                                          ASSERT_EQ(contents(list), before) << number;
                                      });
    }
    EXPECT_EQ(contents(list), (std::vector<int>{10, 30, 50, 90}));
    number_list::destroyList(list);
}

// Insertions at each place, a repeat, numbers at both ends of the range,
// searches that hit and miss, deletions that hit and miss, refused text long
// enough to make the reading buffer grow, prints, and quit in lower case.
TEST(NumbersetUnderFaults, SweepOfASessionWithEveryCommand) {
    ProgramRun run;
    run.program = "numberset";
    run.input =
        "I 5\nI 3\nI 9\ni 7\nI 5\nI -2147483648\nI 2147483647\nP\nS 9\ns 4\nD 3\nD 8\n"
        "I " +
        std::string(3000, 'x') + "\nS 99999999999\nd 2147483647\nP\nq\n";
    long points = testsupport::sweepProgram(run, {{"Cannot create list\n", "", 100}});
    EXPECT_GT(points, 5);
    RecordProperty("allocation_points", static_cast<int>(points));
}

}  // namespace
