#pragma once
// A model of the "%d" conversion over a byte string, for the tests and fuzz
// targets of the number reader and of the programs that read numbers: what
// readNumber must deliver when the stream stands at a given byte.

#include <climits>
#include <cstddef>
#include <string>

#include "common/text_reader.h"
#include "testsupport/separators.h"

namespace number_model {

struct Expected {
    text_reader::ReadStatus status;
    int value;          // on Ok
    std::string text;   // the sign and digits taken
    std::size_t after;  // where the stream stands after the read
};

inline int isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

using testsupport::isSeparator;

// From `at`: separators skipped, an optional sign, the longest run of
// digits. A sign without digits is consumed; the byte after it is not.
inline Expected readNumber(const std::string& bytes, std::size_t at) {
    using text_reader::ReadStatus;
    while (at < bytes.size() && isSeparator(bytes[at])) {
        ++at;
    }
    if (at == bytes.size()) {
        return {ReadStatus::End, 0, "", at};
    }
    std::string text;
    bool negative = false;
    if (bytes[at] == '+' || bytes[at] == '-') {
        negative = bytes[at] == '-';
        text += bytes[at++];
    }
    if (at == bytes.size() || !isDigit(bytes[at])) {
        return {ReadStatus::NotANumber, 0, text, at};
    }
    // Past 2^31 the magnitude is pinned there plus one: out of range either way.
    const long long pinned = 1LL + INT_MAX + 1;
    long long magnitude = 0;
    while (at < bytes.size() && isDigit(bytes[at])) {
        magnitude = magnitude * 10 + (bytes[at] - '0');
        if (magnitude > pinned) {
            magnitude = pinned;
        }
        text += bytes[at++];
    }
    long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX) {
        return {ReadStatus::OutOfRange, 0, text, at};
    }
    return {ReadStatus::Ok, static_cast<int>(value), text, at};
}

// The bytes from `at` up to the next separator or the end.
inline std::string restOfWord(const std::string& bytes, std::size_t at) {
    std::size_t end = at;
    while (end < bytes.size() && !isSeparator(bytes[end])) {
        ++end;
    }
    return bytes.substr(at, end - at);
}

}  // namespace number_model
