#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <thread>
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
                      // The limit's digits with more after them: the value is read on past
                      // the limit, not stopped at it.
                      NumberCase{"-21474836480", ReadStatus::OutOfRange, 0, "-21474836480", EOF},
                      NumberCase{"21474836470", ReadStatus::OutOfRange, 0, "21474836470", EOF},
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

// The words that readWord finds in `text`, the reference for the block reader.
std::vector<std::string> wordsByByte(const std::string& text) {
    std::string bytes = text + '\0';
    std::FILE* stream = fmemopen(bytes.data(), text.size(), "r");
    TextBuffer buffer;
    text_reader::createBuffer(&buffer, 4);
    std::vector<std::string> words;
    while (text_reader::readWord(stream, &buffer) == ReadStatus::Ok) {
        words.emplace_back(buffer.text, buffer.length);
    }
    text_reader::releaseBuffer(&buffer);
    std::fclose(stream);
    return words;
}

// Where a block reader's bytes come from.
enum class Source { StoredBytes, Pipe };

// A block reader over a copy of `text`, held in memory or coming down a pipe
// from a writer thread, and a buffer.
class WordReaderTest : public ::testing::Test {
protected:
    void open(const std::string& text, std::size_t blockSize, std::size_t capacity = 4,
              Source source = Source::StoredBytes) {
        bytes_ = text + '\0';
        if (source == Source::StoredBytes) {
            stream_ = fmemopen(bytes_.data(), text.size(), "r");
        } else {
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            stream_ = fdopen(ends[0], "r");
            writer_ = std::thread([this, end = ends[1], size = text.size()] {
                for (std::size_t done = 0; done < size;) {
                    ssize_t written = write(end, bytes_.data() + done, size - done);
                    if (written <= 0) {
                        break;
                    }
                    done += static_cast<std::size_t>(written);
                }
                close(end);
            });
        }
        ASSERT_NE(stream_, nullptr);
        ASSERT_EQ(text_reader::createReader(&reader_, stream_, blockSize), 1);
        ASSERT_EQ(text_reader::createBuffer(&buffer_, capacity), 1);
    }
    void TearDown() override {
        text_reader::releaseReader(&reader_);
        text_reader::releaseBuffer(&buffer_);
        if (stream_ != nullptr) {
            // Whatever the reader left unread, so that the writer can finish.
            while (std::getc(stream_) != EOF) {
            }
            std::fclose(stream_);
            stream_ = nullptr;
        }
        if (writer_.joinable()) {
            writer_.join();
        }
    }
    std::vector<std::string> allWords() {
        std::vector<std::string> words;
        while (text_reader::readNextWord(&reader_, &buffer_) == ReadStatus::Ok) {
            words.emplace_back(buffer_.text, buffer_.length);
        }
        return words;
    }

    std::string bytes_;
    std::FILE* stream_ = nullptr;
    std::thread writer_;
    text_reader::WordReader reader_{};
    TextBuffer buffer_{};
};

// A seeded jumble of short and long words, runs of separators, control
// bytes and high bytes, so that every kind of byte falls on both sides of
// block boundaries.
std::string jumble() {
    const std::string kinds[] = {" ",    "\n",   "\t\r", "\v\f", "\x01", "\x1f", "!",
                                 "\x7f", "\x80", "\xa0", "\xff", "ab",   "word"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kinds) - 1);
    std::string text;
    while (text.size() < 20000) {
        text += kinds[pick(random)];
    }
    return text;
}

// Texts whose words and separators fall across block boundaries of every
// size tried below.
const std::vector<std::string> kTexts = {
    "",
    " \n\t\v\f\r ",
    "one",
    " one\ttwo\n\nthree\vfour\ffive\rsix  ",
    "don't, \xc3\xa9t\xc3\xa9 (x) a\x01b x\xff",
    "alpha beta",
    "seven77 eight888 nine9999 sixteen-letters! \x1f\x01\x08\x0e\x7f\x80\xa0 !",
    std::string(5000, 'w') + "  " + std::string(3, 'v') + "\n" + std::string(70000, ' ') + "z",
    jumble(),
};

// Blocks of every size, and buffers from too small for one word to roomy,
// over stored bytes and over a pipe: the reader finds what readWord finds.
TEST_F(WordReaderTest, FindsTheWordsThatReadWordFinds) {
    for (Source source : {Source::StoredBytes, Source::Pipe}) {
        for (std::size_t capacity : {4, 20, 40, 1024}) {
            for (std::size_t blockSize : {1, 2, 3, 7, 64, 65536}) {
                for (std::size_t row = 0; row < kTexts.size(); ++row) {
                    SCOPED_TRACE(std::string(source == Source::Pipe ? "pipe" : "stored bytes") +
                                 ", blocks of " + std::to_string(blockSize) + ", buffer of " +
                                 std::to_string(capacity) + ", text " + std::to_string(row));
                    const std::string& text = kTexts[row];
                    open(text, blockSize, capacity, source);
                    EXPECT_EQ(allWords(), wordsByByte(text));
                    EXPECT_EQ(text_reader::readNextWord(&reader_, &buffer_), ReadStatus::End);
                    TearDown();
                }
            }
        }
    }
}

// A pipe is read as a file is, a block at a time: the first word brings in
// every byte that the pipe holds.
TEST_F(WordReaderTest, PipeIsReadInBlocks) {
    const std::string text = "one two three";
    open(text, text_reader::kBlockSize, 4, Source::Pipe);
    ASSERT_EQ(text_reader::readNextWord(&reader_, &buffer_), ReadStatus::Ok);
    EXPECT_STREQ(buffer_.text, "one");
    EXPECT_EQ(reader_.filled, text.size());
    EXPECT_EQ(allWords(), (std::vector<std::string>{"two", "three"}));
}

// The buffer keeps the longest beginning of the word that fits, whether the
// word came in pieces of a few bytes or in one block.
TEST_F(WordReaderTest, WordThatCannotGrowIsConsumedWhole) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t capacity : {4, 16, 20, 36}) {
        for (std::size_t blockSize : {3, 65536}) {
            SCOPED_TRACE("buffer of " + std::to_string(capacity) + ", blocks of " +
                         std::to_string(blockSize));
            open(word + " next", blockSize, capacity);
            testsupport::failNthAllocation(1);
            EXPECT_EQ(text_reader::readNextWord(&reader_, &buffer_), ReadStatus::NoMemory);
            testsupport::stopFailingAllocations();
            EXPECT_EQ(std::string(buffer_.text), word.substr(0, capacity - 1));
            EXPECT_EQ(buffer_.length, capacity - 1);
            EXPECT_EQ(text_reader::readNextWord(&reader_, &buffer_), ReadStatus::Ok);
            EXPECT_STREQ(buffer_.text, "next");
            TearDown();
        }
    }
}

// A block size of 0 asks for one byte at a time, as 1 does: the reader
// neither reads nothing for ever nor loses the words.
TEST_F(WordReaderTest, BlockSizeZeroReadsAByteAtATime) {
    open(" one\ttwo three ", 0);
    EXPECT_EQ(reader_.blockSize, 1U);
    EXPECT_EQ(allWords(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(text_reader::readNextWord(&reader_, &buffer_), ReadStatus::End);
}

TEST(WordReader, CreateFailsCleanlyWithoutMemory) {
    text_reader::WordReader reader;
    testsupport::failNthAllocation(1);
    EXPECT_EQ(text_reader::createReader(&reader, stdin, text_reader::kBlockSize), 0);
    testsupport::stopFailingAllocations();
    EXPECT_EQ(reader.block, nullptr);
}

TEST(WordReader, UnreadableStreamIsAnErrorNotTheEnd) {
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    text_reader::WordReader reader;
    TextBuffer buffer;
    ASSERT_EQ(text_reader::createReader(&reader, directory, text_reader::kBlockSize), 1);
    ASSERT_EQ(text_reader::createBuffer(&buffer, 8), 1);
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::Error);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::Error);
    text_reader::releaseBuffer(&buffer);
    text_reader::releaseReader(&reader);
    std::fclose(directory);
}

// At a terminal the end of input is a line that starts with the end
// character, and the terminal can be read again after it. The reader ends its
// words there and does not ask again, which would wait for a second end: the
// typist holds back a late word until the reader is done, or for a few
// seconds, then hangs up, so a reader that asks again gets that word instead
// of the end, and cannot wait for ever.
TEST(WordReader, TerminalEndOfInputEndsTheWords) {
    int typist = posix_openpt(O_RDWR | O_NOCTTY);
    if (typist < 0 || grantpt(typist) != 0 || unlockpt(typist) != 0) {
        GTEST_SKIP() << "no pseudo-terminal";
    }
    std::FILE* terminal = std::fopen(ptsname(typist), "r");
    ASSERT_NE(terminal, nullptr);
    termios settings{};
    ASSERT_EQ(tcgetattr(fileno(terminal), &settings), 0);
    const char endOfInput = static_cast<char>(settings.c_cc[VEOF]);
    const std::string typed = std::string("one two\n") + endOfInput;
    ASSERT_EQ(write(typist, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

    std::atomic<bool> readerDone{false};
    std::atomic<bool> typistGaveUp{false};
    std::thread late([&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!readerDone && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        typistGaveUp = !readerDone;
        EXPECT_EQ(write(typist, "late\n", 5), 5);
        close(typist);
    });

    text_reader::WordReader reader;
    TextBuffer buffer;
    ASSERT_EQ(text_reader::createReader(&reader, terminal, text_reader::kBlockSize), 1);
    ASSERT_EQ(text_reader::createBuffer(&buffer, 8), 1);
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::Ok);
    EXPECT_STREQ(buffer.text, "one");
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::Ok);
    EXPECT_STREQ(buffer.text, "two");
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::End);
    EXPECT_EQ(text_reader::readNextWord(&reader, &buffer), ReadStatus::End);
    readerDone = true;
    late.join();
    EXPECT_FALSE(typistGaveUp);

    text_reader::releaseBuffer(&buffer);
    text_reader::releaseReader(&reader);
    std::fclose(terminal);
}

}  // namespace
