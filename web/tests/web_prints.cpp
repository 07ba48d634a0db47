// web_prints < sequences.txt: replays each sequence of operations on the
// native modules, as web_shapes does, and writes what the module's own print
// writes of the final state (printTree, heapPrint), under a line naming the
// sequence: "# NAME #KIND:STEPS". No line of a print begins with "#". The
// page's text views are expected to show these same prints.

#include <algorithm>
#include <cstdio>
#include <string>

#include "avl/avl.h"
#include "bst/bst.h"
#include "docs/draw/examples.h"
#include "heap/max_heap.h"

namespace {

// Does each step of `steps` ("+3,-,--5") on `structure`, one at a time; a
// step the module refuses (no such number, a full or empty heap) changes
// nothing, as on the page.
template <typename Structure>
void applyEach(Structure* structure, int (*apply)(Structure*, const char*),
               const std::string& steps) {
    std::size_t from = 0;
    while (from < steps.size()) {
        const std::size_t end = std::min(steps.find(',', from), steps.size());
        apply(structure, steps.substr(from, end - from).c_str());
        from = end + 1;
    }
}

// Replays `steps` on a fresh structure of `kind` and prints it. False when
// the structure is not one this tool knows, or cannot be made.
bool replayAndPrint(const std::string& kind, const std::string& steps) {
    if (kind == "avl") {
        avl::AvlTree* tree = avl::AVL_Create();
        if (tree == nullptr) {
            return false;
        }
        applyEach(tree, examples::applyAvl, steps);
        avl::printTree(tree);
        avl::AVL_Destroy(tree);
        return true;
    }
    if (kind == "bst") {
        bst::BstTree* tree = bst::BST_Create();
        if (tree == nullptr) {
            return false;
        }
        applyEach(tree, examples::applyBst, steps);
        bst::printTree(tree);
        bst::BST_Destroy(tree);
        return true;
    }
    if (kind == "heap") {
        max_heap::MaxHeap* heap = max_heap::heapCreate(examples::kHeapSlots);
        if (heap == nullptr) {
            return false;
        }
        applyEach(heap, examples::applyHeap, steps);
        max_heap::heapPrint(heap);
        max_heap::heapDestroy(heap);
        return true;
    }
    return false;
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
            std::fprintf(stderr, "web_prints: cannot read the line: %s\n", text.c_str());
            return 1;
        }
        const std::string name = text.substr(0, blank);
        const std::string kind = text.substr(blank + 1, colon - blank - 1);
        std::printf("# %s #%s\n", name.c_str(), text.substr(blank + 1).c_str());
        if (!replayAndPrint(kind, text.substr(colon + 1))) {
            std::fprintf(stderr, "web_prints: %s names no structure this tool can make\n",
                         name.c_str());
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
