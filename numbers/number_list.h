#pragma once
// A set of integers: a singly linked list of signed 32-bit numbers, one node
// per number. The list owns its header and its nodes; numbers are held by
// value. After every completed operation:
//   (1) order:  from the front, the numbers strictly ascend, so no number is
//               held twice;
//   (2) length: `length` is the number of nodes reachable from `front`.
// Results: addNode 0 linked, 1 present, -1 no memory; removeNode, searchList 1 or 0; destroyList 0.

namespace number_list {

struct NumberListNode {
    int number;               // the stored number
    NumberListNode* forward;  // the node with the next larger number; null at the last
};

struct NumberList {
    int length;             // number of nodes
    NumberListNode* front;  // the node with the smallest number; null when empty
};

// A new empty list. Null when the header cannot be allocated.
NumberList* createList();

// The number of nodes. Cannot fail.
int listCount(const NumberList* list);

// 1 when the list has no node, else 0. Cannot fail.
int emptyList(const NumberList* list);

// Inserts `number`. 0: a node holding it is linked at its ordered place.
// 1: it is already there; nothing was allocated and the list is unchanged.
// -1: no node could be allocated; the list is unchanged.
int addNode(NumberList* list, int number);

// 1: the node holding `number` is unlinked and released, and *removed holds
// its number. 0: `number` is not in the list; the list and *removed are
// unchanged.
int removeNode(NumberList* list, int number, int* removed);

// 1: `number` is in the list and *found holds it. 0: it is not; *found is
// -1. Since -1 may be stored, only the result tells found from absent.
int searchList(const NumberList* list, int number, int* found);

// Writes the numbers in ascending order to standard output on one line, each
// followed by "->", then "NULL" and a newline: "3->8->12->NULL", or "NULL"
// for an empty list.
void printList(const NumberList* list);

// Releases every node and then the header. Accepts null. Returns 0.
int destroyList(NumberList* list);

}  // namespace number_list
