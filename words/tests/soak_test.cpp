// Scale: wordtally on a hundred megabytes of text, and both word lists at a
// million words, with the results checked and every block given back.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "testsupport/alloc_failure.h"
#include "testsupport/program_runner.h"
#include "testsupport/soak.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/word_entry.h"
#include "words/word_list.h"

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
    std::map<std::string, long long> counts;
    std::string text;
    text.reserve(100 * 1024 * 1024 + 16);
    while (text.size() < 100UL * 1024 * 1024) {
        const std::string& word = vocabulary[random() % 200];
        ++counts[word];
        text += word;
        text += " \t\n\v\f\r"[random() % 6];
    }
    std::string expected;
    for (const auto& [word, count] : counts) {
        expected += word + "\t" + std::to_string(count) + "\n";
    }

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
template <typename List, typename Ops>
void soakList(Ops ops) {
    constexpr int kWords = 1000000;
    char word[16];
    const long liveBefore = testsupport::liveAllocations();
    List* list = ops.create();
    ASSERT_NE(list, nullptr);
    for (int i = kWords - 1; i >= 0; --i) {
        std::snprintf(word, sizeof word, "w%07d", i);
        WordEntry* entry = word_entry::createToken(word);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(ops.add(list, entry), 0);
    }
    ASSERT_EQ(ops.count(list), kWords);
    ASSERT_EQ(word_list_check::checkList(list), 1);
    WordEntry* found = nullptr;
    for (int i : {0, kWords / 2, kWords - 1}) {
        std::snprintf(word, sizeof word, "w%07d", i);
        ASSERT_EQ(ops.search(list, word, &found), 1);
        EXPECT_STREQ(found->word, word);
    }
    for (int i = 0; i < kWords / 2; ++i) {
        std::snprintf(word, sizeof word, "w%07d", i);
        ASSERT_EQ(ops.remove(list, word, &found), 1);
        word_entry::destroyToken(found);
    }
    ASSERT_EQ(ops.count(list), kWords / 2);
    ASSERT_EQ(word_list_check::checkList(list), 1);
    ops.destroy(list);
    EXPECT_EQ(testsupport::liveAllocations(), liveBefore) << "blocks never given back";
}

struct OneWayOps {
    word_list::WordList* (*create)() = word_list::createList;
    int (*add)(word_list::WordList*, WordEntry*) = word_list::addNode;
    int (*count)(const word_list::WordList*) = word_list::listCount;
    int (*search)(const word_list::WordList*, const char*, WordEntry**) = word_list::searchList;
    int (*remove)(word_list::WordList*, const char*, WordEntry**) = word_list::removeNode;
    int (*destroy)(word_list::WordList*) = word_list::destroyList;
};

struct TwoWayOps {
    bi_word_list::BiWordList* (*create)() = bi_word_list::createList;
    int (*add)(bi_word_list::BiWordList*, WordEntry*) = bi_word_list::addNode;
    int (*count)(const bi_word_list::BiWordList*) = bi_word_list::listCount;
    int (*search)(const bi_word_list::BiWordList*, const char*,
                  WordEntry**) = bi_word_list::searchList;
    int (*remove)(bi_word_list::BiWordList*, const char*, WordEntry**) = bi_word_list::removeNode;
    int (*destroy)(bi_word_list::BiWordList*) = bi_word_list::destroyList;
};

TEST_F(WordsSoak, OneWayListHoldsAMillionWords) {
    soakList<word_list::WordList>(OneWayOps{});
}

TEST_F(WordsSoak, TwoWayListHoldsAMillionWords) {
    soakList<bi_word_list::BiWordList>(TwoWayOps{});
}

}  // namespace
