// numberset on a standard input that fails part way, swept over every read:
// the session ends where the input failed, as if it had ended there, with a
// number or a refused answer cut short by the failure never taken as whole,
// the read error said and status 2.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/fault_sweep.h"
#include "testsupport/program_runner.h"

using testsupport::ProgramRun;
using testsupport::RunEnd;

namespace {

// Every command, with numbers of more than one digit, a refused answer and
// one out of range.
const char kSession[] = "P\nI 12\ni -305\nI x1\nS 12\ns 99999999999\nD 12\nI 7\nP\nQ\n";

TEST(NumbersetReadError, SessionEndsWhereTheInputFailed) {
    ProgramRun run{.program = "numberset",
                   .input = kSession,
                   .readsOf = testsupport::StandIn::Input,
                   .readChunk = 1};
    const std::string session = kSession;
    testsupport::sweepReads(run, session.size(), [&](std::size_t failedAfter) {
        ProgramRun ended{
            .program = "numberset",
            .input = testsupport::inputBeforeReadFailure(session, failedAfter, "IiDdSs")};
        testsupport::ProgramResult result = testsupport::runProgram(ended);
        return RunEnd{result.out,
                      result.err + "numberset: cannot read standard input: Input/output error\n",
                      2};
    });
}

}  // namespace
