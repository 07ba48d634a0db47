// draw_structures DIR: replays the worked examples on the structures and
// writes each example as DIR/<name>.svg, one panel per state. It is a tool of
// the source tree, not one of the programs: it is built with them and never
// installed.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "avl/avl.h"
#include "bst/bst.h"
#include "docs/draw/examples.h"
#include "docs/draw/picture.h"
#include "heap/max_heap.h"

using examples::Example;
using picture::Panel;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitCannotWrite = 2;
constexpr int kExitFailed = 100;
constexpr int kLongestPath = 4096;  // a picture's path, its folder included

// Replays `example` into `panels`, a picture of each state. 1 on success; 0
// when the structure could not be made or a state could not be reached or
// drawn.
int replay(const Example* example, Panel* panels) {
    const int states = examples::stateCount(example);
    int done = 1;
    switch (example->structure) {
        case examples::Structure::kAvl: {
            avl::AvlTree* tree = avl::AVL_Create();
            done = tree != nullptr;
            for (int state = 0; done && state < states; ++state) {
                done = examples::applyAvl(tree, example->states[state].steps) &&
                       picture::drawAvl(&panels[state], tree, example->states[state].caption);
            }
            avl::AVL_Destroy(tree);
            break;
        }
        case examples::Structure::kBst: {
            bst::BstTree* tree = bst::BST_Create();
            done = tree != nullptr;
            for (int state = 0; done && state < states; ++state) {
                done = examples::applyBst(tree, example->states[state].steps) &&
                       picture::drawBst(&panels[state], tree, example->states[state].caption);
            }
            bst::BST_Destroy(tree);
            break;
        }
        case examples::Structure::kHeap: {
            max_heap::MaxHeap* heap = max_heap::heapCreate(examples::kHeapSlots);
            done = heap != nullptr;
            for (int state = 0; done && state < states; ++state) {
                done = examples::applyHeap(heap, example->states[state].steps) &&
                       picture::drawHeap(&panels[state], heap, example->states[state].caption);
            }
            if (heap != nullptr) {
                max_heap::heapDestroy(heap);
            }
            break;
        }
    }
    return done;
}

// Writes the picture of `example` into `path`. 1 on success; 0 when the file
// could not be written, or the picture drawn for lack of memory, after a
// line on standard error.
int writePicture(const Example* example, const Panel* panels, const char* path) {
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        std::fprintf(stderr, "draw_structures: cannot write %s: %s\n", path, std::strerror(errno));
        return 0;
    }
    picture::Text svg{};
    const int drawn =
        picture::writeSvg(&svg, example->title, panels, examples::stateCount(example));
    const int written = drawn && std::fwrite(svg.bytes, 1, svg.length, out) == svg.length;
    picture::releaseText(&svg);
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "draw_structures: cannot write %s\n", path);
        return 0;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_structures DIR\n");
        return kExitUsage;
    }
    // One example's panels at a time; a few kilobytes, kept off the stack.
    static picture::Node nodes[examples::kMostStates][picture::kMostNodes];
    static Panel panels[examples::kMostStates];
    for (int state = 0; state < examples::kMostStates; ++state) {
        panels[state] =
            picture::emptyPanel(nodes[state], picture::kMostNodes, picture::Mode::kDocs);
    }
    for (int index = 0; index < examples::kExampleCount; ++index) {
        const Example* example = &examples::kExamples[index];
        if (!replay(example, panels)) {
            std::fprintf(stderr, "draw_structures: the example %s could not be replayed\n",
                         example->name);
            return kExitFailed;
        }
        char path[kLongestPath];
        const int length = std::snprintf(path, sizeof path, "%s/%s.svg", argv[1], example->name);
        if (length < 0 || length >= kLongestPath) {
            std::fprintf(stderr, "draw_structures: the folder name is too long: %s\n", argv[1]);
            return kExitCannotWrite;
        }
        if (!writePicture(example, panels, path)) {
            return kExitCannotWrite;
        }
    }
    return kExitOk;
}
