// The one-way word list under a fuzzed sequence of operations.

#include <cstddef>
#include <cstdint>

#include "fuzz/word_list_fuzz.h"
#include "words/tests/word_lists_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return word_list_fuzz::run<word_lists_kit::OneWay>(data, size);
}
