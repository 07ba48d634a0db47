// wordtally and wordbrowse fed what no one should feed them: random bytes,
// NUL bytes, invalid UTF-8, a ten-megabyte word, closed and full streams,
// directories and stray arguments. Each row says what the program must do.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/text_reader.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

namespace {

const std::string kMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kAsk = "Input a string to delete: ";

// The tally a correct wordtally prints for `text`: words split at the six
// separators, each kept as the C string it is stored in (up to a NUL byte),
// in unsigned byte order.
std::string tallyOf(const std::string& text) {
    std::map<std::string, long long> counts;
    std::string::size_type at = 0;
    while (at < text.size()) {
        if (text_reader::isSeparator(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::string::size_type end = at;
        while (end < text.size() &&
               !text_reader::isSeparator(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        ++counts[std::string(text.substr(at, end - at).c_str())];
        at = end;
    }
    std::string lines;
    for (const auto& [word, count] : counts) {  // std::string compares bytes unsigned
        lines += word + "\t" + std::to_string(count) + "\n";
    }
    return lines;
}

ProgramRun tallyRun(const std::string& input) {
    ProgramRun run;
    run.program = "wordtally";
    run.input = input;
    return run;
}

ProgramRun browseRun(const std::string& session) {
    ProgramRun run;
    run.program = "wordbrowse";
    run.input = session;
    return run;
}

template <typename Change>
ProgramRun with(ProgramRun run, Change change) {
    change(run);
    return run;
}

const std::string& randomInput() {
    static const std::string bytes = testsupport::randomBytes(64 * 1024, 8);
    return bytes;
}

const std::string& longWord() {
    static const std::string word = testsupport::tenMegabyteWord();
    return word;
}

const std::string kNul = testsupport::textWithNulBytes();
const std::string kUtf8 = testsupport::invalidUtf8();
const char kText[] = "the quay and the gulls\n";

class WordProgramsBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(WordProgramsBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Wordtally, WordProgramsBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes",
                    [] {
                        return BadInputCase{
                            tallyRun(randomInput()), "", tallyOf(randomInput()), false, "", 0};
                    }},
        BadInputRow{"NulBytesEndTheStoredWord",
                    [] { return BadInputCase{tallyRun(kNul), "", tallyOf(kNul), false, "", 0}; }},
        BadInputRow{"InvalidUtf8SortsAsBytes",
                    [] { return BadInputCase{tallyRun(kUtf8), "", tallyOf(kUtf8), false, "", 0}; }},
        BadInputRow{"TenMegabyteWord",
                    [] {
                        return BadInputCase{
                            tallyRun(longWord() + "\n"), "", longWord() + "\t1\n", false, "", 0};
                    }},
        BadInputRow{
            "ClosedInput",
            [] {
                return BadInputCase{
                    with(tallyRun(""), [](ProgramRun& r) { r.closeInput = true; }), "", "", false,
                    "wordtally: cannot read standard input: Bad file descriptor\n", 2};
            }},
        BadInputRow{
            "DirectoryAsInput",
            [] {
                return BadInputCase{
                    with(tallyRun(""), [](ProgramRun& r) { r.inputPath = "/"; }), "", "", false,
                    "wordtally: cannot read standard input: Is a directory\n",    2};
            }},
        BadInputRow{"ClosedOutput",
                    [] {
                        return BadInputCase{
                            with(tallyRun(kText), [](ProgramRun& r) { r.output = Output::Closed; }),
                            "",
                            "",
                            false,
                            "wordtally: cannot write standard output: Bad file descriptor\n",
                            2};
                    }},
        BadInputRow{"FullOutput",
                    [] {
                        return BadInputCase{
                            with(tallyRun(kText), [](ProgramRun& r) { r.output = Output::Full; }),
                            "",
                            "",
                            false,
                            "wordtally: cannot write standard output: No space left on device\n",
                            2};
                    }},
        BadInputRow{"ArgumentsAreIgnored",
                    [] {
                        return BadInputCase{with(tallyRun(kText),
                                                 [](ProgramRun& r) {
                                                     r.args = {"-h", "--", "/"};
                                                 }),
                                            "",
                                            "and\t1\ngulls\t1\nquay\t1\nthe\t2\n",
                                            false,
                                            "",
                                            0};
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Wordbrowse, WordProgramsBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytesFile",
                    [] {
                        return BadInputCase{browseRun("F\nQ\n"),
                                            randomInput(),
                                            kMenu + tallyOf(randomInput()) + kMenu,
                                            false,
                                            "",
                                            0};
                    }},
        BadInputRow{
            "RandomBytesSession",
            [] { return BadInputCase{browseRun(randomInput()), kText, kMenu, true, "", 0}; }},
        BadInputRow{"NulBytesFile",
                    [] {
                        return BadInputCase{
                            browseRun("F\nQ\n"), kNul, kMenu + tallyOf(kNul) + kMenu, false, "", 0};
                    }},
        BadInputRow{"NulByteInTheWordToDelete",
                    [] {
                        return BadInputCase{browseRun(std::string("D quay\0s\nF\nQ\n", 14)),
                                            kText,
                                            kMenu + kAsk + "quay deleted\n" + kMenu +
                                                "and\t1\ngulls\t1\nthe\t2\n" + kMenu,
                                            false,
                                            "",
                                            0};
                    }},
        BadInputRow{
            "InvalidUtf8File",
            [] {
                return BadInputCase{
                    browseRun("F\nQ\n"), kUtf8, kMenu + tallyOf(kUtf8) + kMenu, false, "", 0};
            }},
        BadInputRow{"TenMegabyteWordFile",
                    [] {
                        return BadInputCase{browseRun("F\nQ\n"),
                                            longWord(),
                                            kMenu + longWord() + "\t1\n" + kMenu,
                                            false,
                                            "",
                                            0};
                    }},
        BadInputRow{"TenMegabyteWordToDelete",
                    [] {
                        return BadInputCase{browseRun("D " + longWord() + "\nQ\n"),
                                            kText,
                                            kMenu + kAsk + longWord() + " not found\n" + kMenu,
                                            false,
                                            "",
                                            0};
                    }},
        BadInputRow{"ClosedInput",
                    [] {
                        return BadInputCase{
                            with(browseRun(""), [](ProgramRun& r) { r.closeInput = true; }),
                            kText,
                            kMenu,
                            false,
                            "wordbrowse: cannot read standard input: Bad file descriptor\n",
                            2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        return BadInputCase{
                            with(browseRun(""), [](ProgramRun& r) { r.inputPath = "/"; }),
                            kText,
                            kMenu,
                            false,
                            "wordbrowse: cannot read standard input: Is a directory\n",
                            2};
                    }},
        BadInputRow{"DirectoryAsFile",
                    [] {
                        return BadInputCase{
                            with(browseRun("F\nQ\n"), [](ProgramRun& r) { r.args = {"/"}; }),
                            "",
                            "",
                            false,
                            "wordbrowse: cannot read file [/]: Is a directory\n",
                            2};
                    }},
        BadInputRow{"ClosedOutput",
                    [] {
                        return BadInputCase{
                            with(browseRun("F\nQ\n"), [](ProgramRun& r) { r.output = Output::Closed; }),
                            kText,
                            "",
                            false,
                            "wordbrowse: cannot write standard output: Bad file descriptor\n",
                            2};
                    }},
        BadInputRow{"FullOutput",
                    [] {
                        return BadInputCase{
                            with(browseRun("F\nB\nQ\n"), [](ProgramRun& r) { r.output = Output::Full; }),
                            kText,
                            "",
                            false,
                            "wordbrowse: cannot write standard output: No space left on device\n",
                            2};
                    }},
        BadInputRow{"ArgumentAfterTheFile",
                    [] {
                        return BadInputCase{
                            with(browseRun("Q\n"), [](ProgramRun& r) { r.args = {"extra"}; }),
                            kText,
                            "",
                            false,
                            "usage: " + testsupport::programPath("wordbrowse") + " FILE\n",
                            1};
                    }}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
