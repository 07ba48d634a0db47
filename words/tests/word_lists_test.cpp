// Tests that both word lists must pass alike: the one-way and the two-way list
// share every operation, result and ownership rule.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/alloc_failure.h"
#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"
#include "words/word_entry.h"

using word_entry::WordEntry;

namespace {

// A list of either kind, made for each test and destroyed after it.
template <typename Ops>
class WordLists : public ::testing::Test {
protected:
    using List = typename Ops::List;

    // A fatal failure here skips the test body but not TearDown, which then passes the null list
    // to destroy.
    void SetUp() override {
        list_ = Ops::create();
        ASSERT_NE(list_, nullptr);
    }
    // Entries still linked at the end of a test are left to destroy; tests release by hand just
    // the entries that remove handed out or add did not keep.
    void TearDown() override {
        EXPECT_EQ(Ops::destroy(list_), 0);
    }
    // Returns 0 when the word got a new node, 1 when it was a repeat and the temporary entry was
    // released, -1 when the node and -2 when the entry could not be allocated.
    int tally(const char* word) {
        return word_lists_kit::tally<Ops>(list_, word);
    }
    // Results are dropped, so a failed addition shows up in what the test checks afterwards.
    void tallyAll(const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            tally(word.c_str());
        }
    }
    std::string printed() {
        return word_lists_kit::printed<Ops>(list_);
    }

    List* list_ = nullptr;
};

using ListKinds = ::testing::Types<word_lists_kit::OneWay, word_lists_kit::TwoWay>;
// Each test below runs once per list kind, with TypeParam as the operations struct. The fixture is
// a dependent base there, so its members need `this->`.
TYPED_TEST_SUITE(WordLists, ListKinds);

TYPED_TEST(WordLists, NewListIsEmpty) {
    WordEntry* entry = reinterpret_cast<WordEntry*>(this);  // any non-null marker
    EXPECT_EQ(TypeParam::count(this->list_), 0);
    EXPECT_EQ(TypeParam::empty(this->list_), 1);
    EXPECT_EQ(TypeParam::search(this->list_, "x", &entry), 0);
    EXPECT_EQ(entry, nullptr);
    // The failed search has nulled the pointer, so the marker is set again: a remove that misses
    // must leave it untouched, unlike a search.
    entry = reinterpret_cast<WordEntry*>(this);
    EXPECT_EQ(TypeParam::remove(this->list_, "x", &entry), 0);
    EXPECT_EQ(entry, reinterpret_cast<WordEntry*>(this));
    EXPECT_EQ(this->printed(), "");
    EXPECT_EQ(word_list_check::checkList(this->list_), 1);
}

TYPED_TEST(WordLists, AddLinksNewWordsAndCountsRepeats) {
    EXPECT_EQ(this->tally("quay"), 0);
    EXPECT_EQ(this->tally("boat"), 0);  // new front
    EXPECT_EQ(this->tally("town"), 0);  // after the last node
    EXPECT_EQ(this->tally("gull"), 0);  // between two nodes
    EXPECT_EQ(this->tally("quay"), 1);
    EXPECT_EQ(this->tally("boat"), 1);
    EXPECT_EQ(this->tally("quay"), 1);
    // Seven tallies but four nodes: the count is of distinct words, not occurrences.
    EXPECT_EQ(TypeParam::count(this->list_), 4);
    EXPECT_EQ(TypeParam::empty(this->list_), 0);
    EXPECT_EQ(word_list_check::checkList(this->list_), 1);
    EXPECT_EQ(this->printed(), "boat\t2\ngull\t1\nquay\t3\ntown\t1\n");
}

TYPED_TEST(WordLists, WordsSortByUnsignedBytes) {
    // The bytes run 0x30, 0x41, 0x5a, 0x61, 0x7e, 0xc3. Compared as signed chars, 0xc3 would be
    // -61 and the accented word would come first. "app" precedes "apple" because a prefix sorts
    // before the longer word.
    this->tallyAll({"apple", "Zebra", "app", "\xc3\xa9t\xc3\xa9", "Apple", "a", "~", "0"});
    EXPECT_EQ(this->printed(),
              "0\t1\nApple\t1\nZebra\t1\na\t1\napp\t1\napple\t1\n~\t1\n\xc3\xa9t\xc3\xa9\t1\n");
}

TYPED_TEST(WordLists, SearchHandsOutTheStoredEntry) {
    this->tallyAll({"nets", "ferry", "nets"});
    WordEntry* entry = nullptr;
    // The entry still belongs to the list after a search, so it is read here but not released.
    EXPECT_EQ(TypeParam::search(this->list_, "nets", &entry), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->word, "nets");
    EXPECT_EQ(entry->occurrences, 2);
    // A prefix of a stored word is no match, and the miss must clear the pointer left by the hit
    // above.
    EXPECT_EQ(TypeParam::search(this->list_, "net", &entry), 0);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(TypeParam::count(this->list_), 2);
}

// Removing each position of a three-word list, and the only node.
TYPED_TEST(WordLists, RemoveUnlinksAnyPositionAndHandsOutTheEntry) {
    struct Case {
        const char* word;
        const char* left;
    };
    // Front, middle and rear of a, b, c; the list is refilled for each row, with "c" tallied
    // twice.
    const Case cases[] = {{"a", "b\t1\nc\t2\n"}, {"b", "a\t1\nc\t2\n"}, {"c", "a\t1\nb\t1\n"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("removing ") + row.word);
        this->tallyAll({"b", "c", "a", "c"});
        WordEntry* entry = nullptr;
        EXPECT_EQ(TypeParam::remove(this->list_, row.word, &entry), 1);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->word, row.word);
        word_entry::destroyToken(entry);
        EXPECT_EQ(word_list_check::checkList(this->list_), 1);
        EXPECT_EQ(this->printed(), row.left);
        // Empties the list for the next row. The word already removed misses here, and `entry` may
        // then still point to a released entry, so the result decides whether to release, not the
        // pointer.
        for (const char* word : {"a", "b", "c"}) {
            if (TypeParam::remove(this->list_, word, &entry)) {
                word_entry::destroyToken(entry);
            }
        }
    }
    this->tally("only");
    WordEntry* entry = nullptr;
    ASSERT_EQ(TypeParam::remove(this->list_, "only", &entry), 1);
    word_entry::destroyToken(entry);
    EXPECT_EQ(this->list_->front, nullptr);
    EXPECT_EQ(TypeParam::count(this->list_), 0);
    EXPECT_EQ(word_list_check::checkList(this->list_), 1);
}

TYPED_TEST(WordLists, FailedNodeAllocationLeavesTheListUnchanged) {
    this->tallyAll({"b", "d"});
    const std::string before = this->printed();
    // The three words would go before, between and after "b" and "d", so each linking position
    // meets the failure.
    for (const char* word : {"a", "c", "e"}) {
        SCOPED_TRACE(std::string("adding ") + word);
        WordEntry* entry = word_entry::createToken(word);
        ASSERT_NE(entry, nullptr);
        // Armed only after the entry exists, so the allocation that fails is the node's.
        testsupport::failNthAllocation(1);
        EXPECT_EQ(TypeParam::add(this->list_, entry), -1);
        testsupport::stopFailingAllocations();
        EXPECT_STREQ(entry->word, word);  // still the caller's, whole
        word_entry::destroyToken(entry);
        EXPECT_EQ(word_list_check::checkList(this->list_), 1);
        EXPECT_EQ(this->printed(), before);
    }
    // A repeat needs no allocation, so it still counts.
    WordEntry* entry = word_entry::createToken("b");
    testsupport::failNthAllocation(1);
    EXPECT_EQ(TypeParam::add(this->list_, entry), 1);
    testsupport::stopFailingAllocations();
    word_entry::destroyToken(entry);
    EXPECT_EQ(this->printed(), "b\t2\nd\t1\n");
}

TYPED_TEST(WordLists, CreateReturnsNullWithoutMemory) {
    testsupport::failNthAllocation(1);
    // The fixture's own list was made in SetUp, before the failure was armed, and is not affected.
    EXPECT_EQ(TypeParam::create(), nullptr);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(TypeParam::destroy(nullptr), 0);
}

// A seeded run of additions, removals and searches, checked against a map
// after every step.
TYPED_TEST(WordLists, RandomOperationsMatchAMap) {
    std::mt19937 random(20261218);
    word_lists_kit::Tally model;
    for (int step = 0; step < 3000; ++step) {
        // One to three letters out of four give 4 + 16 + 64 = 84 possible words, so 3000 steps
        // meet plenty of repeats, hits and misses. The letter 0xe9 keeps the unsigned order in
        // play.
        std::string word(1 + random() % 3, 'a');
        for (char& letter : word) {
            letter = static_cast<char>("aBz\xe9"[random() % 4]);
        }
        WordEntry* entry = nullptr;
        switch (random() % 3) {
            case 0:
                // The model is updated after the comparison, since the expected result depends on
                // whether the word was there before this step.
                ASSERT_EQ(this->tally(word.c_str()), model.contains(word) ? 1 : 0);
                ++model[word];
                break;
            case 1:
                ASSERT_EQ(TypeParam::remove(this->list_, word.c_str(), &entry),
                          static_cast<int>(model.count(word)));
                // A miss leaves `entry` at the null set for this step, so non-null means a
                // removal, and the entry is now the test's to release.
                if (entry != nullptr) {
                    ASSERT_EQ(entry->occurrences, model[word]);
                    word_entry::destroyToken(entry);
                    model.erase(word);
                }
                break;
            default:
                ASSERT_EQ(TypeParam::search(this->list_, word.c_str(), &entry),
                          static_cast<int>(model.count(word)));
                break;
        }
        ASSERT_EQ(word_list_check::checkList(this->list_), 1) << "step " << step;
        ASSERT_EQ(TypeParam::count(this->list_), static_cast<int>(model.size()));
    }
    // The steps compare counts only for removed words; this compares each remaining word, its
    // count and its place in the order.
    EXPECT_EQ(this->printed(), word_lists_kit::tallyLines(model));
}

}  // namespace
