// prunetree on a standard input that fails part way, swept over every read:
// the deletions stop where the input failed, as if it had ended there, with
// a number cut short by the failure never deleted, the read error said and
// status 2.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/fault_sweep.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/program_runner.h"

using testsupport::kClock;
using testsupport::ProgramRun;
using testsupport::RunEnd;

namespace {

// With the clock fixed the tree is the same in every run, and 5 and 59 are
// in it. Numbers of one and two digits, signed ones, one out of range; the
// word at the end stops the deletions.
const char kNumbers[] = "27 5\n59 +60 -1 12345678901\t68 41 q 2\n";

TEST(PrunetreeReadError, DeletionsStopWhereTheInputFailed) {
    ProgramRun run{.program = "prunetree",
                   .input = kNumbers,
                   .timeIs = kClock,
                   .readsOf = testsupport::StandIn::Input,
                   .readChunk = 1};
    const std::string numbers = kNumbers;
    testsupport::sweepReads(run, numbers.size(), [&](std::size_t failedAfter) {
        ProgramRun ended{
            .program = "prunetree",
            .input = testsupport::inputBeforeReadFailure(numbers, failedAfter, nullptr),
            .timeIs = kClock};
        testsupport::ProgramResult result = testsupport::runProgram(ended);
        return RunEnd{result.out,
                      result.err + "prunetree: cannot read standard input: Input/output error\n",
                      2};
    });
}

}  // namespace
