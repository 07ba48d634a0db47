// The number list's operations, results and invariants.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "numbers/tests/number_list_kit.h"
#include "testsupport/alloc_failure.h"

using number_list::NumberList;

namespace {

// Gives each test its own empty list and destroys whichever list list_ points to at the end, so a
// test may swap the list through reset().
class NumberLists : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which then passes null to
    // destroyList; that call returns 0 as well.
    void SetUp() override {
        list_ = number_list::createList();
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(number_list::destroyList(list_), 0);
    }
    // Results are not looked at here; the tests that use it check the list afterwards.
    void addAll(const std::vector<int>& numbers) {
        for (int number : numbers) {
            number_list::addNode(list_, number);
        }
    }
    // Starts over with a new empty list.
    void reset() {
        // The old list goes first, since list_ is the only pointer to it.
        number_list::destroyList(list_);
        list_ = number_list::createList();
        ASSERT_NE(list_, nullptr);
    }
    std::string printed() {
        // The namespace must be spelled out, because inside the class the bare name finds this
        // method, which takes no list.
        return number_list_kit::printed(list_);
    }

    NumberList* list_ = nullptr;
};

TEST_F(NumberLists, NewListIsEmpty) {
    EXPECT_EQ(number_list::listCount(list_), 0);
    EXPECT_EQ(number_list::emptyList(list_), 1);
    EXPECT_EQ(list_->front, nullptr);
    EXPECT_EQ(printed(), "NULL\n");
    // Starting from 7 shows that a missed search overwrites the out parameter with -1. A missed
    // removal, below, leaves its own 7 as it was.
    int found = 7;
    EXPECT_EQ(number_list::searchList(list_, 7, &found), 0);
    EXPECT_EQ(found, -1);
    int removed = 7;
    EXPECT_EQ(number_list::removeNode(list_, 5, &removed), 0);
    EXPECT_EQ(removed, 7);
}

// Each row inserts in turn; the last insertions land at the front, between
// two numbers, past the end and on a number already there.
TEST_F(NumberLists, AddLinksEachNumberAtItsPlace) {
    // results[i] is what addNode returns for numbers[i]: 0 when a node was linked, 1 when the
    // number was already there.
    struct Case {
        std::vector<int> numbers;
        std::vector<int> results;
        const char* printed;
    };
    // In the row with the extremes, INT_MIN goes in front of -1, INT_MAX goes after 1, and the
    // second -1 returns 1 and adds nothing, so six insertions leave five nodes.
    const Case cases[] = {
        {{5}, {0}, "5->NULL\n"},
        {{5, 3}, {0, 0}, "3->5->NULL\n"},
        {{5, 3, 9}, {0, 0, 0}, "3->5->9->NULL\n"},
        {{3, 9, 5}, {0, 0, 0}, "3->5->9->NULL\n"},
        {{5, 3, 9, 5, 3, 9}, {0, 0, 0, 1, 1, 1}, "3->5->9->NULL\n"},
        {{0, -1, 1, INT_MIN, INT_MAX, -1},
         {0, 0, 0, 0, 0, 1},
         "-2147483648->-1->0->1->2147483647->NULL\n"},
        {{INT_MAX, INT_MIN}, {0, 0}, "-2147483648->2147483647->NULL\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("building ") + row.printed);
        reset();
        // Checking after each insertion ties a broken link to the number that caused it, not just
        // to the finished list.
        for (std::size_t i = 0; i < row.numbers.size(); ++i) {
            EXPECT_EQ(number_list::addNode(list_, row.numbers[i]), row.results[i])
                << "adding " << row.numbers[i];
            EXPECT_EQ(number_list_check::checkList(list_), 1);
        }
        // The set drops repeats, so {5, 3, 9, 5, 3, 9} must count 3.
        const std::set<int> distinct(row.numbers.begin(), row.numbers.end());
        EXPECT_EQ(number_list::listCount(list_), static_cast<int>(distinct.size()));
        EXPECT_EQ(number_list::emptyList(list_), 0);
        EXPECT_EQ(printed(), row.printed);
    }
}

TEST_F(NumberLists, InsertionBetweenKeepsTheFront) {
    addAll({3, 9});
    // The node's address is kept, not its number, so replacing the front by a new node that also
    // holds 3 would be noticed.
    const number_list::NumberListNode* front = list_->front;
    ASSERT_EQ(number_list::addNode(list_, 5), 0);
    EXPECT_EQ(list_->front, front);
    EXPECT_EQ(list_->front->forward->number, 5);
}

// Lookups at, below, between and above the stored numbers; -1 is found like
// any other number.
TEST_F(NumberLists, SearchTellsFoundFromAbsentByItsResult) {
    addAll({-5, -1, 4});
    struct Case {
        int number;
        int result;
        int found;
    };
    // The rows for -1 and -3 both leave -1 in found; only the result, 1 against 0, tells them
    // apart.
    const Case cases[] = {{-5, 1, -5}, {-1, 1, -1}, {4, 1, 4},  {-6, 0, -1},
                          {-3, 0, -1}, {0, 0, -1},  {5, 0, -1}, {INT_MIN, 0, -1}};
    for (const Case& row : cases) {
        SCOPED_TRACE("searching " + std::to_string(row.number));
        // 12345 is neither stored nor the -1 of a miss, so an out parameter left unwritten cannot
        // pass for an answer.
        int found = 12345;
        EXPECT_EQ(number_list::searchList(list_, row.number, &found), row.result);
        EXPECT_EQ(found, row.found);
    }
    // Eight lookups later, the list must still print as it was built.
    EXPECT_EQ(printed(), "-5->-1->4->NULL\n");
}

// Removing the first, a middle and the last of three numbers, and numbers
// that are not there.
TEST_F(NumberLists, RemoveUnlinksAnyPositionAndMissesLeaveAllAlone) {
    struct Case {
        int number;
        int result;
        const char* left;
    };
    // Each row starts from a fresh 1->2->3, whatever the row before it removed.
    const Case cases[] = {{1, 1, "2->3->NULL\n"},
                          {2, 1, "1->3->NULL\n"},
                          {3, 1, "1->2->NULL\n"},
                          {0, 0, "1->2->3->NULL\n"},
                          {4, 0, "1->2->3->NULL\n"}};
    for (const Case& row : cases) {
        SCOPED_TRACE("removing " + std::to_string(row.number));
        reset();
        addAll({2, 3, 1});
        int removed = -99;
        EXPECT_EQ(number_list::removeNode(list_, row.number, &removed), row.result);
        // A hit copies the removed number out; a miss must leave the -99 untouched.
        EXPECT_EQ(removed, row.result ? row.number : -99);
        EXPECT_EQ(number_list_check::checkList(list_), 1);
        EXPECT_EQ(printed(), row.left);
    }
}

// The number is -1 on purpose: a removed -1 must be reported by result 1 and not be mistaken for a
// miss.
TEST_F(NumberLists, RemovingTheOnlyNodeEmptiesTheList) {
    addAll({-1});
    int removed = 0;
    ASSERT_EQ(number_list::removeNode(list_, -1, &removed), 1);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(list_->front, nullptr);
    EXPECT_EQ(number_list::emptyList(list_), 1);
    EXPECT_EQ(printed(), "NULL\n");
    // An emptied list must take a number again, through the same path as a new one.
    EXPECT_EQ(number_list::addNode(list_, 8), 0);
    EXPECT_EQ(printed(), "8->NULL\n");
    EXPECT_EQ(number_list_check::checkList(list_), 1);
}

// A failed node allocation, at every position, leaves the list as it was; a
// number already there, lookups, removals and printing allocate nothing.
TEST_F(NumberLists, FailedNodeAllocationLeavesTheListUnchanged) {
    addAll({2, 4});
    // Against 2->4, these land at the front, in the middle and at the end.
    for (int number : {1, 3, 5}) {
        SCOPED_TRACE("adding " + std::to_string(number));
        // Armed anew for each number, so that the node addNode asks for is the allocation that
        // fails.
        testsupport::failNthAllocation(1);
        EXPECT_EQ(number_list::addNode(list_, number), -1);
        // Confirms that the failure really struck, so the -1 above comes from it.
        EXPECT_EQ(testsupport::allocationFailed(), 1);
        testsupport::stopFailingAllocations();
        EXPECT_EQ(number_list_check::checkList(list_), 1);
        EXPECT_EQ(number_list::listCount(list_), 2);
        EXPECT_EQ(printed(), "2->4->NULL\n");
    }
    // The failure stays armed across the next four calls. If one of them allocated, it would fail
    // and be counted, so the zero count at the end shows that none did. Adding 4 again must
    // therefore return 1 and not -1.
    testsupport::failNthAllocation(1);
    EXPECT_EQ(number_list::addNode(list_, 4), 1);
    int found;
    EXPECT_EQ(number_list::searchList(list_, 2, &found), 1);
    int removed;
    EXPECT_EQ(number_list::removeNode(list_, 2, &removed), 1);
    EXPECT_EQ(printed(), "4->NULL\n");
    EXPECT_EQ(testsupport::allocationsAttempted(), 0);
    testsupport::stopFailingAllocations();
}

TEST_F(NumberLists, CreateReturnsNullWithoutMemory) {
    // The fixture's own list was made in SetUp, before the failure was armed, so only this call to
    // createList meets it.
    testsupport::failNthAllocation(1);
    EXPECT_EQ(number_list::createList(), nullptr);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(number_list::destroyList(nullptr), 0);
}

// A seeded run of insertions, removals and lookups over a narrow range and
// the extremes, checked against a set after every step.
TEST_F(NumberLists, RandomOperationsMatchASet) {
    // With a fixed seed the generator gives the same sequence on every run, so a failing step can
    // be reached again.
    std::mt19937 random(20261218);
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
    std::set<int> model;
    for (int step = 0; step < 4000; ++step) {
        // One draw in four takes an extreme; the others span -20 to 20, since the remainder runs
        // from 0 to 40. The cast comes before the subtraction to keep it in signed arithmetic.
        int number =
            random() % 4 == 0 ? extremes[random() % 6] : static_cast<int>(random() % 41) - 20;
        // Taken before the operation, this 0 or 1 is the result all three operations owe: already
        // there, removed or found.
        int present = static_cast<int>(model.count(number));
        // 777 is outside everything drawn, so a missed removal that writes to out is caught.
        int out = 777;
        switch (random() % 3) {
            case 0:
                ASSERT_EQ(number_list::addNode(list_, number), present);
                // The set ignores a repeat just as the list does, so the two stay in step without
                // a branch.
                model.insert(number);
                break;
            case 1:
                ASSERT_EQ(number_list::removeNode(list_, number, &out), present);
                ASSERT_EQ(out, present ? number : 777);
                model.erase(number);
                break;
            default:
                ASSERT_EQ(number_list::searchList(list_, number, &out), present);
                // When -1 itself is drawn, out is -1 on a hit and on a miss, and the result
                // checked above makes the difference.
                ASSERT_EQ(out, present ? number : -1);
                break;
        }
        // Checked at every step, so the run stops at the first operation that breaks order or
        // length.
        ASSERT_EQ(number_list_check::checkList(list_), 1) << "step " << step;
        ASSERT_EQ(number_list::listCount(list_), static_cast<int>(model.size()));
    }
    // The steps compare only order and length, so this last print compares the numbers themselves;
    // a std::set walks in ascending order, as the list must.
    EXPECT_EQ(printed(), number_list_kit::listLine(model));
}

}  // namespace
