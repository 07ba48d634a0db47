// web_shapes < sequences.txt: replays each sequence of operations on the
// native modules and prints, one JSON line per sequence, the shape after
// every step: a tree as "(left number right)" with "." for an empty subtree,
// a heap as its used slots in order, the number list as its numbers from the
// front, a word list as [word, count] pairs from the front, and the two-way
// list as those pairs along its forward links from `front` ("next") and
// along its backward links from `rear` ("back"). Words are written as the
// page's links write them, every byte but a letter, a digit and
// -._~!$()*+=:@/? as %XX. The page's tests expect the page to draw these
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
#include "web/tests/replay.h"
#include "web/tests/shape_notation.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace {

using shape_notation::appendShape;

// Replays `steps` ("+3,-,--5") on a fresh structure of `kind`; the JSON
// array of shapes after each step, or "" when a step is malformed.
std::string shapesOf(const std::string& kind, const std::string& steps) {
    replay::Structures made{};
    std::string shapes = "[";
    bool wellFormed = replay::makeAll(&made);
    std::size_t at = 0;
    while (wellFormed && at < steps.size()) {
        std::size_t end = steps.find(',', at);
        if (end == std::string::npos) {
            end = steps.size();
        }
        wellFormed = replay::apply(&made, kind, steps.substr(at, end - at));
        at = end + 1;
        if (shapes.size() > 1) {
            shapes.push_back(',');
        }
        appendShape(&shapes, &made, kind);
    }
    replay::releaseAll(&made);
    if (!wellFormed) {
        return "";
    }
    shapes.push_back(']');
    return shapes;
}

}  // namespace

int main() {
    replay::Sequence sequence;
    int read = 0;
    while ((read = replay::nextSequence(stdin, "web_shapes", &sequence)) == 1) {
        const std::string shapes = shapesOf(sequence.kind, sequence.steps);
        if (shapes.empty()) {
            std::fprintf(stderr, "web_shapes: a step of %s is not one its structure takes\n",
                         sequence.name.c_str());
            return 1;
        }
        std::printf("{\"name\":\"%s\",\"fragment\":\"#%s:%s\",\"shapes\":%s}\n",
                    sequence.name.c_str(), sequence.kind.c_str(), sequence.steps.c_str(),
                    shapes.c_str());
    }
    return read == 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
