// prunetree on any typed input: the fuzzer's bytes are what is typed at its
// prompts, read as "%d" reads numbers, and the program's whole dialogue must
// be that of the plain model tree, drawing the same numbers. The clock is
// fixed in this process, so every run draws the same numbers.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "bst/tests/bst_kit.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"
#include "testsupport/fixed_clock.h"

int prunetreeMain();  // the program takes no arguments

using fuzz_check::check;
using testsupport::kClock;

// The program seeds its numbers from the clock; here the clock stands still.
// (The C library's header names the parameter otherwise.)
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" std::time_t time(std::time_t* result) noexcept {
    if (result != nullptr) {
        *result = kClock;
    }
    return kClock;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    in_process::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string session(reinterpret_cast<const char*>(data), size);
    in_process::Run run =
        in_process::runMain([](int, char**) { return prunetreeMain(); }, {"prunetree"}, session);
    check(run.status == 0, "a session ends with status 0");
    check(run.err.empty(), "nothing on standard error");
    check(run.out == bst_kit::expectedRun(bst_kit::fixedDraw(), session),
          "the dialogue is the model's");
    return 0;
}
