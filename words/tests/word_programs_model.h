#pragma once
// What the word programs owe a given input, for tests and fuzz targets: the
// tally of a text as the lists keep it, and wordbrowse's whole dialogue for a
// session, worked out with a std::map.

#include <cctype>
#include <cstddef>
#include <map>
#include <string>

#include "common/text_reader.h"

namespace word_programs_model {

inline int isSeparator(char byte) {
    return text_reader::isSeparator(static_cast<unsigned char>(byte));
}

// The words of `text` with their counts, each word split at the six
// separators and kept as the C string it is stored in (up to a NUL byte).
inline std::map<std::string, long long> tally(const std::string& text) {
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

// The lines of printList: "word<TAB>count", in unsigned byte order (as
// std::string compares).
inline std::string tallyLines(const std::map<std::string, long long>& words) {
    std::string lines;
    for (const auto& [word, count] : words) {
        lines += word + "\t" + std::to_string(count) + "\n";
    }
    return lines;
}

const std::string kBrowseMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kBrowseAsk = "Input a string to delete: ";

// The dialogue wordbrowse owes a session over a file holding `words`.
inline std::string browseDialogue(std::map<std::string, long long> words,
                                  const std::string& session) {
    std::string out = kBrowseMenu;
    std::size_t at = 0;
    while (at < session.size()) {
        int action = std::toupper(static_cast<unsigned char>(session[at++]));
        if (action == 'Q') {
            break;
        }
        if (action == 'F') {
            out += tallyLines(words);
        } else if (action == 'B') {
            for (auto word = words.rbegin(); word != words.rend(); ++word) {
                out += word->first + "\t" + std::to_string(word->second) + "\n";
            }
        } else if (action == 'D') {
            out += kBrowseAsk;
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
        out += kBrowseMenu;
    }
    return out;
}

}  // namespace word_programs_model
