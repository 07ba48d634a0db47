// numberset's menu on any session: the fuzzer's bytes are the characters
// typed, and the program's whole dialogue must be that of a model of the
// menu over a std::set, with the numbers read as "%d" reads them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"
#include "numbers/tests/number_list_kit.h"

int numbersetMain();  // the program takes no arguments

using fuzz_check::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    in_process::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string session(reinterpret_cast<const char*>(data), size);
    in_process::Run run =
        in_process::runMain([](int, char**) { return numbersetMain(); }, {"numberset"}, session);
    check(run.status == 0, "a session ends with status 0");
    check(run.err.empty(), "nothing on standard error");
    check(run.out == number_list_kit::Model(session).dialogue(), "the dialogue is the model's");
    return 0;
}
