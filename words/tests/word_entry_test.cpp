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

// Either of the two allocations failing gives null and leaves nothing
// allocated (the sanitizer build checks the leak).
TEST(WordEntry, CreateReturnsNullWhenEitherAllocationFails) {
    for (long n = 1; n <= 2; ++n) {
        testsupport::failNthAllocation(n);
        EXPECT_EQ(word_entry::createToken("quay"), nullptr) << "allocation " << n;
        EXPECT_EQ(testsupport::allocationFailed(), 1);
    }
    testsupport::failNthAllocation(3);
    word_entry::WordEntry* entry = word_entry::createToken("quay");
    EXPECT_EQ(testsupport::allocationFailed(), 0);
    testsupport::stopFailingAllocations();
    ASSERT_NE(entry, nullptr);
    word_entry::destroyToken(entry);
}

}  // namespace
