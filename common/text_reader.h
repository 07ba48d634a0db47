#pragma once
// Reading whitespace-separated words and decimal numbers from a stream. The
// read functions take one byte at a time and never more than they deliver,
// so they suit a dialogue; a WordReader takes the words of a whole stream a
// block at a time, for a program that acts once all its input is in. A
// TextBuffer grows to hold a word of any length; the caller owns it and
// releases it with releaseBuffer.
// Results: createBuffer and createReader 1 or 0 (no memory); a read a ReadStatus; releases nothing.

#include <cstddef>
#include <cstdio>

namespace text_reader {

// A reusable, growing, zero-terminated text buffer.
struct TextBuffer {
    char* text;            // the text read last, always zero-terminated
    std::size_t length;    // bytes in text, the terminator not counted
    std::size_t capacity;  // bytes allocated for text, the terminator included
};

// What a read delivered.
enum class ReadStatus {
    Ok,          // a word or a number is in the buffer
    End,         // end of input before anything was read
    Error,       // the stream failed; errno tells why
    NoMemory,    // the buffer could not grow: the whole word was consumed, a prefix is kept
    NotANumber,  // no digits where a number was expected (see readNumber)
    OutOfRange,  // digits that do not fit a signed 32-bit integer; the text is in the buffer
};

// The initial capacity of a word buffer; it grows past this as needed.
inline constexpr std::size_t kInitialCapacity = 1024;

// Reads the words of one stream to its end, a block of bytes at a time,
// whatever the stream: a file, a pipe or a terminal. A block read waits until
// the block is full or the stream ends, so a word typed at a terminal comes
// only with its block; the reader suits a program that waits for the end of
// its input anyway. It reads ahead of the words it delivers, so while it
// lives nothing else reads its stream. The caller owns the reader and
// releases it with releaseReader; the stream stays the caller's.
struct WordReader {
    std::FILE* stream;      // the stream read; opened and closed by the caller
    char* block;            // bytes read from the stream, one more for an end mark
    std::size_t next;       // index in block of the first byte not yet taken
    std::size_t filled;     // bytes in block
    std::size_t blockSize;  // bytes that one read of the stream asks for
};

// The bytes a WordReader asks for at a time.
inline constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// Allocates the buffer's first `capacity` bytes (at least 1) and empties it.
// Returns 1; 0 when the bytes cannot be allocated, the buffer then holds no
// allocation and needs no release.
int createBuffer(TextBuffer* buffer, std::size_t capacity);

// Releases the buffer's bytes; the buffer may be created again. Cannot fail.
void releaseBuffer(TextBuffer* buffer);

// 1 for the bytes that separate words: space, tab, newline, vertical tab,
// form feed and carriage return.
int isSeparator(int byte);

// Skips separators, then reads one word: the longest run of other bytes. The
// separator that ends it stays in the stream.
// Ok: the word is in the buffer. End: only separators were left. Error: the
// stream failed (a word read before the failure is dropped). NoMemory: the
// buffer could not grow; the rest of the word was consumed and dropped.
ReadStatus readWord(std::FILE* in, TextBuffer* buffer);

// Appends the bytes up to the next separator (or the end) to the buffer; the
// separator stays in the stream. Ok, Error or NoMemory as for readWord; never
// End, since an empty rest is still a rest.
ReadStatus readRestOfWord(std::FILE* in, TextBuffer* buffer);

// Reads a decimal integer the way the "%d" conversion does: skips separators,
// takes an optional sign and then the longest run of digits. The first byte
// that is not part of the number stays in the stream. The buffer receives the
// text taken (sign and digits).
// Ok: *number holds the value. OutOfRange: the digits do not fit in a signed
// 32-bit integer; *number is untouched. NotANumber: no digit followed; a sign
// seen is consumed and kept in the buffer. End: only separators were left.
// Error: the stream failed. NoMemory: the buffer could not grow to keep the
// sign and digits; they were consumed all the same, and *number is untouched.
ReadStatus readNumber(std::FILE* in, TextBuffer* buffer, int* number);

// Starts a reader on `stream`, asking for up to `blockSize` bytes (at least
// 1) at a time. Returns 1; 0 when its block cannot be allocated, the reader
// then holding nothing that needs a release.
int createReader(WordReader* reader, std::FILE* stream, std::size_t blockSize);

// Releases the reader's block; its stream stays open. Cannot fail.
void releaseReader(WordReader* reader);

// Reads the next word exactly as readWord does, with the same results: Ok,
// End, Error (a word read before the failure is dropped) and NoMemory (the
// rest of the word is consumed and dropped). The separator after a word
// stays in the reader. A stream that has ended or failed is not read again:
// once the words read before are delivered, every call returns End or Error.
ReadStatus readNextWord(WordReader* reader, TextBuffer* buffer);

}  // namespace text_reader
