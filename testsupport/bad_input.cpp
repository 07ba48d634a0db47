#include "testsupport/bad_input.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace testsupport {

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

std::string textWithNulBytes() {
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
    const BadInputCase row = rowMaker.make();
    ProgramRun run = row.run;
    if (!row.file.empty()) {
        run.args.insert(run.args.begin(), temporaryFile(row.file));
    }
    ProgramResult result = runProgram(run);
    ASSERT_EQ(result.signal, 0) << row.run.program << " did not end by itself";
    if (row.outIsPrefix) {
        EXPECT_EQ(result.out.substr(0, row.out.size()), row.out);
    } else if (result.out.size() > 4096 || row.out.size() > 4096) {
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

}  // namespace testsupport
