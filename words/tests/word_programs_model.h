#pragma once
// What the word programs owe a given input, for tests and fuzz targets: the
// tally of a text as the lists keep it, and wordbrowse's whole dialogue for a
// session, worked out with a std::map; and what is left of both when memory
// runs out on the way.

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testsupport/separators.h"

namespace word_programs_model {

using testsupport::isSeparator;

// The words of `text` in order, each split at the separators and kept as the
// C string it is stored in (up to a NUL byte).
inline std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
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
        found.emplace_back(text.substr(at, end - at).c_str());
        at = end;
    }
    return found;
}

using Tally = std::map<std::string, long long>;

// Each word with its count.
inline Tally tally(const std::vector<std::string>& words) {
    Tally counts;
    for (const std::string& word : words) {
        ++counts[word];
    }
    return counts;
}

inline Tally tally(const std::string& text) {
    return tally(words(text));
}

// The lines of printList: "word<TAB>count", in unsigned byte order (as
// std::string compares).
inline std::string tallyLines(const Tally& counts) {
    std::string lines;
    for (const auto& [word, count] : counts) {
        lines += word + "\t" + std::to_string(count) + "\n";
    }
    return lines;
}

// `counts` with one occurrence of `word` fewer: the tally when the entry or
// the node for one occurrence could not be allocated.
inline Tally withoutOne(Tally counts, const std::string& word) {
    if (--counts[word] <= 0) {
        counts.erase(word);
    }
    return counts;
}

const std::string kBrowseMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kBrowseAsk = "Input a string to delete: ";

// Whether the delete dialogue numbered `index` (from 0) loses its word
// because the reading buffer cannot grow to hold it; the word is consumed.
using LostDelete = std::function<bool(std::size_t index, const std::string& word)>;

// The dialogue wordbrowse owes a session over a file holding `counts`.
inline std::string browseDialogue(Tally counts, const std::string& session,
                                  const LostDelete& lost = {}) {
    std::string out = kBrowseMenu;
    std::size_t at = 0;
    std::size_t deletes = 0;
    while (at < session.size()) {
        int action = std::toupper(static_cast<unsigned char>(session[at++]));
        if (action == 'Q') {
            break;
        }
        if (action == 'F') {
            out += tallyLines(counts);
        } else if (action == 'B') {
            for (auto word = counts.rbegin(); word != counts.rend(); ++word) {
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
            if (!lost || !lost(deletes++, word)) {
                out += word + (counts.erase(word) ? " deleted\n" : " not found\n");
            }
        } else {
            continue;
        }
        out += kBrowseMenu;
    }
    return out;
}

}  // namespace word_programs_model
