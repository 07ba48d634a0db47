// The number reader on any bytes, read number after number: each result, the
// text kept, and the byte left in the stream are those of a model of the
// "%d" conversion, and where the C library's own fscanf("%d") takes a number
// in range, it takes the same one and stops at the same byte.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/number_model.h"

using fuzz_check::check;
using text_reader::ReadStatus;
using text_reader::TextBuffer;

using number_model::Expected;

namespace {

// What fscanf("%d") makes of the bytes from `at`, for a number in range.
void checkAgainstScanf(const std::string& bytes, std::size_t at, const Expected& expected) {
    std::string rest = bytes.substr(at);
    std::FILE* in = fuzz_check::openBytes(rest);
    check(in != nullptr, "a stream for fscanf");
    int value = 0;
    int converted = std::fscanf(in, "%d", &value);
    long stop = std::ftell(in);
    std::fclose(in);
    if (expected.status == ReadStatus::Ok) {
        check(converted == 1 && value == expected.value, "fscanf takes the same number");
        check(static_cast<std::size_t>(stop) == expected.after - at, "fscanf stops at that byte");
    } else if (expected.status == ReadStatus::NotANumber) {
        check(converted == 0, "fscanf finds no number either");
    } else if (expected.status == ReadStatus::End) {
        check(converted == EOF, "fscanf meets the end too");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::FILE* in = fuzz_check::openBytes(bytes);
    check(in != nullptr, "a stream over the bytes");
    TextBuffer buffer;
    check(text_reader::createBuffer(&buffer, 4) == 1, "createBuffer");

    std::size_t at = 0;
    for (;;) {
        Expected expected = number_model::readNumber(bytes, at);
        checkAgainstScanf(bytes, at, expected);
        int number = 12345;
        ReadStatus read = text_reader::readNumber(in, &buffer, &number);
        check(read == expected.status, "readNumber's result is the model's");
        check(std::string(buffer.text, buffer.length) == expected.text, "the text kept");
        if (read == ReadStatus::Ok) {
            check(number == expected.value, "the value is the model's");
        } else {
            check(number == 12345, "the number is untouched unless Ok");
        }
        if (read == ReadStatus::End) {
            break;
        }
        at = expected.after;
        // The byte after the number stays in the stream; a program that meets
        // text that is no number reads past it, as this loop does.
        int next = std::getc(in);
        check(next == (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : EOF),
              "the byte after the number stays unread");
        if (next == EOF) {
            break;
        }
        ++at;
    }
    text_reader::releaseBuffer(&buffer);
    std::fclose(in);
    return 0;
}
