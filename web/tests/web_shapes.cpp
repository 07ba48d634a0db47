// web_shapes < sequences.txt: replays each sequence of operations on the
// native modules and prints, one JSON line per sequence, the shape after
// every step: a tree as "(left number right)" with "." for an empty subtree,
// a heap as its used slots in order, the number list as its numbers from the
// front, a word list as [word, count] pairs from the front, and the two-way
// list as those pairs along its forward links from `front` ("next") and
// along its backward links from `rear` ("back"). Words are written as the
// page's links write them, every byte but a letter, a digit and
// -._~!$()*+;=:@/? as %XX. The page's tests expect the page to draw these
// same shapes; a step the module refuses (no such number, a number already
// there, a full or empty heap) leaves the shape as it was, as on the page.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace {

constexpr int kHeapSlots = 20;  // as the page and the heap program have it

template <typename TreeNode>
void writeTree(std::string* out, const TreeNode* node) {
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

std::string heapShape(const max_heap::MaxHeap* heap) {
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

// The word of a step, its %XX escapes read; false when an escape is broken.
bool decodeWord(const std::string& text, std::string* word) {
    word->clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            word->push_back(text[at]);
            continue;
        }
        if (at + 2 >= text.size() || std::isxdigit(static_cast<unsigned char>(text[at + 1])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(text[at + 2])) == 0) {
            return false;
        }
        word->push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
        at += 2;
    }
    return true;
}

void appendWord(std::string* out, const char* word) {
    static const char kKept[] = "-._~!$()*+;=:@/?";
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

void appendEntry(std::string* out, const word_entry::WordEntry* entry) {
    out->push_back('[');
    appendWord(out, entry->word);
    out->push_back(',');
    out->append(std::to_string(entry->occurrences));
    out->push_back(']');
}

template <typename Node>
void appendEntries(std::string* out, const Node* first, Node* Node::*link) {
    out->push_back('[');
    for (const Node* node = first; node != nullptr; node = node->*link) {
        if (node != first) {
            out->push_back(',');
        }
        appendEntry(out, node->entry);
    }
    out->push_back(']');
}

struct Structures {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    max_heap::MaxHeap* heap;
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;
};

// Tallies `word` in a word list, as the page does: a new entry, kept by the
// list when it links it, released when the word was counted.
template <typename List>
void tally(List* list, const std::string& word) {
    word_entry::WordEntry* entry = word_entry::createToken(word.c_str());
    if (entry != nullptr && addNode(list, entry) != 0) {
        word_entry::destroyToken(entry);
    }
}

template <typename List>
void forget(List* list, const std::string& word) {
    word_entry::WordEntry* entry = nullptr;
    if (removeNode(list, word.c_str(), &entry) == 1) {
        word_entry::destroyToken(entry);
    }
}

// Does one step of a list ("+5", "-5", "+word", "-word"). False when the step
// is not one the list takes.
bool applyToList(const Structures* made, const std::string& kind, const std::string& step) {
    if (step.empty() || (step[0] != '+' && step[0] != '-')) {
        return false;
    }
    const bool insert = step[0] == '+';
    if (kind == "numbers") {
        const int number = static_cast<int>(std::strtol(step.c_str() + 1, nullptr, 10));
        int removed = 0;
        if (insert) {
            number_list::addNode(made->numbers, number);
        } else {
            number_list::removeNode(made->numbers, number, &removed);
        }
        return true;
    }
    std::string word;
    if (!decodeWord(step.substr(1), &word)) {
        return false;
    }
    if (kind == "words") {
        insert ? tally(made->words, word) : forget(made->words, word);
    } else {
        insert ? tally(made->biWords, word) : forget(made->biWords, word);
    }
    return true;
}

// Does one step ("+3", "-3", "-") on the structure of `kind`. False when the
// step is not one that structure takes.
bool apply(const Structures* made, const std::string& kind, const std::string& step) {
    const bool take = step == "-";
    const int number =
        take || step.empty() ? 0 : static_cast<int>(std::strtol(step.c_str() + 1, nullptr, 10));
    if (kind == "avl" && step[0] == '+') {
        avl::AVL_Insert(made->avlTree, number);
    } else if (kind == "bst" && step[0] == '+') {
        bst::BST_Insert(made->bstTree, number);
    } else if (kind == "bst" && step[0] == '-' && !take) {
        bst::BST_Delete(made->bstTree, number);
    } else if (kind == "heap" && step[0] == '+') {
        max_heap::heapInsert(made->heap, number);
    } else if (kind == "heap" && take) {
        int taken = 0;
        max_heap::heapDelete(made->heap, &taken);
    } else if (kind == "numbers" || kind == "words" || kind == "biwords") {
        return applyToList(made, kind, step);
    } else {
        return false;
    }
    return true;
}

// Appends the shape of the structure of `kind` as a JSON value.
void appendShape(std::string* out, const Structures* made, const std::string& kind) {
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

// Replays `steps` ("+3,-,--5") on a fresh structure of `kind`; the JSON
// array of shapes after each step, or "" when a step is malformed.
std::string replay(const std::string& kind, const std::string& steps) {
    Structures made{
        avl::AVL_Create(),         bst::BST_Create(),       max_heap::heapCreate(kHeapSlots),
        number_list::createList(), word_list::createList(), bi_word_list::createList()};
    std::string shapes = "[";
    bool wellFormed = made.avlTree != nullptr && made.bstTree != nullptr && made.heap != nullptr &&
                      made.numbers != nullptr && made.words != nullptr && made.biWords != nullptr;
    std::size_t at = 0;
    while (wellFormed && at < steps.size()) {
        std::size_t end = steps.find(',', at);
        if (end == std::string::npos) {
            end = steps.size();
        }
        wellFormed = apply(&made, kind, steps.substr(at, end - at));
        at = end + 1;
        if (shapes.size() > 1) {
            shapes.push_back(',');
        }
        appendShape(&shapes, &made, kind);
    }
    avl::AVL_Destroy(made.avlTree);
    bst::BST_Destroy(made.bstTree);
    if (made.heap != nullptr) {
        max_heap::heapDestroy(made.heap);
    }
    number_list::destroyList(made.numbers);
    word_list::destroyList(made.words);
    bi_word_list::destroyList(made.biWords);
    if (!wellFormed) {
        return "";
    }
    shapes.push_back(']');
    return shapes;
}

}  // namespace

int main() {
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const std::size_t blank = text.find(' ');
        const std::size_t colon = text.find(':');
        if (blank == std::string::npos || colon == std::string::npos || colon < blank) {
            std::fprintf(stderr, "web_shapes: cannot read the line: %s\n", text.c_str());
            return 1;
        }
        const std::string name = text.substr(0, blank);
        const std::string kind = text.substr(blank + 1, colon - blank - 1);
        const std::string steps = text.substr(colon + 1);
        const std::string shapes = replay(kind, steps);
        if (shapes.empty()) {
            std::fprintf(stderr, "web_shapes: a step of %s is not one its structure takes\n",
                         name.c_str());
            return 1;
        }
        std::printf("{\"name\":\"%s\",\"fragment\":\"#%s:%s\",\"shapes\":%s}\n", name.c_str(),
                    kind.c_str(), steps.c_str(), shapes.c_str());
    }
    return 0;
}
