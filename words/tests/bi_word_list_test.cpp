// What only the two-way list has: backward links, `rear`, and the backward
// print.

#include "words/bi_word_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"

using bi_word_list::BiWordList;
using bi_word_list::BiWordListNode;
using word_entry::WordEntry;
using word_lists_kit::TwoWay;

namespace {

// Exercises the two-way list through its public operations and compares the resulting links and
// printed text with what sorted order demands. Each test starts from a new empty list, fills it
// with `tally` and thins it with `remove`. `node` then finds nodes by following `forward` links
// alone, so the `backward` links and `rear` are judged against a chain reached independently of
// them. The last test replaces hand-picked cases with a long pseudo-random mix.
class BiWordListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = bi_word_list::createList();
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        bi_word_list::destroyList(list_);
    }
    // A new word gives 0 and a repeat 1; a negative result means an allocation failed. The
    // assertion leaves only this helper, so the calling test runs on after a failure.
    void tally(const char* word) {
        ASSERT_GE(word_lists_kit::tally<TwoWay>(list_, word), 0);
    }
    // The word must be in the list. Its entry comes back through `entry` and is destroyed here,
    // since the list no longer holds it.
    void remove(const char* word) {
        WordEntry* entry = nullptr;
        ASSERT_EQ(bi_word_list::removeNode(list_, word, &entry), 1);
        word_entry::destroyToken(entry);
    }
    BiWordListNode* node(const char* word) {
        for (BiWordListNode* at = list_->front; at != nullptr; at = at->forward) {
            if (std::string(at->entry->word) == word) {
                return at;
            }
        }
        return nullptr;
    }
    std::string forward() {
        return word_lists_kit::printed<TwoWay>(list_);
    }
    std::string backward() {
        return word_lists_kit::printedBackward(list_);
    }

    BiWordList* list_ = nullptr;
};

TEST_F(BiWordListTest, OneNodeIsFrontAndRear) {
    tally("solo");
    EXPECT_EQ(list_->front, list_->rear);
    EXPECT_EQ(list_->front->backward, nullptr);
    EXPECT_EQ(list_->front->forward, nullptr);
}

TEST_F(BiWordListTest, InsertionsLinkBothWays) {
    tally("m");
    tally("a");  // at the front of a non-empty list
    EXPECT_EQ(node("m")->backward, node("a"));
    EXPECT_EQ(node("a")->backward, nullptr);
    tally("z");  // after the rear
    EXPECT_EQ(list_->rear, node("z"));
    EXPECT_EQ(node("z")->backward, node("m"));
    EXPECT_EQ(node("m")->forward, node("z"));
    tally("q");  // between two nodes
    EXPECT_EQ(node("z")->backward, node("q"));
    EXPECT_EQ(node("q")->backward, node("m"));
    EXPECT_EQ(word_list_check::checkList(list_), 1);
}

TEST_F(BiWordListTest, RepeatChangesNoLink) {
    tally("a");
    tally("b");
    BiWordListNode* front = list_->front;
    BiWordListNode* rear = list_->rear;
    tally("a");
    EXPECT_EQ(list_->front, front);
    EXPECT_EQ(list_->rear, rear);
    EXPECT_EQ(rear->backward, front);
    EXPECT_EQ(front->entry->occurrences, 2);
}

TEST_F(BiWordListTest, RemovingTheEndsMovesFrontAndRear) {
    for (const char* word : {"a", "b", "c", "d"}) {
        tally(word);
    }
    remove("a");
    EXPECT_EQ(list_->front, node("b"));
    EXPECT_EQ(node("b")->backward, nullptr);
    remove("d");
    EXPECT_EQ(list_->rear, node("c"));
    EXPECT_EQ(node("c")->forward, nullptr);
    EXPECT_EQ(backward(), "c\t1\nb\t1\n");
    remove("b");
    // By now "c" is the only node, so its removal has to clear `front` and `rear` together.
    remove("c");
    EXPECT_EQ(list_->front, nullptr);
    EXPECT_EQ(list_->rear, nullptr);
    EXPECT_EQ(forward(), "");
    EXPECT_EQ(backward(), "");
}

// After any mix of additions and removals the backward print is the forward
// print reversed, line for line.
TEST_F(BiWordListTest, BackwardPrintMirrorsForward) {
    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        // Just twelve words, 'a' to 'l', so repeats and removals of absent words come up often.
        // The fixed seed replays the same steps each run.
        std::string word(1, static_cast<char>('a' + random() % 12));
        WordEntry* entry = nullptr;
        if (random() % 3 == 0) {
            if (bi_word_list::removeNode(list_, word.c_str(), &entry)) {
                word_entry::destroyToken(entry);
            }
        } else {
            tally(word.c_str());
        }
        ASSERT_EQ(word_list_check::checkList(list_), 1) << "step " << step;
        if (step % 50 == 0) {
            std::string lines = forward();
            std::string reversed;
            std::size_t end = lines.size();
            while (end > 0) {
                // `end` is one past a line's newline, so the search starts at `end - 2` to skip
                // that newline. For "a\t1\nb\t2\n", `end` 8 finds the newline at 3 and copies from
                // 4; then `end` 4 finds none and copies from 0.
                std::size_t start = lines.rfind('\n', end - 2);
                start = start == std::string::npos ? 0 : start + 1;
                reversed += lines.substr(start, end - start);
                end = start;
            }
            ASSERT_EQ(backward(), reversed);
        }
    }
}

}  // namespace
