#pragma once
// A tally of words that reads both ways: a doubly linked list of word
// entries, one entry per distinct word, with the last node kept as `rear`.
// The list owns its nodes and the entries linked into them; an entry taken
// out with removeNode passes to the caller. After every completed operation:
//   (1) order:  along `forward` from the front, the words strictly ascend in
//               byte order (as strcmp compares), so no word is held twice;
//   (2) length: `length` is the number of nodes reachable from `front`;
//   (3) back:   every node's `backward` is the node whose `forward` it is
//               (null at the front), and `rear` is the last node (null when
//               the list is empty).
// Results: addNode 0 linked, 1 counted, -1 no memory; removeNode, searchList 1 or 0; destroyList 0.

#include "words/word_entry.h"

namespace bi_word_list {

using word_entry::WordEntry;

struct BiWordListNode {
    WordEntry* entry;          // the entry this node holds
    BiWordListNode* backward;  // the node with the next smaller word; null at the front
    BiWordListNode* forward;   // the node with the next greater word; null at the rear
};

struct BiWordList {
    int length;             // number of nodes
    BiWordListNode* front;  // the node with the smallest word; null when empty
    BiWordListNode* rear;   // the node with the greatest word; null when empty
};

// A new empty list. Null when the header cannot be allocated.
BiWordList* createList();

// The number of nodes. Cannot fail.
int listCount(const BiWordList* list);

// 1 when the list has no node, else 0. Cannot fail.
int emptyList(const BiWordList* list);

// Tallies `entry` (not null). 0: a node holding it is linked at its ordered
// place and the list owns the entry. 1: an equal word is already there; its
// stored entry counts one more occurrence and `entry` stays the caller's.
// -1: no node could be allocated; the list is unchanged and `entry` stays
// the caller's.
int addNode(BiWordList* list, WordEntry* entry);

// 1: the node holding `word` is unlinked and released, and its entry is
// stored in *entry, now the caller's. 0: no such word; the list and *entry
// are unchanged.
int removeNode(BiWordList* list, const char* word, WordEntry** entry);

// 1: *entry is the stored entry for `word`, still the list's. 0: no such
// word; *entry is null.
int searchList(const BiWordList* list, const char* word, WordEntry** entry);

// Writes "word<TAB>count" and a newline per node to standard output, from
// the front (ascending); nothing for an empty list.
void printList(const BiWordList* list);

// The same lines from the rear (descending).
void printListR(const BiWordList* list);

// Releases every entry, every node and then the header. Accepts null.
// Returns 0.
int destroyList(BiWordList* list);

}  // namespace bi_word_list
