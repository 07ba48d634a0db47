#pragma once
// Invariant check for the number list, for tests and fuzz targets: walks the
// whole list and returns 1 when every invariant holds, else 0.

#include "numbers/number_list.h"

namespace number_list_check {

// The header's (1) order: strictly ascending numbers; (2) length: `length`
// nodes, and `front` null exactly when the list is empty.
inline int checkList(const number_list::NumberList* list) {
    int count = 0;
    const number_list::NumberListNode* previous = nullptr;
    for (const number_list::NumberListNode* node = list->front; node != nullptr;
         node = node->forward) {
        if (previous != nullptr && previous->number >= node->number) {
            return 0;  // (1)
        }
        previous = node;
        if (++count > list->length) {
            return 0;  // (2): more nodes than `length`, or a cycle
        }
    }
    return count == list->length && (list->front == nullptr) == (list->length == 0);  // (2)
}

}  // namespace number_list_check
