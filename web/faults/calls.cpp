// Each public function of the six modules, under its own name, calling the
// variant of its module chosen for its structure (choice.h); the variants are
// the modules' sources with a fault planted (faults.cmake).
//
// A structure its checker rejects is not released: the fault may have left
// links that lead out of the structure (a count past the nodes there are, a
// link to a node already released), and following them to release each node
// could reach memory that is not the structure's. Its memory is given up
// instead, which a page that a learner clears a few times can afford.

#include "avl/tests/avl_check.h"
#include "bst/tests/bst_check.h"
#include "heap/tests/max_heap_check.h"
#include "numbers/tests/number_list_check.h"
#include "web/faults/choice.h"
#include "web_fault_variants.h"
#include "words/tests/word_list_check.h"

using faults::variantOf;

namespace avl {

// The choice is looked up on each call and is not stored in the tree. After
// faults::choose(kinds::kAvl, 2), this calls AVL_Create_variants[2], while the other kinds keep
// their own entries.
AvlTree* AVL_Create() {
    return variantOf(kinds::kAvl, AVL_Create_variants)();
}

// The kind passed must be the one whose table stands beside it, because the compiler checks only
// the function type. With kinds::kBst here, a choice of 3 made for the search tree would index
// this table, perhaps past its end.
int AVL_Insert(AvlTree* tree, int number) {
    return variantOf(kinds::kAvl, AVL_Insert_variants)(tree, number);
}

int AVL_Delete(AvlTree* tree, int number) {
    return variantOf(kinds::kAvl, AVL_Delete_variants)(tree, number);
}

AvlNode* AVL_Retrieve(const AvlTree* tree, int number) {
    return variantOf(kinds::kAvl, AVL_Retrieve_variants)(tree, number);
}

void AVL_Traverse(const AvlTree* tree) {
    variantOf(kinds::kAvl, AVL_Traverse_variants)(tree);
}

void printTree(const AvlTree* tree) {
    variantOf(kinds::kAvl, printTree_variants)(tree);
}

AvlTree* AVL_Destroy(AvlTree* tree) {
    // A null tree skips the checker and goes to the variant, which gives its own answer. The check
    // has to come before the call, while the nodes can still be read.
    if (tree != nullptr && !avl_check::checkTree(tree)) {
        return nullptr;
    }
    // The variant chosen now does the releasing, even when another one built the tree: with 1
    // chosen at creation and 2 since, variant 2 frees the nodes.
    return variantOf(kinds::kAvl, AVL_Destroy_variants)(tree);
}

}  // namespace avl

namespace bst {

BstTree* BST_Create() {
    return variantOf(kinds::kBst, BST_Create_variants)();
}

int BST_Insert(BstTree* tree, int number) {
    return variantOf(kinds::kBst, BST_Insert_variants)(tree, number);
}

int BST_Delete(BstTree* tree, int number) {
    return variantOf(kinds::kBst, BST_Delete_variants)(tree, number);
}

BstNode* BST_Retrieve(const BstTree* tree, int number) {
    return variantOf(kinds::kBst, BST_Retrieve_variants)(tree, number);
}

BstNode* BST_SmallestNode(const BstTree* tree) {
    return variantOf(kinds::kBst, BST_SmallestNode_variants)(tree);
}

BstNode* BST_LargestNode(const BstTree* tree) {
    return variantOf(kinds::kBst, BST_LargestNode_variants)(tree);
}

void BST_Traverse(BstTree* tree) {
    variantOf(kinds::kBst, BST_Traverse_variants)(tree);
}

// Both tree modules have a printTree, so the table's unqualified name is resolved within this
// namespace. Moving the function out of it would lose the right table.
void printTree(const BstTree* tree) {
    variantOf(kinds::kBst, printTree_variants)(tree);
}

BstTree* BST_Destroy(BstTree* tree) {
    // Null returned from this branch means the tree was given up with its nodes still allocated;
    // the caller is not told which way it went.
    if (tree != nullptr && !bst_check::checkTree(tree)) {
        return nullptr;
    }
    return variantOf(kinds::kBst, BST_Destroy_variants)(tree);
}

// This and the two functions below take a node, not the tree's record, yet they use the same
// kinds::kBst choice as BST_Insert. All of them stay on one variant as long as the choice is
// unchanged.
void _insert(BstNode* root, BstNode* node) {
    variantOf(kinds::kBst, _insert_variants)(root, node);
}

BstNode* _delete(BstNode* root, int number, int* found) {
    return variantOf(kinds::kBst, _delete_variants)(root, number, found);
}

BstNode* _retrieve(BstNode* root, int number) {
    return variantOf(kinds::kBst, _retrieve_variants)(root, number);
}

}  // namespace bst

namespace max_heap {

MaxHeap* heapCreate(int capacity) {
    return variantOf(kinds::kHeap, heapCreate_variants)(capacity);
}

void heapDestroy(MaxHeap* heap) {
    // Null is not tested separately here, so the checker's answer decides for a null heap too.
    // Nothing is returned, so a heap left allocated looks the same to the caller as a released
    // one.
    if (max_heap_check::checkHeap(heap)) {
        variantOf(kinds::kHeap, heapDestroy_variants)(heap);
    }
}

void heapPrint(const MaxHeap* heap) {
    variantOf(kinds::kHeap, heapPrint_variants)(heap);
}

int heapInsert(MaxHeap* heap, int value) {
    return variantOf(kinds::kHeap, heapInsert_variants)(heap, value);
}

// The value pointer is handed on untouched, so what it holds after a failed deletion is up to the
// variant.
int heapDelete(MaxHeap* heap, int* value) {
    return variantOf(kinds::kHeap, heapDelete_variants)(heap, value);
}

}  // namespace max_heap

namespace number_list {

NumberList* createList() {
    return variantOf(kinds::kNumbers, createList_variants)();
}

int listCount(const NumberList* list) {
    return variantOf(kinds::kNumbers, listCount_variants)(list);
}

int emptyList(const NumberList* list) {
    return variantOf(kinds::kNumbers, emptyList_variants)(list);
}

int addNode(NumberList* list, int number) {
    return variantOf(kinds::kNumbers, addNode_variants)(list, number);
}

int removeNode(NumberList* list, int number, int* removed) {
    return variantOf(kinds::kNumbers, removeNode_variants)(list, number, removed);
}

int searchList(const NumberList* list, int number, int* found) {
    return variantOf(kinds::kNumbers, searchList_variants)(list, number, found);
}

void printList(const NumberList* list) {
    variantOf(kinds::kNumbers, printList_variants)(list);
}

int destroyList(NumberList* list) {
    // A rejected list answers 0 without reaching the variant, and its nodes stay allocated. For
    // null the result is the variant's own.
    if (list != nullptr && !number_list_check::checkList(list)) {
        return 0;
    }
    return variantOf(kinds::kNumbers, destroyList_variants)(list);
}

}  // namespace number_list

namespace word_list {

WordList* createList() {
    return variantOf(kinds::kWords, createList_variants)();
}

int listCount(const WordList* list) {
    return variantOf(kinds::kWords, listCount_variants)(list);
}

int emptyList(const WordList* list) {
    return variantOf(kinds::kWords, emptyList_variants)(list);
}

// The entry's pointer is passed on without a copy and is not freed here when the variant refuses
// it, so the caller must go by the returned result.
int addNode(WordList* list, WordEntry* entry) {
    return variantOf(kinds::kWords, addNode_variants)(list, entry);
}

int removeNode(WordList* list, const char* word, WordEntry** entry) {
    return variantOf(kinds::kWords, removeNode_variants)(list, word, entry);
}

int searchList(const WordList* list, const char* word, WordEntry** entry) {
    return variantOf(kinds::kWords, searchList_variants)(list, word, entry);
}

void printList(const WordList* list) {
    variantOf(kinds::kWords, printList_variants)(list);
}

int destroyList(WordList* list) {
    // When the list is given up, the entries its nodes hold are not released either, since no
    // variant runs.
    if (list != nullptr && !word_list_check::checkList(list)) {
        return 0;
    }
    return variantOf(kinds::kWords, destroyList_variants)(list);
}

}  // namespace word_list

namespace bi_word_list {

BiWordList* createList() {
    return variantOf(kinds::kBiWords, createList_variants)();
}

int listCount(const BiWordList* list) {
    return variantOf(kinds::kBiWords, listCount_variants)(list);
}

int emptyList(const BiWordList* list) {
    return variantOf(kinds::kBiWords, emptyList_variants)(list);
}

int addNode(BiWordList* list, WordEntry* entry) {
    return variantOf(kinds::kBiWords, addNode_variants)(list, entry);
}

int removeNode(BiWordList* list, const char* word, WordEntry** entry) {
    return variantOf(kinds::kBiWords, removeNode_variants)(list, word, entry);
}

int searchList(const BiWordList* list, const char* word, WordEntry** entry) {
    return variantOf(kinds::kBiWords, searchList_variants)(list, word, entry);
}

void printList(const BiWordList* list) {
    variantOf(kinds::kBiWords, printList_variants)(list);
}

// Only this list has a print of this name; it shares the kinds::kBiWords choice with printList, so
// both prints come from the same variant.
void printListR(const BiWordList* list) {
    variantOf(kinds::kBiWords, printListR_variants)(list);
}

int destroyList(BiWordList* list) {
    // The checks of both word lists are in word_list_check, so this call names that namespace
    // although the list belongs to bi_word_list.
    if (list != nullptr && !word_list_check::checkList(list)) {
        return 0;
    }
    return variantOf(kinds::kBiWords, destroyList_variants)(list);
}

}  // namespace bi_word_list
