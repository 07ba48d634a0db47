#pragma once
// The page's operation sequences replayed on the native modules, for the
// tools that write what the page's tests expect (web_shapes, web_prints):
// one structure of each kind, and one step of the page's notation done on
// the structure it names ("+3", "-3", "-" for the heap's greatest, "+word"
// with %XX escapes). A step the module refuses (no such number, a number
// already there, a full or empty heap) changes nothing, as on the page.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace replay {

inline constexpr int kHeapSlots = 20;  // as the page and the heap program have it

// The word of a step, its %XX escapes read; false when an escape is broken.
inline bool decodeWord(const std::string& text, std::string* word) {
    word->clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            word->push_back(text[at]);
            continue;
        }
        if (at + 2 >= text.size() || std::isxdigit(static_cast<unsigned char>(text[at + 1])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(text[at + 2])) == 0) {
            return false;
        }
        word->push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
        at += 2;
    }
    return true;
}

// The six structures, one of each, that a sequence is replayed on.
struct Structures {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    max_heap::MaxHeap* heap;
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;
};

// Tallies `word` in a word list, as the page does: a new entry, kept by the
// list when it links it, released when the word was counted.
template <typename List>
void tally(List* list, const std::string& word) {
    word_entry::WordEntry* entry = word_entry::createToken(word.c_str());
    if (entry != nullptr && addNode(list, entry) != 0) {
        word_entry::destroyToken(entry);
    }
}

template <typename List>
void forget(List* list, const std::string& word) {
    word_entry::WordEntry* entry = nullptr;
    if (removeNode(list, word.c_str(), &entry) == 1) {
        word_entry::destroyToken(entry);
    }
}

// Does one step of a list ("+5", "-5", "+word", "-word"). False when the step
// is not one the list takes.
inline bool applyToList(const Structures* made, const std::string& kind, const std::string& step) {
    if (step.empty() || (step[0] != '+' && step[0] != '-')) {
        return false;
    }
    const bool insert = step[0] == '+';
    if (kind == "numbers") {
        const int number = static_cast<int>(std::strtol(step.c_str() + 1, nullptr, 10));
        int removed = 0;
        if (insert) {
            number_list::addNode(made->numbers, number);
        } else {
            number_list::removeNode(made->numbers, number, &removed);
        }
        return true;
    }
    std::string word;
    if (!decodeWord(step.substr(1), &word)) {
        return false;
    }
    if (kind == "words") {
        insert ? tally(made->words, word) : forget(made->words, word);
    } else {
        insert ? tally(made->biWords, word) : forget(made->biWords, word);
    }
    return true;
}

// Does one step ("+3", "-3", "-") on the structure of `kind`. False when the
// step is not one that structure takes.
inline bool apply(const Structures* made, const std::string& kind, const std::string& step) {
    const bool take = step == "-";
    const int number =
        take || step.empty() ? 0 : static_cast<int>(std::strtol(step.c_str() + 1, nullptr, 10));
    if (kind == "avl" && step[0] == '+') {
        avl::AVL_Insert(made->avlTree, number);
    } else if (kind == "avl" && step[0] == '-' && !take) {
        avl::AVL_Delete(made->avlTree, number);
    } else if (kind == "bst" && step[0] == '+') {
        bst::BST_Insert(made->bstTree, number);
    } else if (kind == "bst" && step[0] == '-' && !take) {
        bst::BST_Delete(made->bstTree, number);
    } else if (kind == "heap" && step[0] == '+') {
        max_heap::heapInsert(made->heap, number);
    } else if (kind == "heap" && take) {
        int taken = 0;
        max_heap::heapDelete(made->heap, &taken);
    } else if (kind == "numbers" || kind == "words" || kind == "biwords") {
        return applyToList(made, kind, step);
    } else {
        return false;
    }
    return true;
}

// Makes one structure of each kind, all empty; false when memory ran out
// (those made are released by releaseAll all the same).
inline bool makeAll(Structures* made) {
    *made = Structures{
        avl::AVL_Create(),         bst::BST_Create(),       max_heap::heapCreate(kHeapSlots),
        number_list::createList(), word_list::createList(), bi_word_list::createList()};
    return made->avlTree != nullptr && made->bstTree != nullptr && made->heap != nullptr &&
           made->numbers != nullptr && made->words != nullptr && made->biWords != nullptr;
}

inline void releaseAll(Structures* made) {
    avl::AVL_Destroy(made->avlTree);
    bst::BST_Destroy(made->bstTree);
    if (made->heap != nullptr) {
        max_heap::heapDestroy(made->heap);
    }
    number_list::destroyList(made->numbers);
    word_list::destroyList(made->words);
    bi_word_list::destroyList(made->biWords);
}

// One line of sequences.txt: "NAME KIND:STEPS".
struct Sequence {
    std::string name;
    std::string kind;
    std::string steps;
};

// Reads the next sequence from `in`, passing over blank lines and "#"
// comments: 1 read; 0 at the end; -1 for a line that is not a sequence, said
// on standard error under the name `tool`.
inline int nextSequence(std::FILE* in, const char* tool, Sequence* sequence) {
    char line[4096];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const std::size_t blank = text.find(' ');
        const std::size_t colon = text.find(':');
        if (blank == std::string::npos || colon == std::string::npos || colon < blank) {
            std::fprintf(stderr, "%s: cannot read the line: %s\n", tool, text.c_str());
            return -1;
        }
        sequence->name = text.substr(0, blank);
        sequence->kind = text.substr(blank + 1, colon - blank - 1);
        sequence->steps = text.substr(colon + 1);
        return 1;
    }
    return 0;
}

}  // namespace replay
