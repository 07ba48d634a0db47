// prunetree fed what no one should feed it: random bytes, NUL bytes, invalid
// UTF-8, a ten-megabyte word and number, closed and full streams, a
// directory and stray arguments. Its clock is fixed, so every run draws the
// same numbers, and the model gives all that each row must write.

#include <gtest/gtest.h>

#include <string>

#include "bst/tests/bst_kit.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

using namespace std::string_literals;

namespace {

using testsupport::kClock;

ProgramRun prune(const std::string& input) {
    return ProgramRun{.program = "prunetree", .input = input, .timeIs = kClock};
}

// All that a run with its clock at kClock owes `input`.
std::string dialogue(const std::string& input) {
    return bst_kit::expectedRun(bst_kit::fixedDraw(), input);
}

// A row whose input the model answers in full.
BadInputCase modelled(const std::string& input) {
    return BadInputCase{.run = prune(input), .out = dialogue(input)};
}

class PrunetreeBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(PrunetreeBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Prunetree, PrunetreeBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes",
                    [] { return modelled(testsupport::randomBytes(64UL * 1024, 3)); }},
        // Random bytes after numbers that are deleted first.
        BadInputRow{"NumbersThenRandomBytes",
                    [] {
                        std::string input;
                        for (int number : bst_kit::fixedDraw()) {
                            input += std::to_string(number) + "\n";
                        }
                        return modelled(input + testsupport::randomBytes(4096, 9));
                    }},
        BadInputRow{"NulBytes", [] { return modelled("\0 12\n"s); }},
        BadInputRow{"NulByteAfterANumber", [] { return modelled("12\0 13\n"s); }},
        BadInputRow{"InvalidUtf8", [] { return modelled(testsupport::invalidUtf8()); }},
        BadInputRow{"TenMegabyteWord", [] { return modelled(testsupport::tenMegabyteWord()); }},
        // Out of range however long: no node holds it, and it is never wrapped.
        BadInputRow{"TenMegabyteNumber",
                    [] { return modelled(std::string(10UL * 1024 * 1024, '4') + "\n"); }},
        BadInputRow{"ClosedInput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "prunetree", .closeInput = true, .timeIs = kClock},
                            .out = dialogue(""),
                            .err = "prunetree: cannot read standard input: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "prunetree", .inputPath = "/", .timeIs = kClock},
                            .out = dialogue(""),
                            .err = "prunetree: cannot read standard input: Is a directory\n",
                            .status = 2};
                    }},
        BadInputRow{"ClosedOutput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "prunetree",
                                    .input = "5\n",
                                    .output = Output::Closed,
                                    .timeIs = kClock},
                            .err = "prunetree: cannot write standard output: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{
            "FullOutput",
            [] {
                return BadInputCase{
                    .run = {.program = "prunetree",
                            .input = "5\n",
                            .output = Output::Full,
                            .timeIs = kClock},
                    .err = "prunetree: cannot write standard output: No space left on device\n",
                    .status = 2};
            }},
        BadInputRow{"ArgumentsAreIgnored",
                    [] {
                        BadInputCase row = modelled("");
                        row.run.args = {"-h", "--", "/"};
                        return row;
                    }},
        BadInputRow{"ArgumentNamingANumberIsIgnored",
                    [] {
                        BadInputCase row =
                            modelled(std::to_string(bst_kit::fixedDraw()[4]) + "\n42\n");
                        row.run.args = {"--help", "42"};
                        return row;
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
