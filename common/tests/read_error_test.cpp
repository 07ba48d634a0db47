// The readers on a stream that fails part way: before the first word, after
// some words, in the middle of a word or a number, and at the edge of a
// block. A word or a number cut short by the failure is never delivered as
// if it were whole: only one that a separator followed before the failure
// is, and then the reader says Error, not End.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text_reader.h"

using text_reader::ReadStatus;
using text_reader::TextBuffer;
using text_reader::WordReader;

namespace {

// The bytes behind a stream that fails: each read gives at most `chunk` of
// them, and the `failAt`-th read and every later one fail with EIO.
struct FailingBytes {
    std::string text;
    std::size_t chunk;
    long failAt;
    std::size_t delivered = 0;  // bytes given so far
    long reads = 0;             // reads so far, the failed ones included
    long failedAfter = -1;      // bytes given before the first failure; -1: none failed
};

ssize_t readFailing(void* cookie, char* bytes, std::size_t size) {
    auto* source = static_cast<FailingBytes*>(cookie);
    ++source->reads;
    if (source->reads >= source->failAt) {
        if (source->failedAfter < 0) {
            source->failedAfter = static_cast<long>(source->delivered);
        }
        errno = EIO;
        return -1;
    }
    std::size_t count = std::min({size, source->chunk, source->text.size() - source->delivered});
    source->text.copy(bytes, count, source->delivered);
    source->delivered += count;
    return static_cast<ssize_t>(count);
}

std::FILE* openFailing(FailingBytes* source) {
    cookie_io_functions_t functions{};
    functions.read = readFailing;
    return fopencookie(source, "r", functions);
}

// What a reader delivered from a stream: each word or number as text, then
// the status that ended it.
struct Delivered {
    std::vector<std::string> tokens;
    ReadStatus last = ReadStatus::Ok;
};

// Reads the stream to its end or failure with one of the readers.
using ReadAll = Delivered (*)(std::FILE* stream);

Delivered byWords(std::FILE* stream) {
    Delivered delivered;
    TextBuffer buffer;
    text_reader::createBuffer(&buffer, 2);
    while ((delivered.last = text_reader::readWord(stream, &buffer)) == ReadStatus::Ok) {
        delivered.tokens.emplace_back(buffer.text, buffer.length);
    }
    text_reader::releaseBuffer(&buffer);
    return delivered;
}

Delivered byNumbers(std::FILE* stream) {
    Delivered delivered;
    TextBuffer buffer;
    text_reader::createBuffer(&buffer, 2);
    int number = 0;
    while ((delivered.last = text_reader::readNumber(stream, &buffer, &number)) == ReadStatus::Ok) {
        delivered.tokens.push_back(std::to_string(number));
    }
    text_reader::releaseBuffer(&buffer);
    return delivered;
}

// readRestOfWord after the separators are passed by hand, as numberset
// takes the rest of a refused answer.
Delivered byRestsOfWords(std::FILE* stream) {
    Delivered delivered;
    TextBuffer buffer;
    text_reader::createBuffer(&buffer, 2);
    for (;;) {
        int byte = std::getc(stream);
        while (byte != EOF && text_reader::isSeparator(byte)) {
            byte = std::getc(stream);
        }
        if (byte == EOF) {
            delivered.last = std::ferror(stream) ? ReadStatus::Error : ReadStatus::End;
            break;
        }
        std::ungetc(byte, stream);
        buffer.length = 0;
        buffer.text[0] = '\0';
        delivered.last = text_reader::readRestOfWord(stream, &buffer);
        if (delivered.last != ReadStatus::Ok) {
            break;
        }
        delivered.tokens.emplace_back(buffer.text, buffer.length);
    }
    text_reader::releaseBuffer(&buffer);
    return delivered;
}

Delivered byBlocksOf(std::FILE* stream, std::size_t blockSize) {
    Delivered delivered;
    WordReader reader;
    TextBuffer buffer;
    text_reader::createReader(&reader, stream, blockSize);
    text_reader::createBuffer(&buffer, 2);
    while ((delivered.last = text_reader::readNextWord(&reader, &buffer)) == ReadStatus::Ok) {
        delivered.tokens.emplace_back(buffer.text, buffer.length);
    }
    // A stream that has failed stays failed for the reader.
    if (delivered.last == ReadStatus::Error &&
        text_reader::readNextWord(&reader, &buffer) != ReadStatus::Error) {
        delivered.last = ReadStatus::Ok;
    }
    text_reader::releaseBuffer(&buffer);
    text_reader::releaseReader(&reader);
    return delivered;
}

Delivered bySmallBlocks(std::FILE* stream) {
    return byBlocksOf(stream, 5);
}

Delivered byProgramBlocks(std::FILE* stream) {
    return byBlocksOf(stream, text_reader::kBlockSize);
}

// What a reader must deliver when the stream fails after the first
// `failedAfter` bytes of `text`: the tokens that a separator ends within
// them, then Error.
std::vector<std::string> wholeTokens(const std::string& text, std::size_t failedAfter) {
    std::vector<std::string> tokens;
    std::string token;
    for (std::size_t at = 0; at < failedAfter; ++at) {
        if (!text_reader::isSeparator(static_cast<unsigned char>(text[at]))) {
            token += text[at];
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
    }
    return tokens;
}

struct ReadErrorRow {
    const char* name;
    ReadAll read;
    std::string text;   // numbers written as readNumber gives them back, for byNumbers
    std::size_t chunk;  // bytes per read of the stream
};

void PrintTo(const ReadErrorRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadError : public ::testing::TestWithParam<ReadErrorRow> {};

// Swept over every read: the failure falls before the first word, between
// words, inside one, on the last byte and where the end would have come.
TEST_P(ReadError, DeliversOnlyWholeTokensThenTheError) {
    const ReadErrorRow& row = GetParam();
    for (long failAt = 1;; ++failAt) {
        FailingBytes source{row.text, row.chunk, failAt};
        std::FILE* stream = openFailing(&source);
        ASSERT_NE(stream, nullptr);
        Delivered delivered = row.read(stream);
        std::fclose(stream);
        if (source.failedAfter < 0) {
            // Every read came before the failing one: the sweep is done.
            EXPECT_EQ(delivered.last, ReadStatus::End);
            EXPECT_EQ(delivered.tokens, wholeTokens(row.text + ' ', row.text.size() + 1));
            EXPECT_GT(failAt, 1);
            return;
        }
        const auto failedAfter = static_cast<std::size_t>(source.failedAfter);
        SCOPED_TRACE("read " + std::to_string(failAt) + " failing, after " +
                     std::to_string(failedAfter) + " bytes");
        EXPECT_EQ(delivered.tokens, wholeTokens(row.text, failedAfter));
        EXPECT_EQ(delivered.last, ReadStatus::Error);
    }
}

const char kWords[] = "one two  three\nfour\tfive\n\n six";
const char kNumbers[] = "12 -7 3 456\n-2147483648\t9";

// Two blocks of words, one of them across the 64 KiB edge.
std::string wordsAcrossTheBlockEdge() {
    const std::size_t edge = text_reader::kBlockSize;
    std::string text;
    while (text.size() + 5 <= edge - 4) {
        text += "word ";
    }
    text.resize(edge - 4, ' ');
    text += "straddles the edge\n";
    while (text.size() < 2 * edge) {
        text += "more ";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReadError,
    ::testing::Values(ReadErrorRow{"WordsByteByByte", byWords, kWords, 1},
                      ReadErrorRow{"WordsThreeBytesARead", byWords, kWords, 3},
                      ReadErrorRow{"NumbersByteByByte", byNumbers, kNumbers, 1},
                      ReadErrorRow{"RestsOfWordsByteByByte", byRestsOfWords, kWords, 1},
                      ReadErrorRow{"SmallBlocksByteByByte", bySmallBlocks, kWords, 1},
                      ReadErrorRow{"SmallBlocksThreeBytesARead", bySmallBlocks, kWords, 3},
                      ReadErrorRow{"SmallBlocksSevenBytesARead", bySmallBlocks, kWords, 7},
                      ReadErrorRow{"ProgramBlocksFailingAtTheirEdge", byProgramBlocks,
                                   wordsAcrossTheBlockEdge(), text_reader::kBlockSize},
                      ReadErrorRow{"ProgramBlocksFailingInsideOne", byProgramBlocks,
                                   wordsAcrossTheBlockEdge(), 5000}),
    [](const ::testing::TestParamInfo<ReadErrorRow>& info) { return info.param.name; });

}  // namespace
