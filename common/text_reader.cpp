#include "common/text_reader.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace text_reader {

namespace {

// Doubles the buffer's capacity, keeping its text. 1 on success; 0 when the
// larger block cannot be allocated, the buffer then unchanged.
int _grow(TextBuffer* buffer) {
    if (buffer->capacity > SIZE_MAX / 2) {
        return 0;
    }
    std::size_t capacity = buffer->capacity * 2;
    char* text = new (std::nothrow) char[capacity];
    if (text == nullptr) {
        return 0;
    }
    std::memcpy(text, buffer->text, buffer->length + 1);
    delete[] buffer->text;
    buffer->text = text;
    buffer->capacity = capacity;
    return 1;
}

// Appends one byte, growing the buffer when it is full. 1 on success; 0 when
// the buffer could not grow, the byte then dropped.
int _append(TextBuffer* buffer, char byte) {
    if (buffer->length + 1 == buffer->capacity && !_grow(buffer)) {
        return 0;
    }
    buffer->text[buffer->length++] = byte;
    buffer->text[buffer->length] = '\0';
    return 1;
}

void _clear(TextBuffer* buffer) {
    buffer->length = 0;
    buffer->text[0] = '\0';
}

// Skips separators and returns the first other byte, or EOF.
int _skipSeparators(std::FILE* in) {
    int byte = std::getc(in);
    while (byte != EOF && isSeparator(byte)) {
        byte = std::getc(in);
    }
    return byte;
}

// Gives back the byte that ended a word or a number, so the next read sees it.
void _putBack(std::FILE* in, int byte) {
    if (byte != EOF) {
        std::ungetc(byte, in);
    }
}

int _isDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

// Appends `count` bytes, growing the buffer as needed. 1 on success; 0 when
// the buffer could not grow, the bytes that fit then kept and the rest
// dropped.
int _appendBytes(TextBuffer* buffer, const char* bytes, std::size_t count) {
    int complete = 1;
    while (buffer->capacity - buffer->length - 1 < count) {
        if (!_grow(buffer)) {
            count = buffer->capacity - buffer->length - 1;
            complete = 0;
            break;
        }
    }
    std::memcpy(buffer->text + buffer->length, bytes, count);
    buffer->length += count;
    buffer->text[buffer->length] = '\0';
    return complete;
}

// Separators by byte value, for the reader's scanning loops.
struct SeparatorTable {
    unsigned char isSeparator[256];
};

constexpr SeparatorTable _makeSeparatorTable() {
    SeparatorTable table{};
    for (const char* byte = " \t\n\v\f\r"; *byte != '\0'; ++byte) {
        table.isSeparator[static_cast<unsigned char>(*byte)] = 1;
    }
    return table;
}

constexpr SeparatorTable kSeparators = _makeSeparatorTable();

// The bytes that the word scan takes at a time, as two 64-bit halves: most
// words fit in one chunk. The block keeps this many bytes past its end mark,
// so a chunk that starts at the mark stays inside.
constexpr std::size_t kHalf = sizeof(std::uint64_t);
constexpr std::size_t kChunk = 2 * kHalf;

// 1 when the stream can be positioned, which only a stream of stored bytes
// (a regular file) can: a block read there never waits on a user.
int _isSeekable(std::FILE* stream) {
    int savedErrno = errno;
    int seekable = std::ftell(stream) >= 0;
    errno = savedErrno;
    return seekable;
}

// Reads the next bytes of the stream into the block. 1 when some came; 0 at
// the end of the stream or when it failed (std::ferror tells which).
int _refill(WordReader* reader) {
    reader->next = 0;
    if (reader->blockSize == 1) {
        int byte = std::getc(reader->stream);
        reader->filled = byte == EOF ? 0 : 1;
        reader->block[0] = static_cast<char>(byte);
    } else {
        reader->filled = std::fread(reader->block, 1, reader->blockSize, reader->stream);
    }
    return reader->filled > 0;
}

// The bytes of `chunk` below 0x21, each marked by its top bit; every
// separator is among them. No sum carries into the next byte, so the marks
// are exact.
std::uint64_t _lowBytes(std::uint64_t chunk) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;   // each byte less its top bit
    constexpr std::uint64_t kToTop = 0x5F5F5F5F5F5F5F5Full;  // lifts 0x21 and up to the top bit
    constexpr std::uint64_t kTops = 0x8080808080808080ull;
    return ~(((chunk & kLow7) + kToTop) | chunk) & kTops;
}

// The index in the half, in memory order, of the first byte marked; 8 when
// none is.
std::size_t _firstMarked(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
    }
}

// Appends the word bytes at the reader's place in the block to the buffer,
// up to the next separator (the end mark at the latest), where the reader
// is left. While the buffer has room, sixteen bytes are copied and tested
// at a time; bytes copied past the word lie beyond the text's end. 1 on
// success; 0 when the buffer could not grow, the bytes that fit then kept
// and the rest dropped.
int _takeWordBytes(WordReader* reader, TextBuffer* buffer) {
    const unsigned char* separator = kSeparators.isSeparator;
    const char* byte = reader->block + reader->next;
    char* text = buffer->text;
    std::size_t length = buffer->length;
    const std::size_t capacity = buffer->capacity;
    while (length + kChunk < capacity) {
        std::uint64_t first;
        std::uint64_t second;
        std::memcpy(&first, byte, kHalf);
        std::memcpy(&second, byte + kHalf, kHalf);
        std::memcpy(text + length, byte, kChunk);
        std::uint64_t firstMarks = _lowBytes(first);
        std::uint64_t marks = firstMarks | _lowBytes(second);
        if (marks == 0) {
            byte += kChunk;
            length += kChunk;
            continue;
        }
        // A half without a mark counts as all taken.
        std::size_t taken = _firstMarked(firstMarks);
        if (taken == kHalf) {
            taken += _firstMarked(_lowBytes(second));
        }
        byte += taken;
        length += taken;
        if (separator[static_cast<unsigned char>(*byte)]) {
            buffer->length = length;
            text[length] = '\0';
            reader->next = static_cast<std::size_t>(byte - reader->block);
            return 1;
        }
        ++byte;  // a control byte, part of the word
        ++length;
    }
    buffer->length = length;
    text[length] = '\0';

    // Too little room left for a chunk: the rest goes byte by byte.
    const char* start = byte;
    while (!separator[static_cast<unsigned char>(*byte)]) {
        ++byte;
    }
    reader->next = static_cast<std::size_t>(byte - reader->block);
    return _appendBytes(buffer, start, static_cast<std::size_t>(byte - start));
}

// Passes over the word bytes at the reader's place in the block, up to the
// next separator (the end mark at the latest).
void _skipWordBytes(WordReader* reader) {
    const unsigned char* separator = kSeparators.isSeparator;
    const char* byte = reader->block + reader->next;
    while (!separator[static_cast<unsigned char>(*byte)]) {
        ++byte;
    }
    reader->next = static_cast<std::size_t>(byte - reader->block);
}

}  // namespace

int createBuffer(TextBuffer* buffer, std::size_t capacity) {
    if (capacity == 0) {
        capacity = 1;
    }
    buffer->text = new (std::nothrow) char[capacity];
    if (buffer->text == nullptr) {
        buffer->length = 0;
        buffer->capacity = 0;
        return 0;
    }
    buffer->capacity = capacity;
    _clear(buffer);
    return 1;
}

void releaseBuffer(TextBuffer* buffer) {
    delete[] buffer->text;
    buffer->text = nullptr;
    buffer->length = 0;
    buffer->capacity = 0;
}

int isSeparator(int byte) {
    switch (byte) {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
            return 1;
        default:
            return 0;
    }
}

ReadStatus readRestOfWord(std::FILE* in, TextBuffer* buffer) {
    int complete = 1;
    int byte = std::getc(in);
    while (byte != EOF && !isSeparator(byte)) {
        if (complete && !_append(buffer, static_cast<char>(byte))) {
            complete = 0;
        }
        byte = std::getc(in);
    }
    if (byte == EOF && std::ferror(in)) {
        return ReadStatus::Error;
    }
    _putBack(in, byte);
    return complete ? ReadStatus::Ok : ReadStatus::NoMemory;
}

ReadStatus readWord(std::FILE* in, TextBuffer* buffer) {
    _clear(buffer);
    int byte = _skipSeparators(in);
    if (byte == EOF) {
        return std::ferror(in) ? ReadStatus::Error : ReadStatus::End;
    }
    _putBack(in, byte);
    return readRestOfWord(in, buffer);
}

ReadStatus readNumber(std::FILE* in, TextBuffer* buffer, int* number) {
    _clear(buffer);
    int byte = _skipSeparators(in);
    if (byte == EOF) {
        return std::ferror(in) ? ReadStatus::Error : ReadStatus::End;
    }
    int negative = 0;
    if (byte == '+' || byte == '-') {
        negative = byte == '-';
        _append(buffer, static_cast<char>(byte));
        byte = std::getc(in);
    }
    if (!_isDigit(byte)) {
        if (byte == EOF && std::ferror(in)) {
            return ReadStatus::Error;
        }
        _putBack(in, byte);
        return ReadStatus::NotANumber;
    }

    // `magnitude` stops growing once it passes the largest magnitude that a
    // signed 32-bit integer holds, so it never overflows.
    const long long limit = -static_cast<long long>(INT_MIN);
    long long magnitude = 0;
    int complete = 1;
    while (_isDigit(byte)) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (byte - '0');
        }
        if (complete && !_append(buffer, static_cast<char>(byte))) {
            complete = 0;
        }
        byte = std::getc(in);
    }
    if (byte == EOF && std::ferror(in)) {
        return ReadStatus::Error;
    }
    _putBack(in, byte);

    long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX) {
        return complete ? ReadStatus::OutOfRange : ReadStatus::NoMemory;
    }
    *number = static_cast<int>(value);
    return ReadStatus::Ok;
}

int createReader(WordReader* reader, std::FILE* stream, std::size_t blockSize) {
    reader->stream = stream;
    reader->next = 0;
    reader->filled = 0;
    reader->blockSize = blockSize > 1 && _isSeekable(stream) ? blockSize : 1;
    // Zeroed, so that the word scan's loads past the end mark read known bytes.
    reader->block = new (std::nothrow) char[reader->blockSize + 1 + kChunk]();
    return reader->block != nullptr;
}

void releaseReader(WordReader* reader) {
    delete[] reader->block;
    reader->block = nullptr;
    reader->next = 0;
    reader->filled = 0;
}

// Each scanning loop stops at an end mark written just past the block's
// bytes (a separator when scanning a word, another byte when skipping
// separators), so the loops test the bytes alone and no index.
ReadStatus readNextWord(WordReader* reader, TextBuffer* buffer) {
    _clear(buffer);
    const unsigned char* separator = kSeparators.isSeparator;
    for (;;) {
        reader->block[reader->filled] = 'x';
        const char* byte = reader->block + reader->next;
        while (separator[static_cast<unsigned char>(*byte)]) {
            ++byte;
        }
        reader->next = static_cast<std::size_t>(byte - reader->block);
        if (reader->next < reader->filled) {
            break;
        }
        if (!_refill(reader)) {
            return std::ferror(reader->stream) ? ReadStatus::Error : ReadStatus::End;
        }
    }

    int complete = 1;
    for (;;) {
        reader->block[reader->filled] = ' ';
        if (complete) {
            complete = _takeWordBytes(reader, buffer);
        } else {
            _skipWordBytes(reader);
        }
        if (reader->next < reader->filled) {
            break;
        }
        if (!_refill(reader)) {
            if (std::ferror(reader->stream)) {
                return ReadStatus::Error;
            }
            break;
        }
    }
    return complete ? ReadStatus::Ok : ReadStatus::NoMemory;
}

}  // namespace text_reader
