// web_shapes < sequences.txt: replays each sequence of operations on the
// native modules and prints, one JSON line per sequence, the shape after
// every step: a tree as "(left number right)" with "." for an empty subtree,
// a heap as its used slots in order. The page's tests expect the page to draw
// these same shapes; a step the module refuses (no such number, a full or
// empty heap) leaves the shape as it was, as on the page.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"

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

struct Structures {
    avl::AvlTree* avlTree;
    bst::BstTree* bstTree;
    max_heap::MaxHeap* heap;
};

// Does one step ("+3", "-3", "-") on the structure of `kind`. False when the
// step is not one that structure takes.
bool apply(const Structures* made, const std::string& kind, const std::string& step) {
    const bool take = step == "-";
    const int number = take ? 0 : static_cast<int>(std::strtol(step.c_str() + 1, nullptr, 10));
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
    Structures made{avl::AVL_Create(), bst::BST_Create(), max_heap::heapCreate(kHeapSlots)};
    std::string shapes = "[";
    bool wellFormed = made.avlTree != nullptr && made.bstTree != nullptr && made.heap != nullptr;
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
