// Every growth of the reading buffer failing in turn, alone or with every
// later allocation: the word that cannot be kept is consumed whole, its
// beginning stays in the buffer, the next word reads as ever, and every
// block taken is given back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/text_reader.h"
#include "testsupport/fault_sweep.h"

using testsupport::FailureMode;
using text_reader::ReadStatus;
using text_reader::TextBuffer;
using text_reader::WordReader;

namespace {

// Two hundred bytes: a buffer of sixteen must grow to hold them.
const std::string kLongWord = [] {
    std::string word;
    for (int i = 0; i < 200; ++i) {
        word += static_cast<char>('a' + i % 26);
    }
    return word;
}();

// What a read of the long word must leave when it could not keep it all.
void expectLostWord(ReadStatus read, const TextBuffer& buffer) {
    EXPECT_EQ(read, ReadStatus::NoMemory);
    EXPECT_EQ(buffer.length, std::strlen(buffer.text));
    EXPECT_LT(buffer.length, kLongWord.size());
    EXPECT_EQ(std::string(buffer.text), kLongWord.substr(0, buffer.length));
}

class TextReaderUnderFaults : public ::testing::TestWithParam<FailureMode> {};

TEST_P(TextReaderUnderFaults, ReadWordConsumesTheWordItCannotKeep) {
    std::string bytes = kLongWord + " next";
    std::FILE* stream = nullptr;
    TextBuffer buffer{};
    ReadStatus read = ReadStatus::Ok;
    long points = testsupport::sweepAllocations(
        {.build =
             [&] {
                 stream = fmemopen(bytes.data(), bytes.size(), "r");
                 ASSERT_NE(stream, nullptr);
                 ASSERT_EQ(text_reader::createBuffer(&buffer, 16), 1);
             },
         .attempt = [&] { read = text_reader::readWord(stream, &buffer); },
         .afterFailure =
             [&] {
                 expectLostWord(read, buffer);
                 EXPECT_EQ(text_reader::readWord(stream, &buffer), ReadStatus::Ok);
                 EXPECT_STREQ(buffer.text, "next");
             },
         .destroy =
             [&] {
                 text_reader::releaseBuffer(&buffer);
                 std::fclose(stream);
             }},
        GetParam());
    EXPECT_GE(points, 1) << "the buffer never grew";
}

TEST_P(TextReaderUnderFaults, WordReaderConsumesTheWordItCannotKeep) {
    for (std::size_t blockSize : {3, 65536}) {
        SCOPED_TRACE("blocks of " + std::to_string(blockSize) + " bytes");
        std::string path = testsupport::temporaryFile(kLongWord + " next");
        std::FILE* stream = nullptr;
        WordReader reader{};
        TextBuffer buffer{};
        ReadStatus read = ReadStatus::Ok;
        long points = testsupport::sweepAllocations(
            {.build =
                 [&] {
                     stream = std::fopen(path.c_str(), "r");
                     ASSERT_NE(stream, nullptr);
                     ASSERT_EQ(text_reader::createBuffer(&buffer, 16), 1);
                     ASSERT_EQ(text_reader::createReader(&reader, stream, blockSize), 1);
                 },
             .attempt = [&] { read = text_reader::readNextWord(&reader, &buffer); },
             .afterFailure =
                 [&] {
                     expectLostWord(read, buffer);
                     EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::Ok);
                     EXPECT_STREQ(buffer.text, "next");
                 },
             .destroy =
                 [&] {
                     text_reader::releaseReader(&reader);
                     text_reader::releaseBuffer(&buffer);
                     std::fclose(stream);
                 }},
            GetParam());
        EXPECT_GE(points, 1) << "the buffer never grew";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextReaderUnderFaults,
                         ::testing::ValuesIn(testsupport::kFailureModes),
                         [](const auto& info) { return testsupport::modeName(info.param); });

}  // namespace
