// The word reader on any bytes: the words it delivers, and where it leaves
// the stream, are those of a plain split at the six separators. The first
// two bytes choose the buffer's first capacity and which allocation (a growth
// of the buffer) fails; a word that cannot be kept whole is consumed whole.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/separators.h"

using fuzz_check::check;
using text_reader::ReadStatus;
using text_reader::TextBuffer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t capacity = 1 + data[0] % 16;
    const long failAt = data[1] % 8;  // 0: nothing fails
    std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::FILE* in = fuzz_check::openBytes(bytes);
    check(in != nullptr, "a stream over the bytes");
    TextBuffer buffer;
    check(text_reader::createBuffer(&buffer, capacity) == 1, "createBuffer");

    std::size_t at = 0;  // where the model stands in `bytes`
    testsupport::failNthAllocation(failAt);
    for (;;) {
        while (at < bytes.size() && testsupport::isSeparator(bytes[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < bytes.size() && !testsupport::isSeparator(bytes[end])) {
            ++end;
        }
        ReadStatus read = text_reader::readWord(in, &buffer);
        check(buffer.text[buffer.length] == '\0', "the buffer stays zero-terminated");
        check(buffer.length < buffer.capacity, "the text fits the buffer");
        if (at == bytes.size()) {
            check(read == ReadStatus::End, "End after the last word");
            break;
        }
        const std::string word = bytes.substr(at, end - at);
        if (read == ReadStatus::NoMemory) {
            check(testsupport::allocationFailed() == 1, "NoMemory only when memory failed");
            check(word.compare(0, buffer.length, buffer.text, buffer.length) == 0,
                  "a word cut short keeps its beginning");
        } else {
            check(read == ReadStatus::Ok, "Ok for a word");
            check(word == std::string(buffer.text, buffer.length), "the word is the model's");
        }
        at = end;
        // The separator after the word is still in the stream.
        if (at < bytes.size()) {
            int next = std::getc(in);
            check(next == static_cast<unsigned char>(bytes[at]), "the separator stays unread");
            ++at;
        }
    }
    testsupport::stopFailingAllocations();
    text_reader::releaseBuffer(&buffer);
    std::fclose(in);
    return 0;
}
