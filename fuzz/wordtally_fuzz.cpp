// wordtally on any text: the fuzzer's bytes are its standard input, and its
// output must be the tally of a std::map over the words as the programs split
// them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"
#include "words/tests/word_lists_kit.h"

int wordtallyMain();  // the program takes no arguments

using fuzz_check::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    in_process::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    in_process::Run run =
        in_process::runMain([](int, char**) { return wordtallyMain(); }, {"wordtally"}, text);
    check(run.status == 0, "a tally ends with status 0");
    check(run.err.empty(), "nothing on standard error");
    check(run.out == word_lists_kit::tallyLines(word_lists_kit::tallyOf(text)),
          "the tally is the model's");
    return 0;
}
