// balancetree reads nothing, so what stands on its standard input must not
// matter: random bytes, NUL bytes, invalid UTF-8, a ten-megabyte word, a
// closed input or a directory. Closed and full output and stray arguments
// are tried as well.
// Its clock is fixed, so every run draws the same numbers; each row says
// what the program must do, against a plain run.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/bad_input.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

namespace {

const long kClock = 1800000000;

// The output of a plain run.
const std::string& plainOutput() {
    static const std::string out =
        testsupport::runProgram(ProgramRun{.program = "balancetree", .timeIs = kClock}).out;
    return out;
}

// A row in which the program must do what a plain run does.
BadInputCase asPlain(ProgramRun run) {
    run.program = "balancetree";
    run.timeIs = kClock;
    return BadInputCase{.run = run, .out = plainOutput()};
}

BadInputCase writeError(Output output, const char* cause) {
    return BadInputCase{
        .run = {.program = "balancetree", .output = output, .timeIs = kClock},
        .err = std::string("balancetree: cannot write standard output: ") + cause + "\n",
        .status = 2};
}

class BalancetreeBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(BalancetreeBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Balancetree, BalancetreeBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes",
                    [] { return asPlain({.input = testsupport::randomBytes(64UL * 1024, 4)}); }},
        BadInputRow{"NulBytes", [] { return asPlain({.input = testsupport::textWithNulBytes()}); }},
        BadInputRow{"InvalidUtf8", [] { return asPlain({.input = testsupport::invalidUtf8()}); }},
        BadInputRow{"TenMegabyteWord",
                    [] { return asPlain({.input = testsupport::tenMegabyteWord()}); }},
        BadInputRow{"ClosedInput", [] { return asPlain({.closeInput = true}); }},
        BadInputRow{"DirectoryAsInput", [] { return asPlain({.inputPath = "/"}); }},
        BadInputRow{"ClosedOutput",
                    [] { return writeError(Output::Closed, "Bad file descriptor"); }},
        BadInputRow{"FullOutput",
                    [] { return writeError(Output::Full, "No space left on device"); }},
        BadInputRow{"ArgumentsAreIgnored",
                    [] {
                        return asPlain({.args = {"-h", "--", "/"}});
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
