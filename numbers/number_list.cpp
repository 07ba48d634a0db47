#include "numbers/number_list.h"

#include <cstdio>
#include <new>

#include "common/step_report.h"

namespace number_list {

namespace {

// Walks from the front to the first node whose number is not smaller than
// `number` (*locus, null past the end) and the node before it (*predecessor,
// null at the front). Returns 1 when *locus holds `number` itself, else 0.
// By (1) no node past *locus can hold it.
int _search(const NumberList* list, int number, NumberListNode** predecessor,
            NumberListNode** locus) {
    NumberListNode* before = nullptr;
    NumberListNode* at = list->front;
    // Every node before `at` holds a number smaller than `number`.
    while (at != nullptr && number > at->number) {
        before = at;
        at = at->forward;
        steps::reportList(steps::kListWalked, list, before, at);  // one node further on
    }
    *predecessor = before;
    *locus = at;
    steps::reportList(steps::kListStopped, list, before, at);  // the search ends here
    return at != nullptr && at->number == number;
}

// Links a new node holding `number` after `predecessor` (at the front when
// null), the node _search gave for a number not in the list, which keeps (1)
// and (2). 1 on success; 0 when no node could be allocated, the list
// unchanged.
int _insert(NumberList* list, NumberListNode* predecessor, int number) {
    NumberListNode* node = new (std::nothrow) NumberListNode;
    if (node == nullptr) {
        return 0;
    }
    node->number = number;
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
// the front), and hands its number out through *removed. Keeps (1) and (2).
void _delete(NumberList* list, NumberListNode* predecessor, NumberListNode* target, int* removed) {
    *removed = target->number;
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

NumberList* createList() {
    NumberList* list = new (std::nothrow) NumberList;
    if (list == nullptr) {
        return nullptr;
    }
    list->length = 0;
    list->front = nullptr;
    steps::report(steps::kNumberListCreated, list);  // made, empty
    return list;
}

int listCount(const NumberList* list) {
    return list->length;
}

int emptyList(const NumberList* list) {
    return list->length == 0;
}

int addNode(NumberList* list, int number) {
    NumberListNode* predecessor;
    NumberListNode* locus;
    if (_search(list, number, &predecessor, &locus)) {
        return 1;
    }
    return _insert(list, predecessor, number) ? 0 : -1;
}

int removeNode(NumberList* list, int number, int* removed) {
    NumberListNode* predecessor;
    NumberListNode* locus;
    int found = _search(list, number, &predecessor, &locus);
    if (found) {
        _delete(list, predecessor, locus, removed);
    }
    return found;
}

int searchList(const NumberList* list, int number, int* found) {
    NumberListNode* predecessor;
    NumberListNode* locus;
    int present = _search(list, number, &predecessor, &locus);
    *found = present ? locus->number : -1;
    return present;
}

void printList(const NumberList* list) {
    for (const NumberListNode* node = list->front; node != nullptr; node = node->forward) {
        std::printf("%d->", node->number);
    }
    std::fputs("NULL\n", stdout);
}

int destroyList(NumberList* list) {
    if (list == nullptr) {
        return 0;
    }
    steps::report(steps::kNumberListDestroyed, list);  // about to be released
    while (list->length > 0) {
        NumberListNode* node = list->front;
        list->front = node->forward;
        --list->length;
        delete node;
    }
    delete list;
    return 0;
}

}  // namespace number_list
