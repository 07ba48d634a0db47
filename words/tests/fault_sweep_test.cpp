// Every allocation failing in turn, alone or with every later one: in the
// word lists, where a failed call must leave the list exactly as it was and
// give back all it took, and in whole runs of wordtally and wordbrowse, whose
// output must be what the work done, less what was lost, leaves.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/fault_sweep.h"
#include "testsupport/program_runner.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/tests/word_programs_model.h"
#include "words/word_entry.h"
#include "words/word_list.h"

using testsupport::DegradePaths;
using testsupport::FailureMode;
using testsupport::MemoryOutcome;
using testsupport::ProgramRun;
using word_entry::WordEntry;
using word_programs_model::Tally;

namespace {

const char kHarbour[] =
    "The harbour wakes before the town does. Boats nod at the quay,\n"
    "the gulls argue over the nets, and the first ferry sounds its horn.\n"
    "By noon the quay is loud with carts; by evening the boats come home,\n"
    "and the harbour, tired and salt-white, goes to sleep before the town.\n";

using testsupport::modeName;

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

// A new word at the front, in the middle and at the end, and repeats: each
// step starts from a list holding the words before it, and every allocation
// of the step fails in turn (alone, or with the later ones). Each failure
// leaves the list exactly as it was, and each try gives back all it took.
template <typename List, typename Create, typename Add, typename Destroy>
void sweepEveryTally(Create create, Add add, Destroy destroy, FailureMode mode) {
    const std::vector<const char*> words = {"m", "a", "g", "z", "g", "a"};
    for (std::size_t step = 0; step < words.size(); ++step) {
        List* list = nullptr;
        auto build = [&] {
            list = create();
            ASSERT_NE(list, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(tally(list, words[i], add), i < 4 ? 0 : 1);
            }
        };
        build();
        const auto before = contents(list->front);
        destroy(list);
        long points = testsupport::sweepAllocations(
            {.build = build,
             .attempt = [&] { tally(list, words[step], add); },
             .afterFailure =
                 [&] {
                     ASSERT_EQ(word_list_check::checkList(list), 1);
                     ASSERT_EQ(contents(list->front), before) << words[step];
                 },
             .destroy = [&] { destroy(list); }},
            mode);
        // The entry with its word, and a node for a new word.
        EXPECT_EQ(points, step < 4 ? 2 : 1) << words[step];
    }
}

class WordListsUnderFaults : public ::testing::TestWithParam<FailureMode> {};

TEST_P(WordListsUnderFaults, FailedTallyLeavesTheOneWayListAsItWas) {
    sweepEveryTally<word_list::WordList>(word_list::createList, word_list::addNode,
                                         word_list::destroyList, GetParam());
}

TEST_P(WordListsUnderFaults, FailedTallyLeavesTheTwoWayListAsItWas) {
    sweepEveryTally<bi_word_list::BiWordList>(bi_word_list::createList, bi_word_list::addNode,
                                              bi_word_list::destroyList, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, WordListsUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return modeName(info.param); });

// The sessions' words are either short or thousands of bytes long; only the
// long ones need the reading buffer to grow, so only they can be lost at a
// delete prompt.
const std::size_t kLongWord = 1000;

// The ends before the work could start, at the first three allocations: no
// list ("Cannot create list"), or no reading buffer or block (nothing
// written but the message).
std::vector<MemoryOutcome> earlyEnds(const std::string& program) {
    return {{"Cannot create list\n", "", 100},
            {"", program + ": out of memory\n", 100},
            {"", program + ": out of memory\n", 100}};
}

// wordtally on `text`. With only the N-th allocation failing, one occurrence
// of one word is lost (its entry, its node or its bytes could not be had)
// and every other word is counted. With every later one failing too, the
// words from the failed one on are all lost.
DegradePaths wordtallyPaths(const std::string& text, FailureMode mode) {
    const std::vector<std::string> words = word_programs_model::words(text);
    const Tally whole = word_programs_model::tally(words);
    DegradePaths paths{.earlyEnds = earlyEnds("wordtally")};
    if (mode == FailureMode::OnlyNth) {
        for (const auto& [word, count] : whole) {
            paths.outputs.push_back(
                word_programs_model::tallyLines(word_programs_model::withoutOne(whole, word)));
        }
    } else {
        for (std::size_t kept = 0; kept < words.size(); ++kept) {
            std::vector<std::string> before(words.begin(), words.begin() + static_cast<long>(kept));
            paths.outputs.push_back(
                word_programs_model::tallyLines(word_programs_model::tally(before)));
        }
    }
    return paths;
}

// wordbrowse on a file holding `text` and the menu session `session`. A
// failure while the file is read loses words of the tally as for wordtally;
// a failure at a delete prompt loses that prompt's word, if it is long (it
// is consumed, neither deleted nor said to be missing), and with every later
// allocation failing every later long word too.
DegradePaths wordbrowsePaths(const std::string& text, const std::string& session,
                             FailureMode mode) {
    const std::vector<std::string> words = word_programs_model::words(text);
    const Tally whole = word_programs_model::tally(words);
    std::size_t deletes = 0;
    for (char byte : session) {
        deletes += byte == 'D' || byte == 'd';
    }
    DegradePaths paths{.earlyEnds = earlyEnds("wordbrowse")};
    if (mode == FailureMode::OnlyNth) {
        for (const auto& [word, count] : whole) {
            paths.outputs.push_back(word_programs_model::browseDialogue(
                word_programs_model::withoutOne(whole, word), session));
        }
        for (std::size_t lostAt = 0; lostAt < deletes; ++lostAt) {
            paths.outputs.push_back(word_programs_model::browseDialogue(
                whole, session, [lostAt](std::size_t index, const std::string& word) {
                    return index == lostAt && word.size() >= kLongWord;
                }));
        }
        return paths;
    }
    for (std::size_t kept = 0; kept <= words.size(); ++kept) {
        std::vector<std::string> before(words.begin(), words.begin() + static_cast<long>(kept));
        for (std::size_t lostFrom = 0; lostFrom <= deletes; ++lostFrom) {
            paths.outputs.push_back(word_programs_model::browseDialogue(
                word_programs_model::tally(before), session,
                [lostFrom](std::size_t index, const std::string& word) {
                    return index >= lostFrom && word.size() >= kLongWord;
                }));
        }
    }
    return paths;
}

struct SweepRow {
    const char* name;
    ProgramRun run;
    std::string text;  // wordtally's input, or wordbrowse's file
    long leastPoints;  // the sweep must find more allocation points than this
};

void PrintTo(const SweepRow& row, std::ostream* out) {
    *out << row.name;
}

const SweepRow kSweepRows[] = {
    // The text, and a word long enough to make the reading buffer grow.
    {"WordtallyOfARealText",
     {.program = "wordtally"},
     kHarbour + std::string(3000, 'w') + "\n",
     93},  // an entry for each of the 52 words, a node for each of 41
    {"WordtallyOfRepeats", {.program = "wordtally"}, "b a b c a\n", 4},
    // Forward and backward prints, deletions of the smallest, the greatest,
    // a middle and an absent word, letters in both cases, then quit.
    {"WordbrowseSessionWithEveryCommand",
     {.program = "wordbrowse", .input = "F\nd and\nD with\nD quay\nD ship\nb\nF\nQ\n"},
     kHarbour,
     91},  // an entry for each of the 51 words, a node for each of 40
    {"WordbrowseSessionOfPrintsAndDeletions",
     {.program = "wordbrowse", .input = "F\nD the\nD boat\nB\nQ\n"},
     "the boat and the quay and the gull\n",
     10},
    // A deletion sequence that empties the list, then prints of the empty
    // list; the file's longest word, and a longer one typed at a delete
    // prompt (of menu letters, which must not be read as commands when it
    // cannot be kept), make the reading buffer grow.
    {"WordbrowseDeletionSequence",
     {.program = "wordbrowse",
      .input = "D a\nD c\nD b\nD a\nD " + std::string(3000, 'c') + "\nF\nD " +
               std::string(5000, 'f') + "\nB\nq"},
     "b a c a " + std::string(3000, 'c') + "\n",
     5},
};

class WordProgramsUnderFaults : public ::testing::TestWithParam<std::tuple<SweepRow, FailureMode>> {
};

TEST_P(WordProgramsUnderFaults, OutputIsTheWorkLessWhatWasLost) {
    const auto& [row, mode] = GetParam();
    ProgramRun run = row.run;
    DegradePaths paths;
    if (run.program == "wordtally") {
        run.input = row.text;
        paths = wordtallyPaths(row.text, mode);
        ASSERT_EQ(testsupport::runProgram(run).out,
                  word_programs_model::tallyLines(word_programs_model::tally(row.text)));
    } else {
        run.args = {testsupport::temporaryFile(row.text)};
        paths = wordbrowsePaths(row.text, run.input, mode);
        ASSERT_EQ(
            testsupport::runProgram(run).out,
            word_programs_model::browseDialogue(word_programs_model::tally(row.text), run.input));
    }
    long points = testsupport::sweepProgram(run, paths, mode);
    EXPECT_GT(points, row.leastPoints);
    RecordProperty("allocation_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(Runs, WordProgramsUnderFaults,
                         ::testing::Combine(::testing::ValuesIn(kSweepRows),
                                            ::testing::ValuesIn(testsupport::kFailureModes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    modeName(std::get<1>(info.param));
                         });

}  // namespace
