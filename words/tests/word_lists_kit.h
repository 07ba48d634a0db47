#pragma once
// What the tests and fuzz targets of the word lists and their programs share:
// both lists under one set of names, a word tallied as the programs tally it,
// what a list holds and prints, wordbrowse's prompts, and a model of what the
// programs owe an input (the tally of a std::map, wordbrowse's whole
// dialogue) and of what is left of it when memory runs out on the way.

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/capture.h"
#include "testsupport/separators.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace word_lists_kit {

using testsupport::isSeparator;
using word_entry::WordEntry;

// The operations of the one-way list under the names both lists share.
struct OneWay {
    using List = word_list::WordList;
    using Node = word_list::WordListNode;
    static List* create() {
        return word_list::createList();
    }
    static int count(const List* list) {
        return word_list::listCount(list);
    }
    static int empty(const List* list) {
        return word_list::emptyList(list);
    }
    static int add(List* list, WordEntry* entry) {
        return word_list::addNode(list, entry);
    }
    static int remove(List* list, const char* word, WordEntry** entry) {
        return word_list::removeNode(list, word, entry);
    }
    static int search(const List* list, const char* word, WordEntry** entry) {
        return word_list::searchList(list, word, entry);
    }
    static void print(const List* list) {
        word_list::printList(list);
    }
    static int destroy(List* list) {
        return word_list::destroyList(list);
    }
};

// The same for the two-way list.
struct TwoWay {
    using List = bi_word_list::BiWordList;
    using Node = bi_word_list::BiWordListNode;
    static List* create() {
        return bi_word_list::createList();
    }
    static int count(const List* list) {
        return bi_word_list::listCount(list);
    }
    static int empty(const List* list) {
        return bi_word_list::emptyList(list);
    }
    static int add(List* list, WordEntry* entry) {
        return bi_word_list::addNode(list, entry);
    }
    static int remove(List* list, const char* word, WordEntry** entry) {
        return bi_word_list::removeNode(list, word, entry);
    }
    static int search(const List* list, const char* word, WordEntry** entry) {
        return bi_word_list::searchList(list, word, entry);
    }
    static void print(const List* list) {
        bi_word_list::printList(list);
    }
    static int destroy(List* list) {
        return bi_word_list::destroyList(list);
    }
};

// Tallies `word` as the programs do: a new entry, handed to the list, and
// released again unless the list keeps it. Returns addNode's result, or -2
// when the entry could not be made.
template <typename Ops>
int tally(typename Ops::List* list, const char* word) {
    WordEntry* entry = word_entry::createToken(word);
    if (entry == nullptr) {
        return -2;
    }
    int added = Ops::add(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);
    }
    return added;
}

// Every word with its count, front to rear.
using Contents = std::vector<std::pair<std::string, long long>>;

template <typename List>
Contents contents(const List* list) {
    Contents words;
    for (const auto* node = list->front; node != nullptr; node = node->forward) {
        words.emplace_back(node->entry->word, node->entry->occurrences);
    }
    return words;
}

// What printList writes for `list`.
template <typename Ops>
std::string printed(const typename Ops::List* list) {
    return testsupport::captureStdout("printList", [&] { Ops::print(list); });
}

// What printListR writes for the two-way `list`.
inline std::string printedBackward(const bi_word_list::BiWordList* list) {
    return testsupport::captureStdout("bi_word_list::printListR",
                                      [&] { bi_word_list::printListR(list); });
}

// wordbrowse's two prompts.
const std::string kMenu = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const std::string kAsk = "Input a string to delete: ";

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

// Each word with its count.
using Tally = std::map<std::string, long long>;

inline Tally tallyOf(const std::vector<std::string>& words) {
    Tally counts;
    for (const std::string& word : words) {
        ++counts[word];
    }
    return counts;
}

inline Tally tallyOf(const std::string& text) {
    return tallyOf(words(text));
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

// Whether the delete dialogue numbered `index` (from 0) loses its word
// because the reading buffer cannot grow to hold it; the word is consumed.
using LostDelete = std::function<bool(std::size_t index, const std::string& word)>;

// The dialogue wordbrowse owes a session over a file holding `counts`.
inline std::string browseDialogue(Tally counts, const std::string& session,
                                  const LostDelete& lost = {}) {
    std::string out = kMenu;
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
            if (!lost || !lost(deletes++, word)) {
                out += word + (counts.erase(word) ? " deleted\n" : " not found\n");
            }
        } else {
            continue;
        }
        out += kMenu;
    }
    return out;
}

}  // namespace word_lists_kit
