// wordtally and wordbrowse on a stream that fails part way, swept over
// every read: standard input for wordtally, the file and the menu input for
// wordbrowse. A failed read of the words ends the run with no tally and no
// menu; a failed read of the menu input ends the menu where it stands, with
// a word cut short by the failure never taken as whole.

#include <gtest/gtest.h>

#include <string>

#include "common/text_reader.h"
#include "testsupport/fault_sweep.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramRun;
using testsupport::RunEnd;
using testsupport::StandIn;

namespace {

const char kText[] =
    "the harbour wakes before the town does\n"
    "boats nod at the quay, the gulls argue\n";

// Words over three blocks of the reader, some across their edges.
std::string threeBlocks() {
    std::string text;
    while (text.size() < 3 * text_reader::kBlockSize) {
        text += kText;
    }
    return text;
}

const char kCannotReadInput[] = "cannot read standard input: Input/output error\n";

struct WordsReadRow {
    const char* name;
    std::string text;  // the words read
    long chunk;        // bytes per read
};

void PrintTo(const WordsReadRow& row, std::ostream* out) {
    *out << row.name;
}

class WordsReadError : public ::testing::TestWithParam<WordsReadRow> {};

// Wherever standard input fails, before the first word, after some, inside
// one or at a block's edge, no tally is printed.
TEST_P(WordsReadError, WordtallyPrintsNoTally) {
    const WordsReadRow& row = GetParam();
    ProgramRun run{.program = "wordtally",
                   .input = row.text,
                   .readsOf = StandIn::Input,
                   .readChunk = row.chunk};
    testsupport::sweepReads(run, row.text.size(), [](std::size_t) {
        return RunEnd{"", std::string("wordtally: ") + kCannotReadInput, 2};
    });
}

// Wherever the file fails, the menu is not served.
TEST_P(WordsReadError, WordbrowseServesNoMenu) {
    const WordsReadRow& row = GetParam();
    const std::string path = testsupport::temporaryFile(row.text);
    ProgramRun run{.program = "wordbrowse",
                   .args = {path},
                   .input = "F\nQ\n",
                   .readsOf = StandIn::File,
                   .readChunk = row.chunk};
    testsupport::sweepReads(run, row.text.size(), [&path](std::size_t) {
        return RunEnd{"", "wordbrowse: cannot read file [" + path + "]: Input/output error\n", 2};
    });
}

INSTANTIATE_TEST_SUITE_P(Streams, WordsReadError,
                         ::testing::Values(WordsReadRow{"ByteByByte", kText, 1},
                                           WordsReadRow{"ThreeBlocks", threeBlocks(), 8192}),
                         [](const ::testing::TestParamInfo<WordsReadRow>& info) {
                             return info.param.name;
                         });

// The menu input of a session with every command, one to a line.
const char kSession[] = "F\nD harbour\nB\nD cow\nd  the\nF\nQ\n";

// Wherever the menu input fails, the session ends there as if the input had
// ended, with the read error said and status 2.
TEST(WordbrowseReadError, MenuInputEndsTheSessionWhereItFailed) {
    const std::string path = testsupport::temporaryFile(kText);
    ProgramRun run{.program = "wordbrowse",
                   .args = {path},
                   .input = kSession,
                   .readsOf = StandIn::Input,
                   .readChunk = 1};
    const std::string session = kSession;
    testsupport::sweepReads(run, session.size(), [&](std::size_t failedAfter) {
        ProgramRun ended{.program = "wordbrowse",
                         .args = {path},
                         .input = testsupport::inputBeforeReadFailure(session, failedAfter, "Dd")};
        testsupport::ProgramResult result = testsupport::runProgram(ended);
        return RunEnd{result.out, result.err + "wordbrowse: " + kCannotReadInput, 2};
    });
}

}  // namespace
