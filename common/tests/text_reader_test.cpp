#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/alloc_failure.h"

using text_reader::ReadStatus;
using text_reader::TextBuffer;

namespace {

// A stream over a copy of `text`, and a buffer to read it with.
class TextReader : public ::testing::Test {
protected:
    void open(const std::string& text, std::size_t capacity = text_reader::kInitialCapacity) {
        bytes_ = text;
        stream_ = fmemopen(bytes_.data(), bytes_.size(), "r");
        ASSERT_NE(stream_, nullptr);
        ASSERT_EQ(text_reader::createBuffer(&buffer_, capacity), 1);
    }
    void TearDown() override {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        text_reader::releaseBuffer(&buffer_);
    }
    std::vector<std::string> allWords() {
        std::vector<std::string> words;
        while (text_reader::readWord(stream_, &buffer_) == ReadStatus::Ok) {
            words.emplace_back(buffer_.text, buffer_.length);
        }
        return words;
    }

    std::string bytes_ = std::string(1, '\0');
    std::FILE* stream_ = nullptr;
    TextBuffer buffer_{};
};

TEST_F(TextReader, WordsAreSplitAtEverySeparator) {
    open(" one\ttwo\n\nthree\vfour\ffive\rsix  ");
    EXPECT_EQ(allWords(), (std::vector<std::string>{"one", "two", "three", "four", "five", "six"}));
    EXPECT_EQ(text_reader::readWord(stream_, &buffer_), ReadStatus::End);
}

TEST_F(TextReader, PunctuationAndHighBytesBelongToTheWord) {
    open(
        "don't, \xc3\xa9t\xc3\xa9 (x) a\x01"
        "b");
    EXPECT_EQ(allWords(), (std::vector<std::string>{"don't,", "\xc3\xa9t\xc3\xa9", "(x)",
                                                    "a\x01"
                                                    "b"}));
}

TEST_F(TextReader, LastWordNeedsNoSeparator) {
    open("alpha beta");
    EXPECT_EQ(allWords(), (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(TextReader, SeparatorsOnlyIsTheEnd) {
    open(" \n\t ");
    EXPECT_EQ(text_reader::readWord(stream_, &buffer_), ReadStatus::End);
}

TEST_F(TextReader, LongWordGrowsTheBufferAndStaysWhole) {
    std::string longWord(100000, 'x');
    open("a " + longWord + " b", 4);
    EXPECT_EQ(allWords(), (std::vector<std::string>{"a", longWord, "b"}));
}

TEST_F(TextReader, WordThatCannotGrowIsConsumedWhole) {
    open("abcdefgh next", 4);
    testsupport::failNthAllocation(1);
    EXPECT_EQ(text_reader::readWord(stream_, &buffer_), ReadStatus::NoMemory);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(text_reader::readWord(stream_, &buffer_), ReadStatus::Ok);
    EXPECT_STREQ(buffer_.text, "next");
}

TEST_F(TextReader, SeparatorAfterAWordStaysInTheStream) {
    open("word\nrest");
    ASSERT_EQ(text_reader::readWord(stream_, &buffer_), ReadStatus::Ok);
    EXPECT_EQ(std::getc(stream_), '\n');
}

TEST(TextReaderBuffer, CreateFailsCleanlyWithoutMemory) {
    TextBuffer buffer;
    testsupport::failNthAllocation(1);
    EXPECT_EQ(text_reader::createBuffer(&buffer, 16), 0);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(buffer.capacity, 0u);
}

// One row: the input, what readNumber returns, the value on Ok, the text kept,
// and the next byte left in the stream (EOF for none).
struct NumberCase {
    const char* input;
    ReadStatus status;
    int value;
    const char* text;
    int next;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(row.input));
}

class ReadNumber : public TextReader, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ReadNumber, ReadsAsPercentD) {
    const NumberCase& row = GetParam();
    open(row.input);
    int number = 12345;
    EXPECT_EQ(text_reader::readNumber(stream_, &buffer_, &number), row.status);
    EXPECT_EQ(number, row.status == ReadStatus::Ok ? row.value : 12345);
    EXPECT_STREQ(buffer_.text, row.text);
    EXPECT_EQ(std::getc(stream_), row.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    ::testing::Values(NumberCase{"42", ReadStatus::Ok, 42, "42", EOF},
                      NumberCase{" \n\t-17 x", ReadStatus::Ok, -17, "-17", ' '},
                      NumberCase{"+8D3", ReadStatus::Ok, 8, "+8", 'D'},
                      NumberCase{"007\n", ReadStatus::Ok, 7, "007", '\n'},
                      NumberCase{"2147483647", ReadStatus::Ok, 2147483647, "2147483647", EOF},
                      NumberCase{"-2147483648", ReadStatus::Ok, -2147483647 - 1, "-2147483648",
                                 EOF},
                      NumberCase{"2147483648", ReadStatus::OutOfRange, 0, "2147483648", EOF},
                      NumberCase{"-2147483649 ", ReadStatus::OutOfRange, 0, "-2147483649", ' '},
                      NumberCase{"99999999999999999999999", ReadStatus::OutOfRange, 0,
                                 "99999999999999999999999", EOF},
                      NumberCase{"abc", ReadStatus::NotANumber, 0, "", 'a'},
                      NumberCase{"-x", ReadStatus::NotANumber, 0, "-", 'x'},
                      NumberCase{"+ 5", ReadStatus::NotANumber, 0, "+", ' '},
                      NumberCase{"  \n", ReadStatus::End, 0, "", EOF},
                      NumberCase{"", ReadStatus::End, 0, "", EOF}));

TEST_F(TextReader, RestOfWordAppendsUpToTheSeparator) {
    open("-x7y next");
    int number = 0;
    ASSERT_EQ(text_reader::readNumber(stream_, &buffer_, &number), ReadStatus::NotANumber);
    EXPECT_EQ(text_reader::readRestOfWord(stream_, &buffer_), ReadStatus::Ok);
    EXPECT_STREQ(buffer_.text, "-x7y");
    EXPECT_EQ(std::getc(stream_), ' ');
}

TEST(TextReaderStream, FailedStreamIsAnErrorNotTheEnd) {
    // A stream opened for writing only cannot be read.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::FILE* writeOnly = std::freopen(nullptr, "w", stream);
    ASSERT_NE(writeOnly, nullptr);
    TextBuffer buffer;
    ASSERT_EQ(text_reader::createBuffer(&buffer, 8), 1);
    int number = 0;
    EXPECT_EQ(text_reader::readWord(writeOnly, &buffer), ReadStatus::Error);
    EXPECT_EQ(text_reader::readNumber(writeOnly, &buffer, &number), ReadStatus::Error);
    text_reader::releaseBuffer(&buffer);
    std::fclose(writeOnly);
}

}  // namespace
