// The word reader on any bytes: the words it delivers, and where it leaves
// the stream, are those of a plain split at the six separators. The first
// two bytes choose the buffer's first capacity and which allocation (a growth
// of the buffer) fails; a word that cannot be kept whole is consumed whole.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/word_read_check.h"
#include "testsupport/alloc_failure.h"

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
        const word_read_check::Span word = word_read_check::nextWord(bytes, at);
        ReadStatus read = text_reader::readWord(in, &buffer);
        if (!word_read_check::checkRead(read, buffer, bytes, word)) {
            break;
        }
        at = word.end;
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
