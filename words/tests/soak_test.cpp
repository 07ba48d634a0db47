// Scale: wordtally on a hundred megabytes of text, and both word lists at a
// million words, with the results checked and every block given back.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "testsupport/alloc_failure.h"
#include "testsupport/program_runner.h"
#include "testsupport/soak.h"
#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"
#include "words/word_entry.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;
using word_entry::WordEntry;

namespace {

using WordsSoak = testsupport::SoakTest;

TEST_F(WordsSoak, WordtallyCountsAHundredMegabytes) {
    if (testsupport::underMemcheck()) {
        GTEST_SKIP() << "a hundred megabytes would take memcheck an hour";
    }
    // 200 distinct words of 1 to 12 bytes, drawn at random, each followed by
    // one of the six separators.
    std::mt19937 random(100);
    std::string vocabulary[200];
    for (std::string& word : vocabulary) {
        word.assign(1 + random() % 12, 'a');
        for (char& byte : word) {
            byte = static_cast<char>(0x21 + random() % 94);
        }
    }
    word_lists_kit::Tally counts;
    std::string text;
    text.reserve(100 * 1024 * 1024 + 16);
    while (text.size() < 100UL * 1024 * 1024) {
        const std::string& word = vocabulary[random() % 200];
        ++counts[word];
        text += word;
        text += " \t\n\v\f\r"[random() % 6];
    }
    const std::string expected = word_lists_kit::tallyLines(counts);

    ProgramRun run;
    run.program = "wordtally";
    run.input = std::move(text);  // through a pipe: nothing of it lands on disk
    ProgramResult result = testsupport::runProgram(run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out == expected) << "the tally of " << counts.size() << " words differs";

    // Every node, entry and buffer growth of the long run was given back.
    EXPECT_EQ(result.live, 0);
}

// A million distinct words, added in descending order so that each lands at
// the front, then searched, checked and removed from the front; every block
// is given back by destroyList.
template <typename Ops>
void soakList() {
    constexpr int kWords = 1000000;
    char word[16];
    const long liveBefore = testsupport::liveAllocations();
    typename Ops::List* list = Ops::create();
    ASSERT_NE(list, nullptr);
    for (int i = kWords - 1; i >= 0; --i) {
        std::snprintf(word, sizeof word, "w%07d", i);
        ASSERT_EQ(word_lists_kit::tally<Ops>(list, word), 0);
    }
    ASSERT_EQ(Ops::count(list), kWords);
    ASSERT_EQ(word_list_check::checkList(list), 1);
    WordEntry* found = nullptr;
    for (int i : {0, kWords / 2, kWords - 1}) {
        std::snprintf(word, sizeof word, "w%07d", i);
        ASSERT_EQ(Ops::search(list, word, &found), 1);
        EXPECT_STREQ(found->word, word);
    }
    for (int i = 0; i < kWords / 2; ++i) {
        std::snprintf(word, sizeof word, "w%07d", i);
        ASSERT_EQ(Ops::remove(list, word, &found), 1);
        word_entry::destroyToken(found);
    }
    ASSERT_EQ(Ops::count(list), kWords / 2);
    ASSERT_EQ(word_list_check::checkList(list), 1);
    Ops::destroy(list);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

TEST_F(WordsSoak, OneWayListHoldsAMillionWords) {
    soakList<word_lists_kit::OneWay>();
}

TEST_F(WordsSoak, TwoWayListHoldsAMillionWords) {
    soakList<word_lists_kit::TwoWay>();
}

}  // namespace
