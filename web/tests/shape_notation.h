#pragma once
// The shapes of the native structures in the notation the page's tests read
// (web_shapes, web_frames): a tree as "(left number right)" with "." for an
// empty subtree, a heap as its used slots in order, the number list as its
// numbers from the front, a word list as [word, count] pairs from the front,
// and the two-way list as those pairs along its forward links from `front`
// ("next") and along its backward links from `rear` ("back"). Words are
// written as the page's links write them, every byte but a letter, a digit
// and -._~!$()*+=:@/? as %XX.

#include <cstdio>
#include <cstring>
#include <string>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "web/tests/replay.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace shape_notation {

template <typename TreeNode>
inline void writeTree(std::string* out, const TreeNode* node) {
    if (node == nullptr) {
        *out += '.';
        return;
    }
    out->push_back('(');
    writeTree(out, node->leftChild);
    out->push_back(' ');
    out->append(std::to_string(node->number));
    out->push_back(' ');
    writeTree(out, node->rightChild);
    out->push_back(')');
}

inline std::string heapShape(const max_heap::MaxHeap* heap) {
    std::string out = "[";
    for (int slot = 0; slot <= heap->lastIndex; ++slot) {
        if (slot > 0) {
            out.push_back(',');
        }
        out.append(std::to_string(heap->slots[slot]));
    }
    out.push_back(']');
    return out;
}

inline void appendWord(std::string* out, const char* word) {
    static const char kKept[] = "-._~!$()*+=:@/?";
    char escape[4];
    out->push_back('"');
    for (const char* at = word; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || std::strchr(kKept, byte) != nullptr;
        if (kept) {
            out->push_back(*at);
        } else {
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            out->append(escape);
        }
    }
    out->push_back('"');
}

inline void appendEntry(std::string* out, const word_entry::WordEntry* entry) {
    out->push_back('[');
    appendWord(out, entry->word);
    out->push_back(',');
    out->append(std::to_string(entry->occurrences));
    out->push_back(']');
}

template <typename Node>
inline void appendEntries(std::string* out, const Node* first, Node* Node::*link) {
    out->push_back('[');
    for (const Node* node = first; node != nullptr; node = node->*link) {
        if (node != first) {
            out->push_back(',');
        }
        appendEntry(out, node->entry);
    }
    out->push_back(']');
}

// Appends the shape of the structure of `kind` as a JSON value.
inline void appendShape(std::string* out, const replay::Structures* made, const std::string& kind) {
    if (kind == "heap") {
        out->append(heapShape(made->heap));
        return;
    }
    if (kind == "numbers") {
        out->push_back('[');
        for (const auto* node = made->numbers->front; node != nullptr; node = node->forward) {
            out->append(node == made->numbers->front ? "" : ",");
            out->append(std::to_string(node->number));
        }
        out->push_back(']');
        return;
    }
    if (kind == "words") {
        appendEntries(out, made->words->front, &word_list::WordListNode::forward);
        return;
    }
    if (kind == "biwords") {
        out->append("{\"next\":");
        appendEntries(out, made->biWords->front, &bi_word_list::BiWordListNode::forward);
        out->append(",\"back\":");
        appendEntries(out, made->biWords->rear, &bi_word_list::BiWordListNode::backward);
        out->push_back('}');
        return;
    }
    out->push_back('"');
    if (kind == "avl") {
        writeTree(out, made->avlTree->root);
    } else {
        writeTree(out, made->bstTree->root);
    }
    out->push_back('"');
}

}  // namespace shape_notation
