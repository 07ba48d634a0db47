#include "words/bi_word_list.h"

#include <cinttypes>
#include <cstdio>
#include <new>

#include "common/step_report.h"

namespace bi_word_list {

using word_entry::destroyToken;

namespace {

// Walks from the front to the first node whose word is not less than `word`
// (*locus, null past the end) and the node before it (*predecessor, null at
// the front). Returns 1 when *locus holds `word` itself, else 0. By (1) no
// node past *locus can hold it. Only `forward` links are followed.
int _search(const BiWordList* list, const char* word, BiWordListNode** predecessor,
            BiWordListNode** locus) {
    BiWordListNode* before = nullptr;
    BiWordListNode* at = list->front;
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
// null), the node _search gave for a word not in the list, in both
// directions, which keeps (1) to (3). 1 on success; 0 when no node could be
// allocated, the list unchanged.
int _insert(BiWordList* list, BiWordListNode* predecessor, WordEntry* entry) {
    BiWordListNode* node = new (std::nothrow) BiWordListNode;
    if (node == nullptr) {
        return 0;
    }
    node->entry = entry;
    node->backward = predecessor;
    node->forward = predecessor == nullptr ? list->front : predecessor->forward;
    if (predecessor == nullptr) {
        list->front = node;
    } else {
        predecessor->forward = node;
    }
    if (node->forward == nullptr) {
        list->rear = node;
    } else {
        node->forward->backward = node;
    }
    ++list->length;
    steps::reportList(steps::kListLinked, list, predecessor, node);  // the new node is in
    return 1;
}

// Unlinks and releases `target`, whose predecessor is given (null when it is
// the front), and hands its entry out through *entry. Keeps (1) to (3).
void _delete(BiWordList* list, BiWordListNode* predecessor, BiWordListNode* target,
             WordEntry** entry) {
    *entry = target->entry;
    if (predecessor == nullptr) {
        list->front = target->forward;
    } else {
        predecessor->forward = target->forward;
    }
    if (target->forward == nullptr) {
        list->rear = predecessor;
    } else {
        target->forward->backward = predecessor;
    }
    --list->length;
    steps::reportList(steps::kListUnlinked, list, predecessor, target);  // out, not yet released
    delete target;
}

void _printEntry(const WordEntry* entry) {
    std::printf("%s\t%" PRId64 "\n", entry->word, entry->occurrences);
}

}  // namespace

BiWordList* createList() {
    BiWordList* list = new (std::nothrow) BiWordList;
    if (list == nullptr) {
        return nullptr;
    }
    list->length = 0;
    list->front = nullptr;
    list->rear = nullptr;
    steps::report(steps::kBiWordListCreated, list);  // made, empty
    return list;
}

int listCount(const BiWordList* list) {
    return list->length;
}

int emptyList(const BiWordList* list) {
    return list->length == 0;
}

int addNode(BiWordList* list, WordEntry* entry) {
    BiWordListNode* predecessor;
    BiWordListNode* locus;
    if (_search(list, entry->word, &predecessor, &locus)) {
        ++locus->entry->occurrences;
        steps::reportList(steps::kListCounted, list, predecessor, locus);  // one more occurrence
        return 1;
    }
    return _insert(list, predecessor, entry) ? 0 : -1;
}

int removeNode(BiWordList* list, const char* word, WordEntry** entry) {
    BiWordListNode* predecessor;
    BiWordListNode* locus;
    int found = _search(list, word, &predecessor, &locus);
    if (found) {
        _delete(list, predecessor, locus, entry);
    }
    return found;
}

int searchList(const BiWordList* list, const char* word, WordEntry** entry) {
    BiWordListNode* predecessor;
    BiWordListNode* locus;
    int found = _search(list, word, &predecessor, &locus);
    *entry = found ? locus->entry : nullptr;
    return found;
}

void printList(const BiWordList* list) {
    for (const BiWordListNode* node = list->front; node != nullptr; node = node->forward) {
        _printEntry(node->entry);
    }
}

void printListR(const BiWordList* list) {
    for (const BiWordListNode* node = list->rear; node != nullptr; node = node->backward) {
        _printEntry(node->entry);
    }
}

int destroyList(BiWordList* list) {
    if (list == nullptr) {
        return 0;
    }
    steps::report(steps::kBiWordListDestroyed, list);  // about to be released
    while (list->length > 0) {
        BiWordListNode* node = list->front;
        destroyToken(node->entry);
        list->front = node->forward;
        --list->length;
        delete node;
    }
    delete list;
    return 0;
}

}  // namespace bi_word_list
