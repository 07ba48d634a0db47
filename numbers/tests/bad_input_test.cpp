// numberset fed what no one should feed it: random bytes, NUL bytes, invalid
// UTF-8, a ten-megabyte word and number, closed and full streams, a
// directory and stray arguments. Each row says what the program must do.

#include <gtest/gtest.h>

#include <string>

#include "numbers/tests/number_list_kit.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;

using namespace std::string_literals;

namespace {

// Built on the first call and kept, so later calls return the same bytes without making them
// again.
const std::string& randomInput() {
    static const std::string bytes = testsupport::randomBytes(64UL * 1024, 2);
    return bytes;
}

// The dialogue numberset owes a session.
std::string dialogue(const std::string& session) {
    // Model keeps a reference to the session and a position that only moves forward, so each Model
    // serves one call of dialogue(), made while the session still exists.
    return number_list_kit::Model(session).dialogue();
}

// A row whose session the model answers in full.
BadInputCase modelled(const std::string& session) {
    // Members not named here keep their defaults, so a modelled row states only its input and the
    // exact output.
    return BadInputCase{.run = {.program = "numberset", .input = session},
                        .out = dialogue(session)};
}

using number_list_kit::kMenu;

// Each parameter pairs a name with a function that builds the case, so the ten-megabyte texts are
// made when that function is called and not when the rows are registered.
class NumbersetBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(NumbersetBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

// The s suffix on the NulBytes text keeps what follows its first NUL; a plain literal would become
// a string ending at "I 5". TenMegabyteNumber is a minus sign and 10485760 sevens, far below
// INT_MIN, so the model answers "Out of range: " and quotes every digit.
INSTANTIATE_TEST_SUITE_P(
    Numberset, NumbersetBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes", [] { return modelled(randomInput()); }},
        BadInputRow{"NulBytes", [] { return modelled("I 5\0 6\nI\0\nS 5\0P\nQ"s); }},
        BadInputRow{"InvalidUtf8",
                    [] { return modelled("I \xc3\x28\nS 4\xff\nI \xe2\x82\nP\nQ\n"); }},
        BadInputRow{"TenMegabyteWord",
                    [] { return modelled("S " + testsupport::tenMegabyteWord() + "\nP\nQ\n"); }},
        BadInputRow{
            "TenMegabyteNumber",
            [] { return modelled("I -" + std::string(10UL * 1024 * 1024, '7') + "\nP\nQ\n"); }},
        BadInputRow{"ClosedInput",
                    [] {
                        // The menu is written before the first read, so one menu is still owed
                        // although no command can be read.
                        return BadInputCase{
                            .run = {.program = "numberset", .closeInput = true},
                            .out = kMenu,
                            .err = "numberset: cannot read standard input: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        // A directory can be opened for reading, but reading from it fails, hence
                        // a different system message from the closed descriptor.
                        return BadInputCase{
                            .run = {.program = "numberset", .inputPath = "/"},
                            .out = kMenu,
                            .err = "numberset: cannot read standard input: Is a directory\n",
                            .status = 2};
                    }},
        BadInputRow{"ClosedOutput",
                    [] {
                        // The session is a sound one, so the failed write alone must decide the
                        // message and the status.
                        return BadInputCase{
                            .run = {.program = "numberset",
                                    .input = "I 1\nP\nQ\n",
                                    .output = Output::Closed},
                            .err = "numberset: cannot write standard output: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{
            "FullOutput",
            [] {
                // Same session as the closed output; here the descriptor is valid and the device
                // refuses the data.
                return BadInputCase{
                    .run = {.program = "numberset", .input = "I 1\nP\nQ\n", .output = Output::Full},
                    .err = "numberset: cannot write standard output: No space left on device\n",
                    .status = 2};
            }},
        BadInputRow{"ArgumentsAreIgnored",
                    [] {
                        // The model sees only the session, so its dialogue stays the expected
                        // output after the arguments are added.
                        BadInputCase row = modelled("I 2\nP\nQ\n");
                        row.run.args = {"-h", "--", "/"};
                        return row;
                    }},
        BadInputRow{"ArgumentNamingAFileIsIgnored",
                    [] {
                        // No P is needed to see the list: "I 2" itself prints "2->NULL" before the
                        // next menu.
                        BadInputCase row = modelled("I 2\nQ\n");
                        row.run.args = {"--help", "file"};
                        return row;
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
