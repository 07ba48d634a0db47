#include "words/word_list.h"

#include <cinttypes>
#include <cstdio>
#include <new>

#include "common/step_report.h"

namespace word_list {

using word_entry::destroyToken;

namespace {

// Walks from the front to the first node whose word is not less than `word`
// (*locus, null past the end) and the node before it (*predecessor, null at
// the front). Returns 1 when *locus holds `word` itself, else 0. By (1) no
// node past *locus can hold it.
int _search(const WordList* list, const char* word, WordListNode** predecessor,
            WordListNode** locus) {
    WordListNode* before = nullptr;
    WordListNode* at = list->front;
    int order = 1;
    // Every node before `at` holds a word less than `word`.
    while (at != nullptr && (order = word_entry::compareWords(word, at->entry->word)) > 0) {
        before = at;
        at = at->forward;
        steps::reportList(steps::kListWalked, list, before, at);  // one node further on
    }
    *predecessor = before;
    *locus = at;
    steps::reportList(steps::kListStopped, list, before, at);  // the search ends here
    return at != nullptr && order == 0;
}

// Links a new node holding `entry` after `predecessor` (at the front when
// null), the node _search gave for a word not in the list, which keeps (1)
// and (2). 1 on success; 0 when no node could be allocated, the list
// unchanged.
int _insert(WordList* list, WordListNode* predecessor, WordEntry* entry) {
    WordListNode* node = new (std::nothrow) WordListNode;
    if (node == nullptr) {
        return 0;
    }
    node->entry = entry;
    if (predecessor == nullptr) {
        node->forward = list->front;
        list->front = node;
    } else {
        node->forward = predecessor->forward;
        predecessor->forward = node;
    }
    ++list->length;
    steps::reportList(steps::kListLinked, list, predecessor, node);  // the new node is in
    return 1;
}

// Unlinks and releases `target`, whose predecessor is given (null when it is
// the front), and hands its entry out through *entry. Keeps (1) and (2).
void _delete(WordList* list, WordListNode* predecessor, WordListNode* target, WordEntry** entry) {
    *entry = target->entry;
    if (predecessor == nullptr) {
        list->front = target->forward;
    } else {
        predecessor->forward = target->forward;
    }
    --list->length;
    steps::reportList(steps::kListUnlinked, list, predecessor, target);  // out, not yet released
    delete target;
}

}  // namespace

WordList* createList() {
    WordList* list = new (std::nothrow) WordList;
    if (list == nullptr) {
        return nullptr;
    }
    list->length = 0;
    list->front = nullptr;
    steps::report(steps::kWordListCreated, list);  // made, empty
    return list;
}

int listCount(const WordList* list) {
    return list->length;
}

int emptyList(const WordList* list) {
    return list->length == 0;
}

int addNode(WordList* list, WordEntry* entry) {
    WordListNode* predecessor;
    WordListNode* locus;
    if (_search(list, entry->word, &predecessor, &locus)) {
        ++locus->entry->occurrences;
        steps::reportList(steps::kListCounted, list, predecessor, locus);  // one more occurrence
        return 1;
    }
    return _insert(list, predecessor, entry) ? 0 : -1;
}

int removeNode(WordList* list, const char* word, WordEntry** entry) {
    WordListNode* predecessor;
    WordListNode* locus;
    int found = _search(list, word, &predecessor, &locus);
    if (found) {
        _delete(list, predecessor, locus, entry);
    }
    return found;
}

int searchList(const WordList* list, const char* word, WordEntry** entry) {
    WordListNode* predecessor;
    WordListNode* locus;
    int found = _search(list, word, &predecessor, &locus);
    *entry = found ? locus->entry : nullptr;
    return found;
}

void printList(const WordList* list) {
    for (const WordListNode* node = list->front; node != nullptr; node = node->forward) {
        std::printf("%s\t%" PRId64 "\n", node->entry->word, node->entry->occurrences);
    }
}

int destroyList(WordList* list) {
    if (list == nullptr) {
        return 0;
    }
    steps::report(steps::kWordListDestroyed, list);  // about to be released
    while (list->length > 0) {
        WordListNode* node = list->front;
        destroyToken(node->entry);
        list->front = node->forward;
        --list->length;
        delete node;
    }
    delete list;
    return 0;
}

}  // namespace word_list
