// The block word reader on any bytes, over a stream of stored bytes or over a
// pipe, read a few bytes at a time so that words cross block ends: the words
// it delivers are those of a plain split at the six separators, as readWord
// delivers them. The first two bytes choose the stream, the block size, the
// buffer's first capacity and which allocation (a growth of the buffer)
// fails; a word that cannot be kept whole is consumed whole, its beginning
// kept.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/word_read_check.h"
#include "testsupport/alloc_failure.h"

using fuzz_check::check;
using text_reader::ReadStatus;
using text_reader::TextBuffer;
using text_reader::WordReader;

namespace {

// A pipe holding `bytes`, its writing end closed: a stream that cannot be
// positioned. Null when the bytes do not fit in the pipe at once.
std::FILE* openPipe(const std::string& bytes) {
    int ends[2];
    check(pipe(ends) == 0, "a pipe");
    std::size_t written = 0;
    if (bytes.size() <= 4096) {  // a pipe holds at least a page without a reader
        written = static_cast<std::size_t>(write(ends[1], bytes.data(), bytes.size()));
    }
    close(ends[1]);
    if (written != bytes.size()) {
        close(ends[0]);
        return nullptr;
    }
    return fdopen(ends[0], "r");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool throughPipe = data[0] & 0x80;
    const std::size_t blockSize = 1 + data[0] % 40;
    const std::size_t capacity = 1 + (data[1] >> 3) * 3;
    const long failAt = data[1] % 8;  // 0: nothing fails
    std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::FILE* in = throughPipe ? openPipe(bytes) : fuzz_check::openBytes(bytes);
    if (in == nullptr) {
        return 0;
    }
    TextBuffer buffer;
    check(text_reader::createBuffer(&buffer, capacity) == 1, "createBuffer");
    WordReader reader;
    check(text_reader::createReader(&reader, in, blockSize) == 1, "createReader");
    check(reader.blockSize == blockSize, "a pipe is read in blocks, as stored bytes are");

    std::size_t at = 0;  // where the model stands in `bytes`
    testsupport::failNthAllocation(failAt);
    for (;;) {
        const word_read_check::Span word = word_read_check::nextWord(bytes, at);
        ReadStatus read = text_reader::readNextWord(&reader, &buffer);
        if (!word_read_check::checkRead(read, buffer, bytes, word)) {
            break;
        }
        at = word.end;
    }
    check(text_reader::readNextWord(&reader, &buffer) == ReadStatus::End, "End stays the end");
    testsupport::stopFailingAllocations();
    text_reader::releaseReader(&reader);
    text_reader::releaseBuffer(&buffer);
    std::fclose(in);
    return 0;
}
