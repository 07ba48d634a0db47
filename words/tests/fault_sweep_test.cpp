// Every allocation failing in turn: in the word lists, where a failed call
// must leave the list exactly as it was, and in whole runs of wordtally and
// wordbrowse on a real text and a session that uses every command.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/fault_sweep.h"
#include "testsupport/program_runner.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/word_entry.h"
#include "words/word_list.h"

using testsupport::MemoryOutcome;
using testsupport::ProgramRun;
using word_entry::WordEntry;

namespace {

const char kHarbour[] =
    "The harbour wakes before the town does. Boats nod at the quay,\n"
    "the gulls argue over the nets, and the first ferry sounds its horn.\n"
    "By noon the quay is loud with carts; by evening the boats come home,\n"
    "and the harbour, tired and salt-white, goes to sleep before the town.\n";

// Every word with its count, front to rear.
template <typename Node>
std::vector<std::pair<std::string, long long>> contents(const Node* front) {
    std::vector<std::pair<std::string, long long>> words;
    for (const Node* node = front; node != nullptr; node = node->forward) {
        words.emplace_back(node->entry->word, node->entry->occurrences);
    }
    return words;
}

// Tallies `word` as the programs do: a new entry, handed to the list, and
// released again unless the list keeps it. Returns addNode's result, or -2
// when the entry could not be made.
template <typename List, typename Add>
int tally(List* list, const char* word, Add add) {
    WordEntry* entry = word_entry::createToken(word);
    if (entry == nullptr) {
        return -2;
    }
    int added = add(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);
    }
    return added;
}

// A new word at the front, in the middle and at the end, and a repeat: each
// allocation of the step fails in turn, and each failure leaves the list
// exactly as it was.
TEST(WordListsUnderFaults, FailedTallyLeavesTheListAsItWas) {
    word_list::WordList* oneWay = word_list::createList();
    bi_word_list::BiWordList* twoWay = bi_word_list::createList();
    ASSERT_NE(oneWay, nullptr);
    ASSERT_NE(twoWay, nullptr);
    for (const char* word : {"m", "a", "g", "z", "g", "a"}) {
        auto oneWayBefore = contents(oneWay->front);
        long points = testsupport::sweepAllocations(
            [&] { tally(oneWay, word, word_list::addNode); },
            [&] {
                ASSERT_EQ(word_list_check::checkList(oneWay), 1);
                ASSERT_EQ(contents(oneWay->front), oneWayBefore) << word;
            });
        EXPECT_GE(points, 1) << word;  // the entry, and a node for a new word

        auto twoWayBefore = contents(twoWay->front);
        testsupport::sweepAllocations([&] { tally(twoWay, word, bi_word_list::addNode); },
                                      [&] {
                                          ASSERT_EQ(word_list_check::checkList(twoWay), 1);
                                          ASSERT_EQ(contents(twoWay->front), twoWayBefore) << word;
                                      });
    }
    EXPECT_EQ(contents(oneWay->front), contents(twoWay->front));
    EXPECT_EQ(word_list::listCount(oneWay), 4);
    word_list::destroyList(oneWay);
    bi_word_list::destroyList(twoWay);
}

const MemoryOutcome kCannotCreateList = {"Cannot create list\n", "", 100};

// The text, and a word long enough to make the reading buffer grow.
TEST(WordProgramsUnderFaults, WordtallySweepOfARealText) {
    ProgramRun run;
    run.program = "wordtally";
    run.input = kHarbour + std::string(3000, 'w') + "\n";
    long points = testsupport::sweepProgram(run, {kCannotCreateList});
    EXPECT_GT(points, 93);  // an entry for each of the 52 words, a node for each of 41
    RecordProperty("allocation_points", static_cast<int>(points));
}

// Forward and backward prints, deletions of the smallest, the greatest, a
// middle and an absent word, letters in both cases, then quit.
TEST(WordProgramsUnderFaults, WordbrowseSweepOfASessionWithEveryCommand) {
    ProgramRun run;
    run.program = "wordbrowse";
    run.args = {testsupport::temporaryFile(kHarbour)};
    run.input = "F\nd and\nD with\nD quay\nD ship\nb\nF\nQ\n";
    long points = testsupport::sweepProgram(run, {kCannotCreateList});
    EXPECT_GT(points, 91);  // an entry for each of the 51 words, a node for each of 40
    RecordProperty("allocation_points", static_cast<int>(points));
}

// A deletion sequence that empties the list, then prints of the empty list;
// the file's longest word makes the reading buffer grow.
TEST(WordProgramsUnderFaults, WordbrowseSweepOfADeletionSequence) {
    ProgramRun run;
    run.program = "wordbrowse";
    run.args = {testsupport::temporaryFile("b a c a " + std::string(3000, 'c') + "\n")};
    run.input = "D a\nD c\nD b\nD a\nD " + std::string(3000, 'c') + "\nF\nB\nq";
    long points = testsupport::sweepProgram(run, {kCannotCreateList});
    EXPECT_GT(points, 5);
    RecordProperty("allocation_points", static_cast<int>(points));
}

}  // namespace
