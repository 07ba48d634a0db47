#pragma once
// A word added to one of the word lists as the page adds it: a new entry,
// which the list owns once it links it, and which is released when the
// word was there already (counted) or memory ran out for the node.

#include "words/word_entry.h"

namespace word_tally {

// The module's addNode result: 0 linked, 1 counted, -1 no memory, for the
// entry or the node. The list's own addNode is found by argument-dependent
// lookup, in its namespace.
template <typename List>
int add(List* list, const char* word) {
    word_entry::WordEntry* entry = word_entry::createToken(word);
    if (entry == nullptr) {
        return -1;
    }
    const int added = addNode(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);  // counted, or not linked: it stays ours
    }
    return added;
}

}  // namespace word_tally
