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
#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"

using testsupport::DegradePaths;
using testsupport::FailureMode;
using testsupport::MemoryOutcome;
using testsupport::ProgramRun;
using word_lists_kit::Contents;
using word_lists_kit::Tally;

namespace {

const char kHarbour[] =
    "The harbour wakes before the town does. Boats nod at the quay,\n"
    "the gulls argue over the nets, and the first ferry sounds its horn.\n"
    "By noon the quay is loud with carts; by evening the boats come home,\n"
    "and the harbour, tired and salt-white, goes to sleep before the town.\n";

using testsupport::modeName;

// A new word at the front, in the middle and at the end, and repeats: each
// step starts from a list holding the words before it, and every allocation
// of the step fails in turn (alone, or with the later ones). Each failure
// leaves the list exactly as it was and is told by the tally's result, and
// each try gives back all it took. A new word needs an entry and a node, so
// its sweep must reach a failure of each; a repeat needs only its entry, and
// addNode, which allocates at most once a call, allocates nothing for it.
template <typename Ops>
void sweepEveryTally(FailureMode mode) {
    const std::vector<const char*> words = {"m", "a", "g", "z", "g", "a"};
    for (std::size_t step = 0; step < words.size(); ++step) {
        SCOPED_TRACE(std::string("tallying ") + words[step] + " after " + std::to_string(step) +
                     " words");
        const bool isNew = step < 4;  // the first four words are distinct
        typename Ops::List* list = nullptr;
        auto build = [&] {
            list = Ops::create();
            ASSERT_NE(list, nullptr);
            for (std::size_t i = 0; i < step; ++i) {
                ASSERT_EQ(word_lists_kit::tally<Ops>(list, words[i]), i < 4 ? 0 : 1);
            }
        };
        build();
        const Contents before = word_lists_kit::contents(list);
        Ops::destroy(list);
        int result = 0;
        long entryFailures = 0;
        long nodeFailures = 0;
        long points = testsupport::sweepAllocations(
            {.build = build,
             .attempt = [&] { result = word_lists_kit::tally<Ops>(list, words[step]); },
             .afterFailure =
                 [&] {
                     entryFailures += result == -2;
                     nodeFailures += result == -1;
                     ASSERT_TRUE(result == -2 || result == -1) << "a failed tally says so";
                     ASSERT_EQ(word_list_check::checkList(list), 1);
                     ASSERT_EQ(word_lists_kit::contents(list), before);
                 },
             .destroy = [&] { Ops::destroy(list); }},
            mode);
        EXPECT_GE(points, 1);
        EXPECT_GE(entryFailures, 1) << "the entry's allocation was never failed";
        EXPECT_EQ(nodeFailures, isNew ? 1 : 0) << "one node for a new word, nothing for a repeat";
    }
}

class WordListsUnderFaults : public ::testing::TestWithParam<FailureMode> {};

TEST_P(WordListsUnderFaults, FailedTallyLeavesTheOneWayListAsItWas) {
    sweepEveryTally<word_lists_kit::OneWay>(GetParam());
}

TEST_P(WordListsUnderFaults, FailedTallyLeavesTheTwoWayListAsItWas) {
    sweepEveryTally<word_lists_kit::TwoWay>(GetParam());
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
    const std::vector<std::string> words = word_lists_kit::words(text);
    const Tally whole = word_lists_kit::tallyOf(words);
    DegradePaths paths{.earlyEnds = earlyEnds("wordtally")};
    if (mode == FailureMode::OnlyNth) {
        for (const auto& [word, count] : whole) {
            paths.outputs.push_back(
                word_lists_kit::tallyLines(word_lists_kit::withoutOne(whole, word)));
        }
    } else {
        for (std::size_t kept = 0; kept < words.size(); ++kept) {
            std::vector<std::string> before(words.begin(), words.begin() + static_cast<long>(kept));
            paths.outputs.push_back(word_lists_kit::tallyLines(word_lists_kit::tallyOf(before)));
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
    const std::vector<std::string> words = word_lists_kit::words(text);
    const Tally whole = word_lists_kit::tallyOf(words);
    std::size_t deletes = 0;
    for (char byte : session) {
        deletes += byte == 'D' || byte == 'd';
    }
    DegradePaths paths{.earlyEnds = earlyEnds("wordbrowse")};
    if (mode == FailureMode::OnlyNth) {
        for (const auto& [word, count] : whole) {
            paths.outputs.push_back(
                word_lists_kit::browseDialogue(word_lists_kit::withoutOne(whole, word), session));
        }
        for (std::size_t lostAt = 0; lostAt < deletes; ++lostAt) {
            paths.outputs.push_back(word_lists_kit::browseDialogue(
                whole, session, [lostAt](std::size_t index, const std::string& word) {
                    return index == lostAt && word.size() >= kLongWord;
                }));
        }
        return paths;
    }
    for (std::size_t kept = 0; kept <= words.size(); ++kept) {
        std::vector<std::string> before(words.begin(), words.begin() + static_cast<long>(kept));
        for (std::size_t lostFrom = 0; lostFrom <= deletes; ++lostFrom) {
            paths.outputs.push_back(word_lists_kit::browseDialogue(
                word_lists_kit::tallyOf(before), session,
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
                  word_lists_kit::tallyLines(word_lists_kit::tallyOf(row.text)));
    } else {
        run.args = {testsupport::temporaryFile(row.text)};
        paths = wordbrowsePaths(row.text, run.input, mode);
        ASSERT_EQ(testsupport::runProgram(run).out,
                  word_lists_kit::browseDialogue(word_lists_kit::tallyOf(row.text), run.input));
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
