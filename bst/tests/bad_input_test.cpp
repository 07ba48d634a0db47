// prunetree fed what no one should feed it: random bytes, NUL bytes, invalid
// UTF-8, a ten-megabyte word and number, closed and full streams, a
// directory and stray arguments. Its clock is fixed, so every run draws the
// same numbers; each row says what the program must do, against the run
// that gets no input at all.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/bad_input.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

using namespace std::string_literals;

namespace {

const long kClock = 1800000000;
const std::string kPrompt = "Input a number to delete: ";
const std::string kPicture = "Tree representation:\n";

ProgramRun prune(const std::string& input) {
    return ProgramRun{.program = "prunetree", .input = input, .timeIs = kClock};
}

// The output of the run that meets the end of input at its first prompt:
// the numbers, the in-order line, the picture and the prompt.
const std::string& filling() {
    static const std::string out = testsupport::runProgram(prune("")).out;
    return out;
}

// The picture of the full tree, without its heading.
std::string picture() {
    std::string::size_type from = filling().find(kPicture) + kPicture.size();
    return filling().substr(from, filling().size() - kPrompt.size() - from);
}

// A row in which the program must stop at once, as if the input had ended.
BadInputCase stopsAtOnce(const std::string& input) {
    return BadInputCase{.run = prune(input), .out = filling()};
}

class PrunetreeBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(PrunetreeBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Prunetree, PrunetreeBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes",
                    [] {
                        return BadInputCase{.run = prune(testsupport::randomBytes(64UL * 1024, 3)),
                                            .out = filling(),
                                            .outIsPrefix = true};
                    }},
        BadInputRow{"NulBytes", [] { return stopsAtOnce("\0 12\n"s); }},
        BadInputRow{"InvalidUtf8", [] { return stopsAtOnce(testsupport::invalidUtf8()); }},
        BadInputRow{"TenMegabyteWord", [] { return stopsAtOnce(testsupport::tenMegabyteWord()); }},
        // Out of range however long: no node holds it, and it is never wrapped.
        BadInputRow{"TenMegabyteNumber",
                    [] {
                        const std::string digits(10UL * 1024 * 1024, '4');
                        return BadInputCase{.run = prune(digits + "\n"),
                                            .out = filling() + digits + " not found\n" + kPicture +
                                                   picture() + kPrompt};
                    }},
        BadInputRow{"ClosedInput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "prunetree", .closeInput = true, .timeIs = kClock},
                            .out = filling(),
                            .err = "prunetree: cannot read standard input: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "prunetree", .inputPath = "/", .timeIs = kClock},
                            .out = filling(),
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
                        BadInputCase row = stopsAtOnce("");
                        row.run.args = {"-h", "--", "/"};
                        return row;
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
