// Standard output failing on a run that also fails for a reason of its own:
// the list or tree cannot be made, memory runs out on the way, a file or
// standard input cannot be opened or read, the command line is wrong. Each
// program's status is then the one its manual page gives for the pair: the
// other failure's when it ended the run, and 2 when the run went on to its
// end after memory ran out. Every program is in the one table, each row
// once with output to a full device and once with it closed.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/bad_input.h"
#include "testsupport/fixed_clock.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

namespace {

const char kText[] = "the quay and the gulls\n";
using testsupport::kClock;

// A row of the table: the case that `make` makes from the program's run
// with its output failing one way, and `cannotWrite`, the line
// "<program>: cannot write standard output: <cause>" for that way.
struct TogetherRow {
    const char* program;
    const char* name;
    std::function<BadInputCase(ProgramRun run, const std::string& cannotWrite)> make;
};

std::string cannotWrite(const char* program, Output output) {
    return std::string(program) + ": cannot write standard output: " +
           (output == Output::Full ? "No space left on device" : "Bad file descriptor") + "\n";
}

// The run of `program` with its output failing as `output` says.
ProgramRun failingOutput(const char* program, Output output) {
    return ProgramRun{.program = program, .output = output, .timeIs = kClock};
}

const TogetherRow kRows[] = {
    // The list or tree that cannot be made: its line cannot be written
    // either, and the status stays 100.
    {"wordtally", "WordtallyListCannotBeMade",
     [](ProgramRun run, const std::string& cannot) {
         run.input = kText;
         run.failNewAt = 1;
         return BadInputCase{.run = run, .err = cannot, .status = 100};
     }},
    {"wordbrowse", "WordbrowseListCannotBeMade",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "F\nQ\n";
         run.failNewAt = 1;
         return BadInputCase{.run = run, .file = kText, .err = cannot, .status = 100};
     }},
    {"numberset", "NumbersetListCannotBeMade",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "I 5\nQ\n";
         run.failNewAt = 1;
         return BadInputCase{.run = run, .err = cannot, .status = 100};
     }},
    {"prunetree", "PrunetreeTreeCannotBeMade",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "5\n";
         run.failNewAt = 1;
         return BadInputCase{.run = run, .err = cannot, .status = 100};
     }},
    {"balancetree", "BalancetreeTreeCannotBeMade",
     [](ProgramRun run, const std::string& cannot) {
         run.failNewAt = 1;
         return BadInputCase{.run = run, .err = cannot, .status = 100};
     }},
    // pilesort writes nothing when its heap cannot be made, so nothing fails
    // to be written.
    {"pilesort", "PilesortHeapCannotBeMade",
     [](ProgramRun run, const std::string&) {
         run.failNewAt = 1;
         return BadInputCase{.run = run, .err = "pilesort: out of memory\n", .status = 100};
     }},
    {"pilesort", "PilesortHeapSlotsCannotBeMade",
     [](ProgramRun run, const std::string&) {
         run.failNewAt = 2;
         return BadInputCase{.run = run,
                             .err = "Error : not enough memory!\npilesort: out of memory\n",
                             .status = 100};
     }},
    // Nor does wordtally when its reading buffer cannot be made.
    {"wordtally", "WordtallyBufferCannotBeMade",
     [](ProgramRun run, const std::string&) {
         run.input = kText;
         run.failNewAt = 2;
         return BadInputCase{.run = run, .err = "wordtally: out of memory\n", .status = 100};
     }},
    // Memory running out on the way: the run goes on to its end, where the
    // write error gives the status, 2, both said.
    {"wordtally", "WordtallyMemoryRunsOutOnTheWay",
     [](ProgramRun run, const std::string& cannot) {
         run.input = kText;
         run.failNewAt = 4;
         return BadInputCase{.run = run, .err = "wordtally: out of memory\n" + cannot, .status = 2};
     }},
    {"wordbrowse", "WordbrowseMemoryRunsOutOnTheWay",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "F\nQ\n";
         run.failNewAt = 4;
         return BadInputCase{
             .run = run, .file = kText, .err = "wordbrowse: out of memory\n" + cannot, .status = 2};
     }},
    {"numberset", "NumbersetMemoryRunsOutOnTheWay",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "I 5\nP\nQ\n";
         run.failNewAt = 3;
         return BadInputCase{.run = run, .err = "numberset: out of memory\n" + cannot, .status = 2};
     }},
    {"prunetree", "PrunetreeMemoryRunsOutOnTheWay",
     [](ProgramRun run, const std::string& cannot) {
         run.input = "q\n";
         run.failNewAt = 3;
         return BadInputCase{.run = run, .err = "prunetree: out of memory\n" + cannot, .status = 2};
     }},
    {"balancetree", "BalancetreeMemoryRunsOutOnTheWay",
     [](ProgramRun run, const std::string& cannot) {
         run.failNewAt = 2;
         return BadInputCase{
             .run = run, .err = "balancetree: out of memory\n" + cannot, .status = 2};
     }},
    // A wrong command line or a file that cannot be opened writes nothing to
    // standard output: the status is the one they give.
    {"wordbrowse", "WordbrowseWrongCommandLine",
     [](ProgramRun run, const std::string&) {
         run.args = {"a", "b"};
         return BadInputCase{.run = run,
                             .err = "usage: " + testsupport::programPath("wordbrowse") + " FILE\n",
                             .status = 1};
     }},
    {"wordbrowse", "WordbrowseFileCannotBeOpened",
     [](ProgramRun run, const std::string&) {
         run.args = {"/no/such/dir/text.txt"};
         return BadInputCase{
             .run = run, .err = "Error: cannot open file [/no/such/dir/text.txt]\n", .status = 2};
     }},
    {"wordbrowse", "WordbrowseFileCannotBeRead",
     [](ProgramRun run, const std::string&) {
         run.args = {"/"};
         return BadInputCase{
             .run = run, .err = "wordbrowse: cannot read file [/]: Is a directory\n", .status = 2};
     }},
    // Standard input that cannot be read: a menu program has written its
    // prompt by then, and both errors are said; wordtally has written
    // nothing.
    {"wordtally", "WordtallyInputCannotBeRead",
     [](ProgramRun run, const std::string&) {
         run.closeInput = true;
         return BadInputCase{.run = run,
                             .err = "wordtally: cannot read standard input: Bad file descriptor\n",
                             .status = 2};
     }},
    {"wordbrowse", "WordbrowseInputCannotBeRead",
     [](ProgramRun run, const std::string& cannot) {
         run.closeInput = true;
         return BadInputCase{
             .run = run,
             .file = kText,
             .err = "wordbrowse: cannot read standard input: Bad file descriptor\n" + cannot,
             .status = 2};
     }},
    {"numberset", "NumbersetInputCannotBeRead",
     [](ProgramRun run, const std::string& cannot) {
         run.closeInput = true;
         return BadInputCase{
             .run = run,
             .err = "numberset: cannot read standard input: Bad file descriptor\n" + cannot,
             .status = 2};
     }},
    {"prunetree", "PrunetreeInputCannotBeRead",
     [](ProgramRun run, const std::string& cannot) {
         run.closeInput = true;
         return BadInputCase{
             .run = run,
             .err = "prunetree: cannot read standard input: Bad file descriptor\n" + cannot,
             .status = 2};
     }},
};

// Every row, once with a full output and once with a closed one.
std::vector<BadInputRow> bothOutputs() {
    // The rows' names live as long as the test binary.
    static std::vector<std::string> names;
    names.reserve(2 * std::size(kRows));
    std::vector<BadInputRow> rows;
    for (const TogetherRow& row : kRows) {
        for (Output output : {Output::Full, Output::Closed}) {
            names.push_back(std::string(row.name) +
                            (output == Output::Full ? "FullOutput" : "ClosedOutput"));
            rows.push_back(BadInputRow{names.back().c_str(), [row, output] {
                                           return row.make(failingOutput(row.program, output),
                                                           cannotWrite(row.program, output));
                                       }});
        }
    }
    return rows;
}

class FailuresTogether : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(FailuresTogether, EndWithTheStatusTheManualPageGives) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, FailuresTogether, ::testing::ValuesIn(bothOutputs()),
                         [](const ::testing::TestParamInfo<BadInputRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
