/*
 * Builds awkward byte strings and checks that a program meeting such input ends with exactly the
 * expected output, error text and status. Rows hold functions instead of finished cases, so an
 * input comes into being only when checkBadInput calls the row's maker. readsNothingRows assembles
 * a table from these byte strings, and its rows go through the same check.
 */
#include "testsupport/bad_input.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace testsupport {

// The C++ standard fixes the sequence mt19937 gives for a seed, so a failing row can be repeated
// with the same bytes.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        // Keeps the low eight bits of each draw: 0x1234 would give 0x34.
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

std::string textWithNulBytes() {
    // The s suffix takes the length from the literal; without it the string would end at the first
    // NUL, as "one".
    return "one\0two three\0 \0\0four\n\0"s;
}

std::string invalidUtf8() {
    return "\x80 \xbf\xbf caf\xc3 \xc0\xaf \xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xfe \xff "
           "ok \xc3\xa9t\xc3\xa9\n";
}

std::string tenMegabyteWord() {
    return std::string(10UL * 1024 * 1024, 'w');
}

void PrintTo(const BadInputRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(row.name));
}

void checkBadInput(const BadInputRow& rowMaker) {
    SCOPED_TRACE(rowMaker.name);
    const BadInputCase row = rowMaker.make();
    ProgramRun run = row.run;
    if (!row.file.empty()) {
        // The path goes in front of the row's own arguments. Empty contents mean that no file is
        // made, so this field cannot stand for an empty file.
        run.args.insert(run.args.begin(), temporaryFile(row.file));
    }
    ProgramResult result = runProgram(run);
    // A run ended by a signal stops the check here, before its output and status are compared.
    ASSERT_EQ(result.signal, 0) << row.run.program << " did not end by itself";
    if (result.out.size() > 4096 || row.out.size() > 4096) {
        // Large outputs are compared whole but not printed whole.
        EXPECT_TRUE(result.out == row.out)
            << "standard output of " << result.out.size() << " bytes differs from the "
            << row.out.size() << " expected";
    } else {
        EXPECT_EQ(result.out, row.out);
    }
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, row.status);
}

// The makers run after this function has returned, so they capture by value. `program` is copied
// only as a pointer, and its text must outlive the rows.
std::vector<BadInputRow> readsNothingRows(const char* program, long clock, unsigned seed,
                                          const std::string& out) {
    // A row in which the program must write what a plain run owes.
    auto asPlain = [program, clock, out](ProgramRun run) {
        run.program = program;
        run.timeIs = clock;
        return BadInputCase{.run = run, .out = out};
    };
    // Expects nothing on standard output, since `.out` is left empty.
    auto writeError = [program, clock](Output output, const char* cause) {
        return BadInputCase{
            .run = {.program = program, .output = output, .timeIs = clock},
            .err = std::string(program) + ": cannot write standard output: " + cause + "\n",
            .status = 2};
    };
    return {
        {"RandomBytes", [=] { return asPlain({.input = randomBytes(64UL * 1024, seed)}); }},
        {"NulBytes", [=] { return asPlain({.input = textWithNulBytes()}); }},
        {"InvalidUtf8", [=] { return asPlain({.input = invalidUtf8()}); }},
        {"TenMegabyteWord", [=] { return asPlain({.input = tenMegabyteWord()}); }},
        {"ClosedInput", [=] { return asPlain({.closeInput = true}); }},
        {"DirectoryAsInput", [=] { return asPlain({.inputPath = "/"}); }},
        {"ClosedOutput", [=] { return writeError(Output::Closed, "Bad file descriptor"); }},
        {"FullOutput", [=] { return writeError(Output::Full, "No space left on device"); }},
        {"ArgumentsAreIgnored",
         [=] {
             return asPlain({.args = {"-h", "--", "/"}});
         }},
        {"ArgumentsAndInputAreIgnored",
         [=] {
             return asPlain({.args = {"--help", "20"}, .input = "1 2 3\n"});
         }},
    };
}

}  // namespace testsupport
