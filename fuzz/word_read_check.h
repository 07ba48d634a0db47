#pragma once
// What the fuzz targets of the two word readers share: a plain split of the
// bytes at the six separators, and the check of one read against it.

#include <cstddef>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/separators.h"

namespace word_read_check {

using fuzz_check::check;
using text_reader::ReadStatus;

// Where the next word of `bytes` after `at` begins and ends; `begin` is
// bytes.size() when only separators are left.
struct Span {
    std::size_t begin;
    std::size_t end;
};

inline Span nextWord(const std::string& bytes, std::size_t at) {
    while (at < bytes.size() && testsupport::isSeparator(bytes[at])) {
        ++at;
    }
    std::size_t end = at;
    while (end < bytes.size() && !testsupport::isSeparator(bytes[end])) {
        ++end;
    }
    return {at, end};
}

// Checks that `read`, with what it left in `buffer`, is what a reader owes
// for `word` of `bytes`: End after the last word, else the word whole, or
// with memory failing its beginning. Returns 0 at the end, else 1.
inline int checkRead(ReadStatus read, const text_reader::TextBuffer& buffer,
                     const std::string& bytes, Span word) {
    check(buffer.text[buffer.length] == '\0', "the buffer stays zero-terminated");
    check(buffer.length < buffer.capacity, "the text fits the buffer");
    if (word.begin == bytes.size()) {
        check(read == ReadStatus::End, "End after the last word");
        return 0;
    }
    const std::string expected = bytes.substr(word.begin, word.end - word.begin);
    if (read == ReadStatus::NoMemory) {
        check(testsupport::allocationFailed() == 1, "NoMemory only when memory failed");
        check(expected.compare(0, buffer.length, buffer.text, buffer.length) == 0,
              "a word cut short keeps its beginning");
    } else {
        check(read == ReadStatus::Ok, "Ok for a word");
        check(expected == std::string(buffer.text, buffer.length), "the word is the model's");
    }
    return 1;
}

}  // namespace word_read_check
