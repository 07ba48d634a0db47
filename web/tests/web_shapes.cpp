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

// Replays `steps` ("+3,-,--5") on a fresh structure of `kind`; the JSON
// array of shapes after each step, or "" when a step is malformed.
std::string replay(const std::string& kind, const std::string& steps) {
    avl::AvlTree* avlTree = avl::AVL_Create();
    bst::BstTree* bstTree = bst::BST_Create();
    max_heap::MaxHeap* heap = max_heap::heapCreate(kHeapSlots);
    std::string shapes = "[";
    bool wellFormed = avlTree != nullptr && bstTree != nullptr && heap != nullptr;
    std::size_t at = 0;
    while (wellFormed && at < steps.size()) {
        std::size_t end = steps.find(',', at);
        if (end == std::string::npos) {
            end = steps.size();
        }
        const std::string step = steps.substr(at, end - at);
        at = end + 1;
        const bool take = step == "-";
        const long value = take ? 0 : std::strtol(step.c_str() + 1, nullptr, 10);
        const int number = static_cast<int>(value);
        if (kind == "avl" && step[0] == '+') {
            avl::AVL_Insert(avlTree, number);
        } else if (kind == "bst" && step[0] == '+') {
            bst::BST_Insert(bstTree, number);
        } else if (kind == "bst" && step[0] == '-' && !take) {
            bst::BST_Delete(bstTree, number);
        } else if (kind == "heap" && step[0] == '+') {
            max_heap::heapInsert(heap, number);
        } else if (kind == "heap" && take) {
            int taken = 0;
            max_heap::heapDelete(heap, &taken);
        } else {
            wellFormed = false;
        }
        if (shapes.size() > 1) {
            shapes.push_back(',');
        }
        if (kind == "heap") {
            shapes.append(heapShape(heap));
            continue;
        }
        shapes.push_back('"');
        if (kind == "avl") {
            writeTree(&shapes, avlTree->root);
        } else {
            writeTree(&shapes, bstTree->root);
        }
        shapes.push_back('"');
    }
    avl::AVL_Destroy(avlTree);
    bst::BST_Destroy(bstTree);
    if (heap != nullptr) {
        max_heap::heapDestroy(heap);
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
