#pragma once
// A tally of words: a singly linked list of word entries, one entry per
// distinct word. The list owns its nodes and the entries linked into them; an
// entry taken out with removeNode passes to the caller. After every completed
// operation:
//   (1) order:  from the front, the words strictly ascend in byte order (as
//               strcmp compares), so no word is held twice;
//   (2) length: `length` is the number of nodes reachable from `front`.
// Results: addNode 0 linked, 1 counted, -1 no memory; removeNode, searchList 1 or 0; destroyList 0.

#include "words/word_entry.h"

namespace word_list {

using word_entry::WordEntry;

struct WordListNode {
    WordEntry* entry;       // the entry this node holds
    WordListNode* forward;  // the node with the next greater word; null at the last
};

struct WordList {
    int length;           // number of nodes
    WordListNode* front;  // the node with the smallest word; null when empty
};

// A new empty list. Null when the header cannot be allocated.
WordList* createList();

// The number of nodes. Cannot fail.
int listCount(const WordList* list);

// 1 when the list has no node, else 0. Cannot fail.
int emptyList(const WordList* list);

// Tallies `entry` (not null). 0: a node holding it is linked at its ordered
// place and the list owns the entry. 1: an equal word is already there; its
// stored entry counts one more occurrence and `entry` stays the caller's.
// -1: no node could be allocated; the list is unchanged and `entry` stays
// the caller's.
int addNode(WordList* list, WordEntry* entry);

// 1: the node holding `word` is unlinked and released, and its entry is
// stored in *entry, now the caller's. 0: no such word; the list and *entry
// are unchanged.
int removeNode(WordList* list, const char* word, WordEntry** entry);

// 1: *entry is the stored entry for `word`, still the list's. 0: no such
// word; *entry is null.
int searchList(const WordList* list, const char* word, WordEntry** entry);

// Writes "word<TAB>count" and a newline per node to standard output, in
// ascending order; nothing for an empty list.
void printList(const WordList* list);

// Releases every entry, every node and then the header. Accepts null.
// Returns 0.
int destroyList(WordList* list);

}  // namespace word_list
