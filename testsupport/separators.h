#pragma once
// The bytes that separate words and numbers, written out for the test models
// and fuzz targets, which judge the readers and so must not ask them.

namespace testsupport {

// 1 for space, tab, newline, vertical tab, form feed and carriage return.
inline int isSeparator(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

}  // namespace testsupport
