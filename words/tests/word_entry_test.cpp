#include "words/word_entry.h"

#include <gtest/gtest.h>

#include "testsupport/alloc_failure.h"

namespace {

TEST(WordEntry, CreateCopiesTheWordAndCountsOnce) {
    char word[] = "harbour";
    word_entry::WordEntry* entry = word_entry::createToken(word);
    ASSERT_NE(entry, nullptr);
    word[0] = 'X';  // the caller may reuse its buffer at once
    EXPECT_STREQ(entry->word, "harbour");
    EXPECT_EQ(entry->occurrences, 1);
    EXPECT_EQ(word_entry::destroyToken(entry), 0);
}

TEST(WordEntry, CreateOfTheEmptyWordWorks) {
    word_entry::WordEntry* entry = word_entry::createToken("");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->word, "");
    word_entry::destroyToken(entry);
}

// The entry and its word copy are one allocation: when it fails the result
// is null and nothing is left allocated (the sanitizer build checks the
// leak); when it succeeds no second one is made.
TEST(WordEntry, CreateMakesOneAllocationAndNullWhenItFails) {
    testsupport::failNthAllocation(1);
    EXPECT_EQ(word_entry::createToken("quay"), nullptr);
    EXPECT_EQ(testsupport::allocationFailed(), 1);

    testsupport::failNthAllocation(2);
    word_entry::WordEntry* entry = word_entry::createToken("quay");
    EXPECT_EQ(testsupport::allocationFailed(), 0);
    EXPECT_EQ(testsupport::allocationsAttempted(), 1);
    testsupport::stopFailingAllocations();
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->word, "quay");
    word_entry::destroyToken(entry);
}

}  // namespace
