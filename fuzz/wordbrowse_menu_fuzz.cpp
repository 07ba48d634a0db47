// wordbrowse's menu on any session: the fuzzer's bytes are a text for the
// file and the characters typed, and the program's whole dialogue must be
// that of a model of the menu over a std::map.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"
#include "words/tests/word_lists_kit.h"

int wordbrowseMain(int argc, char* argv[]);

using fuzz_check::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    in_process::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(512);
    const std::string session = input.ConsumeRemainingBytesAsString();
    in_process::Run run =
        in_process::runMain(wordbrowseMain, {"wordbrowse", in_process::textFile(text)}, session);
    check(run.status == 0, "a session ends with status 0");
    check(run.err.empty(), "nothing on standard error");
    check(run.out == word_lists_kit::browseDialogue(word_lists_kit::tallyOf(text), session),
          "the dialogue is the model's");
    return 0;
}
