// web_prints < sequences.txt: replays each sequence of operations on the
// native modules, as web_shapes does, and writes what the module's own print
// writes of the final state (printTree, heapPrint, printList), under a line
// naming the sequence: "# NAME #KIND:STEPS". No line of a print begins with
// "# " (a word holds no blank). The page's text views are expected to show
// these same prints.

#include <algorithm>
#include <cstdio>
#include <string>

#include "web/tests/replay.h"

namespace {

// Replays `steps` on a fresh structure of `kind` and prints it. False when
// a step is not one that structure takes, or memory ran out.
bool replayAndPrint(const std::string& kind, const std::string& steps) {
    replay::Structures made{};
    bool done = replay::makeAll(&made);
    std::size_t from = 0;
    while (done && from < steps.size()) {
        const std::size_t end = std::min(steps.find(',', from), steps.size());
        done = replay::apply(&made, kind, steps.substr(from, end - from));
        from = end + 1;
    }
    if (done && kind == "avl") {
        avl::printTree(made.avlTree);
    } else if (done && kind == "bst") {
        bst::printTree(made.bstTree);
    } else if (done && kind == "heap") {
        max_heap::heapPrint(made.heap);
    } else if (done && kind == "numbers") {
        number_list::printList(made.numbers);
    } else if (done && kind == "words") {
        word_list::printList(made.words);
    } else if (done) {
        bi_word_list::printList(made.biWords);
    }
    replay::releaseAll(&made);
    return done;
}

}  // namespace

int main() {
    replay::Sequence sequence;
    int read = 0;
    while ((read = replay::nextSequence(stdin, "web_prints", &sequence)) == 1) {
        std::printf("# %s #%s:%s\n", sequence.name.c_str(), sequence.kind.c_str(),
                    sequence.steps.c_str());
        if (!replayAndPrint(sequence.kind, sequence.steps)) {
            std::fprintf(stderr, "web_prints: a step of %s is not one its structure takes\n",
                         sequence.name.c_str());
            return 1;
        }
    }
    return read == 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
