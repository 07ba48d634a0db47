// wordtally and wordbrowse fed what no one should feed them: random bytes,
// NUL bytes, invalid UTF-8, a ten-megabyte word, closed and full streams,
// directories, a file that cannot be opened, and stray or missing
// arguments. Each row says all that the program must write and its status.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/bad_input.h"
#include "words/tests/word_lists_kit.h"

using testsupport::BadInputCase;
using testsupport::BadInputRow;
using testsupport::Output;
using testsupport::ProgramRun;

using namespace std::string_literals;

namespace {

using word_lists_kit::kAsk;
using word_lists_kit::kMenu;

// What wordtally prints for `text`.
std::string printedTally(const std::string& text) {
    // The text goes through two steps, first to a tally and then to the lines printed for it. The
    // session rows further down take the same tally from tallyOf but hand it to browseDialogue, so
    // both kinds of expectation rest on one count.
    return word_lists_kit::tallyLines(word_lists_kit::tallyOf(text));
}

// A row needs these bytes twice, once as input and once to work out the expected output, so both
// calls must give the same 65536 bytes. The function-local static is built on the first call and
// kept, and the reference saves copying it.
const std::string& randomInput() {
    static const std::string bytes = testsupport::randomBytes(64UL * 1024, 8);
    return bytes;
}

// Built once, on first use, for the same reason: each row that uses it names it in the input or
// file and again in the expected output, and building ten megabytes at every call would be waste.
const std::string& longWord() {
    static const std::string word = testsupport::tenMegabyteWord();
    return word;
}

// Held as std::string because its length counts the NUL bytes; a char pointer would end at the
// first one and the rows would lose what follows it.
const std::string kNul = testsupport::textWithNulBytes();
const std::string kUtf8 = testsupport::invalidUtf8();
const char kText[] = "the quay and the gulls\n";
// Written out by hand from kText, not computed: "the" stands first and fourth, so it counts 2, and
// the four distinct words come in byte order. A change to kText must be carried over here and into
// the row that deletes "quay".
const char kTextTally[] = "and\t1\ngulls\t1\nquay\t1\nthe\t2\n";

// A wrong command line: `args`, after a file holding `file` when that is
// not empty. Nothing is read; the usage line names the program as started.
BadInputCase usage(std::vector<std::string> args, const std::string& file) {
    // The fields must be named in the order they are declared, and those left out keep their
    // defaults, here the expected standard output. A "Q" is supplied even so, so that a program
    // which wrongly went on to its menu would quit. Status 1 marks a wrong command line, while the
    // failures to open, read or write below end with 2.
    return BadInputCase{.run = {.program = "wordbrowse", .args = std::move(args), .input = "Q\n"},
                        .file = file,
                        .err = "usage: " + testsupport::programPath("wordbrowse") + " FILE\n",
                        .status = 1};
}

// Empty on purpose: it holds no state and only ties the one test body to the two sets of rows
// instantiated below.
class WordProgramsBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(WordProgramsBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique
// within one instantiation. "ClosedInput" may stand in both sets, since the prefixes Wordtally and
// Wordbrowse tell them apart.
std::string rowName(const ::testing::TestParamInfo<BadInputRow>& info) {
    return info.param.name;
}

// Each row carries a function that builds its case rather than the case itself, so listing the
// rows does not build the large inputs.
INSTANTIATE_TEST_SUITE_P(
    Wordtally, WordProgramsBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytes",
                    [] {
                        return BadInputCase{.run = {.program = "wordtally", .input = randomInput()},
                                            .out = printedTally(randomInput())};
                    }},
        BadInputRow{"NulBytesEndTheStoredWord",
                    [] {
                        return BadInputCase{.run = {.program = "wordtally", .input = kNul},
                                            .out = printedTally(kNul)};
                    }},
        BadInputRow{"InvalidUtf8SortsAsBytes",
                    [] {
                        // strcmp compares bytes as unsigned values, so bytes from 0x80 up sort
                        // after all ASCII letters and no decoding is involved.
                        return BadInputCase{.run = {.program = "wordtally", .input = kUtf8},
                                            .out = printedTally(kUtf8)};
                    }},
        BadInputRow{"TenMegabyteWord",
                    [] {
                        return BadInputCase{
                            .run = {.program = "wordtally", .input = longWord() + "\n"},
                            .out = longWord() + "\t1\n"};
                    }},
        BadInputRow{"ClosedInput",
                    [] {
                        // A failed read must not pass for empty input, which would end quietly:
                        // the row wants the message and status 2.
                        return BadInputCase{
                            .run = {.program = "wordtally", .closeInput = true},
                            .err = "wordtally: cannot read standard input: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        // On POSIX systems a directory can be opened for reading, and only the
                        // read itself fails. This reaches the same message as a closed input with
                        // another system error.
                        return BadInputCase{
                            .run = {.program = "wordtally", .inputPath = "/"},
                            .err = "wordtally: cannot read standard input: Is a directory\n",
                            .status = 2};
                    }},
        BadInputRow{
            "ClosedOutput",
            [] {
                return BadInputCase{
                    .run = {.program = "wordtally", .input = kText, .output = Output::Closed},
                    .err = "wordtally: cannot write standard output: Bad file descriptor\n",
                    .status = 2};
            }},
        BadInputRow{"FullOutput",
                    [] {
                        // Four short lines can fit in the stdio buffer, so each print may succeed
                        // and the full device show only at the flush. The row therefore holds the
                        // program to checking its output at the end too.
                        return BadInputCase{
                            .run = {.program = "wordtally", .input = kText, .output = Output::Full},
                            .err =
                                "wordtally: cannot write standard output: No space left on "
                                "device\n",
                            .status = 2};
                    }},
        BadInputRow{"ArgumentsAreIgnored",
                    [] {
                        return BadInputCase{.run = {.program = "wordtally",
                                                    .args = {"-h", "--", "/"},
                                                    .input = kText},
                                            .out = kTextTally};
                    }},
        BadInputRow{"ArgumentNamingAFileIsIgnored",
                    [] {
                        // The input has no newline, so "a" is ended by the end of input and must
                        // still be counted; it also sorts ahead of "b", which came first.
                        return BadInputCase{.run = {.program = "wordtally",
                                                    .args = {"--help", "file"},
                                                    .input = "b a"},
                                            .out = "a\t1\nb\t1\n"};
                    }}),
    rowName);

// The menu is written before each command is read. "F" and "Q" thus give menu, listing, menu, and
// the expected output below has one kMenu per command.
INSTANTIATE_TEST_SUITE_P(
    Wordbrowse, WordProgramsBadInput,
    ::testing::Values(
        BadInputRow{"RandomBytesFile",
                    [] {
                        return BadInputCase{.run = {.program = "wordbrowse", .input = "F\nQ\n"},
                                            .file = randomInput(),
                                            .out = kMenu + printedTally(randomInput()) + kMenu};
                    }},
        BadInputRow{"RandomBytesSession",
                    [] {
                        // The random bytes are typed as commands here, so the expected dialogue is
                        // worked out from the tally of kText and those same bytes.
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .input = randomInput()},
                            .file = kText,
                            .out = word_lists_kit::browseDialogue(word_lists_kit::tallyOf(kText),
                                                                  randomInput())};
                    }},
        BadInputRow{"NulBytesFile",
                    [] {
                        return BadInputCase{.run = {.program = "wordbrowse", .input = "F\nQ\n"},
                                            .file = kNul,
                                            .out = kMenu + printedTally(kNul) + kMenu};
                    }},
        // The word typed is the C string up to the NUL byte.
        BadInputRow{"NulByteInTheWordToDelete",
                    [] {
                        // The s suffix makes a std::string of the whole literal; without it the
                        // input would stop after "D quay" and lose the later commands. The word
                        // read is "quay", which is deleted, so the listing keeps the other three
                        // entries.
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .input = "D quay\0s\nF\nQ\n"s},
                            .file = kText,
                            .out = kMenu + kAsk + "quay deleted\n" + kMenu +
                                   "and\t1\ngulls\t1\nthe\t2\n" + kMenu};
                    }},
        BadInputRow{"InvalidUtf8File",
                    [] {
                        return BadInputCase{.run = {.program = "wordbrowse", .input = "F\nQ\n"},
                                            .file = kUtf8,
                                            .out = kMenu + printedTally(kUtf8) + kMenu};
                    }},
        BadInputRow{"TenMegabyteWordFile",
                    [] {
                        // No newline follows the word, so the end of the file has to end it.
                        return BadInputCase{.run = {.program = "wordbrowse", .input = "F\nQ\n"},
                                            .file = longWord(),
                                            .out = kMenu + longWord() + "\t1\n" + kMenu};
                    }},
        BadInputRow{"TenMegabyteWordToDelete",
                    [] {
                        // The word is not in kText, and the reply must repeat all ten megabytes of
                        // it before " not found".
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .input = "D " + longWord() + "\nQ\n"},
                            .file = kText,
                            .out = kMenu + kAsk + longWord() + " not found\n" + kMenu};
                    }},
        BadInputRow{"ClosedInput",
                    [] {
                        // The file is read and the first menu written before any command is asked
                        // for, so one kMenu is expected ahead of the read error.
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .closeInput = true},
                            .file = kText,
                            .out = kMenu,
                            .err = "wordbrowse: cannot read standard input: Bad file descriptor\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsInput",
                    [] {
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .inputPath = "/"},
                            .file = kText,
                            .out = kMenu,
                            .err = "wordbrowse: cannot read standard input: Is a directory\n",
                            .status = 2};
                    }},
        BadInputRow{"DirectoryAsFile",
                    [] {
                        // The directory opens and then fails to read, hence "cannot read" and not
                        // the "cannot open" of the row with the missing path. No menu is expected,
                        // as the text is read first.
                        return BadInputCase{
                            .run = {.program = "wordbrowse", .args = {"/"}, .input = "F\nQ\n"},
                            .err = "wordbrowse: cannot read file [/]: Is a directory\n",
                            .status = 2};
                    }},
        BadInputRow{
            "ClosedOutput",
            [] {
                return BadInputCase{
                    .run = {.program = "wordbrowse", .input = "F\nQ\n", .output = Output::Closed},
                    .file = kText,
                    .err = "wordbrowse: cannot write standard output: Bad file descriptor\n",
                    .status = 2};
            }},
        BadInputRow{
            "FullOutput",
            [] {
                // Several menus and listings meet the full device, yet the error is to be reported
                // once.
                return BadInputCase{
                    .run = {.program = "wordbrowse", .input = "F\nB\nQ\n", .output = Output::Full},
                    .file = kText,
                    .err = "wordbrowse: cannot write standard output: No space left on device\n",
                    .status = 2};
            }},
        BadInputRow{"FileThatCannotBeOpened",
                    [] {
                        // This message starts with "Error:" and not with the program's name,
                        // unlike the read and write errors, and the comparison covers that text.
                        return BadInputCase{
                            .run = {.program = "wordbrowse",
                                    .args = {"/no/such/dir/text.txt"},
                                    .input = "Q\n"},
                            .err = "Error: cannot open file [/no/such/dir/text.txt]\n",
                            .status = 2};
                    }},
        BadInputRow{"ArgumentAfterTheFile", [] { return usage({"extra"}, kText); }},
        BadInputRow{"NoArgument", [] { return usage({}, ""); }},
        BadInputRow{"TwoArgumentsAndNoFile",
                    [] {
                        // The count of arguments is judged before any is opened: otherwise "a"
                        // would give the open error with status 2 instead of the usage line with
                        // status 1.
                        return usage({"a", "b"}, "");
                    }},
        BadInputRow{"ThreeArgumentsAndNoFile",
                    [] {
                        return usage({"a", "b", "c"}, "");
                    }},
        BadInputRow{"UsageWithoutAProgramNameNamesWordbrowse",
                    [] {
                        // With no argv[0] there is no path to print, so the usage line falls back
                        // to the plain name, where usage() above expects the full program path.
                        return BadInputCase{.run = {.program = "wordbrowse", .noArgv0 = true},
                                            .err = "usage: wordbrowse FILE\n",
                                            .status = 1};
                    }}),
    rowName);

}  // namespace
