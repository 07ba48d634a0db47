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
            std::fprintf(stderr, "web_prints: a step of %s is not one its structure takes\n",
                         name.c_str());
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
