#include "common/text_reader.h"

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

int _isWordByte(int byte) {
    return !isSeparator(byte);
}

// Appends `byte` and the bytes after it to the buffer for as long as `inRun`
// accepts them, and returns the first byte it does not accept (EOF at the end
// of the stream or when it failed), for the caller to give back. The run is
// consumed whole: once the buffer cannot grow, *complete becomes 0 and the
// rest of the run is dropped.
int _takeRun(std::FILE* in, TextBuffer* buffer, int byte, int (*inRun)(int), int* complete) {
    while (byte != EOF && inRun(byte)) {
        if (*complete && !_append(buffer, static_cast<char>(byte))) {
            *complete = 0;
        }
        byte = std::getc(in);
    }
    return byte;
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

// The bytes that separate words: space, tab, newline, vertical tab, form feed
// and carriage return.
constexpr char kSeparatorBytes[] = " \t\n\v\f\r";

// Separators by byte value, for isSeparator and the reader's scanning loops.
struct SeparatorTable {
    unsigned char isSeparator[UCHAR_MAX + 1];
};

constexpr SeparatorTable _makeSeparatorTable() {
    SeparatorTable table{};
    for (const char* byte = kSeparatorBytes; *byte != '\0'; ++byte) {
        table.isSeparator[static_cast<unsigned char>(*byte)] = 1;
    }
    return table;
}

constexpr SeparatorTable kSeparators = _makeSeparatorTable();

// Reads the next block of the stream, as many bytes as it has up to the
// block's size: fread waits until the block is full or the stream has ended.
// 1 when some bytes came; 0 at the end of the stream or when it failed
// (std::ferror tells which). A stream that has ended is not asked again: a
// terminal would wait for a second end of input.
int _refill(WordReader* reader) {
    reader->next = 0;
    reader->filled = 0;
    if (std::feof(reader->stream) || std::ferror(reader->stream)) {
        return 0;
    }
    reader->filled = std::fread(reader->block, 1, reader->blockSize, reader->stream);
    return reader->filled > 0;
}

// The index in the block of the first byte at or after the reader's place
// that is not a separator: the end mark at the latest.
std::size_t _endOfSeparators(const WordReader* reader) {
    const char* byte = reader->block + reader->next;
    while (kSeparators.isSeparator[static_cast<unsigned char>(*byte)]) {
        ++byte;
    }
    return static_cast<std::size_t>(byte - reader->block);
}

// The index in the block of the first separator at or after the reader's
// place: the end mark at the latest.
std::size_t _endOfWord(const WordReader* reader) {
    const char* byte = reader->block + reader->next;
    while (!kSeparators.isSeparator[static_cast<unsigned char>(*byte)]) {
        ++byte;
    }
    return static_cast<std::size_t>(byte - reader->block);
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
    return byte >= 0 && byte <= UCHAR_MAX && kSeparators.isSeparator[byte];
}

ReadStatus readRestOfWord(std::FILE* in, TextBuffer* buffer) {
    int complete = 1;
    int byte = _takeRun(in, buffer, std::getc(in), _isWordByte, &complete);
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
    int complete = 1;
    if (byte == '+' || byte == '-') {
        negative = byte == '-';
        complete = _append(buffer, static_cast<char>(byte));
        byte = std::getc(in);
    }
    if (!_isDigit(byte)) {
        if (byte == EOF && std::ferror(in)) {
            return ReadStatus::Error;
        }
        _putBack(in, byte);
        return ReadStatus::NotANumber;
    }
    std::size_t firstDigit = buffer->length;
    byte = _takeRun(in, buffer, byte, _isDigit, &complete);
    if (byte == EOF && std::ferror(in)) {
        return ReadStatus::Error;
    }
    _putBack(in, byte);
    if (!complete) {
        return ReadStatus::NoMemory;
    }

    // `magnitude` stops growing once it passes the largest magnitude that a
    // signed 32-bit integer holds, so it never overflows.
    const long long limit = -static_cast<long long>(INT_MIN);
    long long magnitude = 0;
    for (const char* digit = buffer->text + firstDigit; *digit != '\0' && magnitude <= limit;
         ++digit) {
        magnitude = magnitude * 10 + (*digit - '0');
    }
    long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX) {
        return ReadStatus::OutOfRange;
    }
    *number = static_cast<int>(value);
    return ReadStatus::Ok;
}

int createReader(WordReader* reader, std::FILE* stream, std::size_t blockSize) {
    reader->stream = stream;
    reader->next = 0;
    reader->filled = 0;
    reader->blockSize = blockSize > 1 ? blockSize : 1;
    reader->block = new (std::nothrow) char[reader->blockSize + 1];
    return reader->block != nullptr;
}

void releaseReader(WordReader* reader) {
    delete[] reader->block;
    reader->block = nullptr;
    reader->next = 0;
    reader->filled = 0;
}

// Each scan stops at an end mark written just past the block's bytes (a
// separator when scanning a word, another byte when passing separators), so
// the scanning loops test the bytes alone and no index.
ReadStatus readNextWord(WordReader* reader, TextBuffer* buffer) {
    _clear(buffer);
    for (;;) {
        reader->block[reader->filled] = 'x';
        reader->next = _endOfSeparators(reader);
        if (reader->next < reader->filled) {
            break;
        }
        if (!_refill(reader)) {
            return std::ferror(reader->stream) ? ReadStatus::Error : ReadStatus::End;
        }
    }

    // A word may run on across blocks: each block adds its piece, until a
    // piece ends before the block does.
    int complete = 1;
    for (;;) {
        reader->block[reader->filled] = ' ';
        std::size_t end = _endOfWord(reader);
        if (complete) {
            complete = _appendBytes(buffer, reader->block + reader->next, end - reader->next);
        }
        reader->next = end;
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
