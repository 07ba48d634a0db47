// Scale: the number list at a million numbers, checked, searched and emptied,
// with every block given back.

#include <gtest/gtest.h>

#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/soak.h"

namespace {

using NumbersSoak = testsupport::SoakTest;

// Added in descending order, so that each lands at the front, and removed
// from the front again.
TEST_F(NumbersSoak, ListHoldsAMillionNumbers) {
    constexpr int kNumbers = 1000000;
    const long liveBefore = testsupport::liveAllocations();
    number_list::NumberList* list = number_list::createList();
    ASSERT_NE(list, nullptr);
    for (int number = kNumbers - 1; number >= 0; --number) {
        ASSERT_EQ(number_list::addNode(list, number * 2 - kNumbers), 0);
    }
    ASSERT_EQ(number_list::listCount(list), kNumbers);
    ASSERT_EQ(number_list_check::checkList(list), 1);
    int found = 0;
    EXPECT_EQ(number_list::searchList(list, kNumbers - 2, &found), 1);
    EXPECT_EQ(number_list::searchList(list, kNumbers - 1, &found), 0);
    for (int number = 0; number < kNumbers / 2; ++number) {
        int removed = 0;
        ASSERT_EQ(number_list::removeNode(list, number * 2 - kNumbers, &removed), 1);
    }
    ASSERT_EQ(number_list::listCount(list), kNumbers / 2);
    ASSERT_EQ(number_list_check::checkList(list), 1);
    EXPECT_EQ(number_list::destroyList(list), 0);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

}  // namespace
