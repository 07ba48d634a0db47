#pragma once
// Invariant checks for the word lists, for tests and fuzz targets: each walks
// the whole list and returns 1 when every invariant holds, else 0.

#include <cstring>

#include "words/bi_word_list.h"
#include "words/word_list.h"

namespace word_list_check {

// An entry fit to be in a list: a word, seen at least once.
inline int validEntry(const word_entry::WordEntry* entry) {
    return entry != nullptr && entry->word != nullptr && entry->occurrences >= 1;
}

// Valid entries, and the header's (1) order: their words strictly ascending;
// (2) length: `length` nodes, and `front` null exactly when the list is empty.
inline int checkList(const word_list::WordList* list) {
    int count = 0;
    const word_list::WordListNode* previous = nullptr;
    for (const word_list::WordListNode* node = list->front; node != nullptr; node = node->forward) {
        if (!validEntry(node->entry) ||
            (previous != nullptr && std::strcmp(previous->entry->word, node->entry->word) >= 0)) {
            return 0;  // an invalid entry, or (1)
        }
        previous = node;
        if (++count > list->length) {
            return 0;  // (2): more nodes than `length`, or a cycle
        }
    }
    return count == list->length && (list->front == nullptr) == (list->length == 0);  // (2)
}

// The two-way list's (1) and (2) as above, and (3) back: every `backward`
// mirrors a `forward`, the front's `backward` is null, and `rear` is the last
// node.
inline int checkList(const bi_word_list::BiWordList* list) {
    int count = 0;
    const bi_word_list::BiWordListNode* previous = nullptr;
    for (const bi_word_list::BiWordListNode* node = list->front; node != nullptr;
         node = node->forward) {
        if (!validEntry(node->entry) || node->backward != previous ||
            (previous != nullptr && std::strcmp(previous->entry->word, node->entry->word) >= 0)) {
            return 0;  // an invalid entry, (1), or (3) at `backward`
        }
        previous = node;
        if (++count > list->length) {
            return 0;  // (2): more nodes than `length`, or a cycle
        }
    }
    return count == list->length && list->rear == previous &&  // (2), and (3) at `rear`
           (list->front == nullptr) == (list->length == 0);
}

}  // namespace word_list_check
