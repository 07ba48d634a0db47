// prunetree on any typed input: the fuzzer's bytes are what is typed at its
// prompts, read as "%d" reads numbers, and the program's whole dialogue must
// be that of a plain model tree that draws the same numbers. The clock is
// fixed in this process, so every run draws the same numbers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bst/tests/bst_model.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"
#include "testsupport/number_model.h"

int prunetreeMain();  // the program takes no arguments

using fuzz_check::check;
using text_reader::ReadStatus;

namespace {

constexpr std::time_t kClock = 1800000000;

std::string picture(const bst_model::Link& root) {
    std::string out = "Tree representation:\n";
    bst_model::modelPicture(root, 0, &out);
    return out;
}

// The dialogue prunetree owes a session.
std::string dialogue(const std::string& session) {
    std::srand(static_cast<unsigned>(kClock));
    std::vector<int> drawn;
    std::string out = "Inserting: ";
    bst_model::Link root;
    for (int count = 1; count <= 19; ++count) {
        drawn.push_back(std::rand() % 100 + 1);
        out += std::to_string(drawn.back()) + " ";
        bst_model::modelInsert(root, drawn.back());
    }
    out += "\nInorder traversal: ";
    std::sort(drawn.begin(), drawn.end());
    for (int number : drawn) {
        out += std::to_string(number) + " ";
    }
    out += "\n" + picture(root);
    std::size_t at = 0;
    for (;;) {
        out += "Input a number to delete: ";
        number_model::Expected read = number_model::readNumber(session, at);
        at = read.after;
        if (read.status == ReadStatus::Ok) {
            if (!bst_model::modelDelete(root, read.value)) {
                out += std::to_string(read.value) + " not found\n";
            }
        } else if (read.status == ReadStatus::OutOfRange) {
            out += read.text + " not found\n";
        } else {
            return out;
        }
        out += picture(root);
    }
}

}  // namespace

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
    check(run.out == dialogue(session), "the dialogue is the model's");
    return 0;
}
