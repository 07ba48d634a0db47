// wordbrowse's menu on any session: the fuzzer's bytes are a text for the
// file and the characters typed, and the program's whole dialogue must be
// that of a model of the menu over a std::map.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/in_process.h"

int wordbrowseMain(int argc, char* argv[]);

using fuzz_check::check;

namespace {

const std::string kMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kAsk = "Input a string to delete: ";

int isSeparator(char byte) {
    return text_reader::isSeparator(static_cast<unsigned char>(byte));
}

// The words of `text`, each up to its first NUL byte, as the list keeps them.
std::map<std::string, long long> tally(const std::string& text) {
    std::map<std::string, long long> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        ++words[text.substr(at, end - at).c_str()];
        at = end;
    }
    return words;
}

// The dialogue the menu owes a session.
std::string dialogue(std::map<std::string, long long> words, const std::string& session) {
    std::string out = kMenu;
    std::size_t at = 0;
    while (at < session.size()) {
        int action = std::toupper(static_cast<unsigned char>(session[at++]));
        if (action == 'Q') {
            break;
        }
        if (action == 'F') {
            for (const auto& [word, count] : words) {
                out += word + "\t" + std::to_string(count) + "\n";
            }
        } else if (action == 'B') {
            for (auto word = words.rbegin(); word != words.rend(); ++word) {
                out += word->first + "\t" + std::to_string(word->second) + "\n";
            }
        } else if (action == 'D') {
            out += kAsk;
            while (at < session.size() && isSeparator(session[at])) {
                ++at;
            }
            if (at == session.size()) {
                break;
            }
            std::size_t end = at;
            while (end < session.size() && !isSeparator(session[end])) {
                ++end;
            }
            const std::string word = session.substr(at, end - at).c_str();
            at = end;
            out += word + (words.erase(word) ? " deleted\n" : " not found\n");
        } else {
            continue;
        }
        out += kMenu;
    }
    return out;
}

}  // namespace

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
    check(run.out == dialogue(tally(text), session), "the dialogue is the model's");
    return 0;
}
