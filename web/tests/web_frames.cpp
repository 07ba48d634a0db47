// web_frames < sequences.txt: replays each sequence of operations on the
// native modules, built with their step reports, and prints one JSON line
// for every report the operation makes, of the structure as it is at that
// moment: its shape (as web_shapes writes it), an AVL tree's stored heights
// in order, its node count, whether its checker holds, the step (a
// steps::Step number) and the nodes the step names (and for a balance read,
// the balance); and one line with step -1 after each operation, the
// structure as the operation left it. A descent's step also has the number
// sought and its path: the numbers of the nodes the operation's descents
// compared before it, from the root down. After a tree's sequence each
// number its steps name is looked up, in the order they first name it, each
// look-up an operation of its own. The page's frames are compared with
// these.
//
// Two orderings of common/step_report.h decide the moment recorded: a
// rotation's report comes as it begins, the turned subtree linked only
// after it returns, so its line is taken at the next report or at the
// operation's end, as the tree is whole again then; and the reports of a
// structure being made or released are not frames of any operation.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "avl/avl.h"
#include "avl/tests/avl_check.h"
#include "bst/bst.h"
#include "bst/tests/bst_check.h"
#include "common/step_report.h"
#include "heap/max_heap.h"
#include "heap/tests/max_heap_check.h"
#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "web/tests/replay.h"
#include "web/tests/shape_notation.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/word_list.h"

namespace {

struct Recorder {
    const replay::Structures* made;  // null: no operation is being recorded
    std::string kind;
    std::string name;
    int operation;  // the operation's place in its sequence, from 0
    int heldStep;   // a rotation whose line waits for the next report; -1: none
    std::string heldMarks;
    std::string path;  // the numbers the operation's descents compared so far, comma-separated
};

Recorder recorder = {nullptr, "", "", 0, -1, "", ""};

template <typename TreeNode>
int nodesBelow(const TreeNode* node) {
    return node == nullptr ? 0 : 1 + nodesBelow(node->leftChild) + nodesBelow(node->rightChild);
}

template <typename Node>
int nodesAlong(const Node* first) {
    int count = 0;
    for (const Node* node = first; node != nullptr; node = node->forward) {
        ++count;
    }
    return count;
}

// The node count a drawing of the structure shows: the nodes reachable from
// its root or front, or the heap's used slots.
int nodeCount(const replay::Structures* made, const std::string& kind) {
    if (kind == "avl") {
        return nodesBelow(made->avlTree->root);
    }
    if (kind == "bst") {
        return nodesBelow(made->bstTree->root);
    }
    if (kind == "heap") {
        return made->heap->lastIndex + 1;
    }
    if (kind == "numbers") {
        return nodesAlong(made->numbers->front);
    }
    return kind == "words" ? nodesAlong(made->words->front) : nodesAlong(made->biWords->front);
}

bool holds(const replay::Structures* made, const std::string& kind) {
    if (kind == "avl") {
        return avl_check::checkTree(made->avlTree) != 0;
    }
    if (kind == "bst") {
        return bst_check::checkTree(made->bstTree) != 0;
    }
    if (kind == "heap") {
        return max_heap_check::checkHeap(made->heap) != 0;
    }
    if (kind == "numbers") {
        return number_list_check::checkList(made->numbers) != 0;
    }
    return kind == "words" ? word_list_check::checkList(made->words) != 0
                           : word_list_check::checkList(made->biWords) != 0;
}

// `extra` is the step's own fields, each led by a comma; "" for none.
// The heights an AVL tree's nodes hold, in order, as its drawing labels them.
void appendHeights(std::string* out, const avl::AvlNode* node) {
    if (node == nullptr) {
        return;
    }
    appendHeights(out, node->leftChild);
    out->append(out->back() == '[' ? "" : ",");
    out->append(std::to_string(node->subtreeHeight));
    appendHeights(out, node->rightChild);
}

void writeLine(int step, const std::string& marks, const std::string& extra = "") {
    std::string shape;
    shape_notation::appendShape(&shape, recorder.made, recorder.kind);
    if (recorder.kind == "avl") {
        shape += ",\"heights\":[";
        appendHeights(&shape, recorder.made->avlTree->root);
        shape += "]";
    }
    std::printf(
        "{\"name\":\"%s\",\"operation\":%d,\"step\":%d%s,\"count\":%d,\"holds\":%s,\"marks\":[%s],"
        "\"shape\":%s}\n",
        recorder.name.c_str(), recorder.operation, step, extra.c_str(),
        nodeCount(recorder.made, recorder.kind),
        holds(recorder.made, recorder.kind) ? "true" : "false", marks.c_str(), shape.c_str());
}

void writeHeld() {
    if (recorder.heldStep >= 0) {
        writeLine(recorder.heldStep, recorder.heldMarks);
        recorder.heldStep = -1;
    }
}

// A report of an operation's step: its line now, or for a rotation at the
// next report.
void frame(steps::Step step, const std::string& marks, const std::string& extra = "") {
    // The steps of a structure made or released are a program's viewer's
    // alone; the AVL tree's deletion steps follow them in the numbering.
    if (recorder.made == nullptr || (step >= steps::kAvlCreated && step < steps::kAvlRightEven)) {
        return;
    }
    writeHeld();
    if (step == steps::kAvlRotateLeft || step == steps::kAvlRotateRight) {
        recorder.heldStep = step;
        recorder.heldMarks = marks;
        return;
    }
    writeLine(step, marks, extra);
}

// A tree's node, marked by its number: a step of the search tree's names
// one of its nodes, any other step one of the AVL tree's.
std::string treeMark(steps::Step step, const void* node) {
    switch (step) {
        case steps::kBstSuccessorFound:
        case steps::kBstSuccessorMoved:
        case steps::kBstWentLeft:
        case steps::kBstWentRight:
        case steps::kBstFound:
        case steps::kBstSuccessorWalked:
            return std::to_string(static_cast<const bst::BstNode*>(node)->number);
        default:
            return std::to_string(static_cast<const avl::AvlNode*>(node)->number);
    }
}

bool isDescent(steps::Step step) {
    return step >= steps::kBstWentLeft && step <= steps::kAvlSuccessorWalked;
}

// A descent's step: the node compared, the number sought (the successor's
// search seeks none) and the path above it; the node then joins the path.
void descentFrame(steps::Step step, const void* where, int value) {
    const std::string number = treeMark(step, where);
    const bool seeks = step != steps::kBstSuccessorWalked && step != steps::kAvlSuccessorWalked;
    frame(step, number,
          (seeks ? ",\"sought\":" + std::to_string(value) : std::string()) + ",\"path\":[" +
              recorder.path + "]");
    recorder.path += (recorder.path.empty() ? "" : ",") + number;
}

// A heap's slot, marked while it holds a value: the last one taken out
// leaves slot 0 empty.
std::string slotMark(std::ptrdiff_t slot) {
    if (recorder.made == nullptr || slot > recorder.made->heap->lastIndex) {
        return "";
    }
    return "\"slot " + std::to_string(slot) + "\"";
}

// A list's node, marked by its place from the front ("end" past the last).
template <typename Node>
std::string listPlace(const Node* first, const void* sought) {
    int place = 0;
    for (const Node* node = first; node != nullptr && node != sought; node = node->forward) {
        ++place;
    }
    return sought == nullptr ? "end" : std::to_string(place);
}

std::string listPlaceOf(const void* node) {
    const replay::Structures* made = recorder.made;
    if (recorder.kind == "numbers") {
        return listPlace(made->numbers->front, node);
    }
    return recorder.kind == "words" ? listPlace(made->words->front, node)
                                    : listPlace(made->biWords->front, node);
}

// Ends the operation being recorded: its held line, then its last.
void endOperation() {
    writeHeld();
    writeLine(-1, "");
    recorder.made = nullptr;
    recorder.path.clear();
    ++recorder.operation;
}

// Looks up in the tree of `kind` each number that `steps` names, in the
// order they first name it, each look-up an operation.
void lookUpEach(replay::Structures* made, const std::string& kind, const std::string& steps) {
    std::string named = ",";
    std::size_t at = 0;
    while (at < steps.size()) {
        std::size_t end = steps.find(',', at);
        end = end == std::string::npos ? steps.size() : end;
        const std::string number = steps.substr(at + 1, end - at - 1);
        at = end + 1;
        if (named.find("," + number + ",") != std::string::npos) {
            continue;
        }
        named += number + ",";
        const int sought = static_cast<int>(std::strtol(number.c_str(), nullptr, 10));
        recorder.made = made;
        if (kind == "avl") {
            avl::AVL_Retrieve(made->avlTree, sought);
        } else {
            bst::BST_Retrieve(made->bstTree, sought);
        }
        endOperation();
    }
}

// Replays one sequence, writing its lines; false when a step is malformed.
bool replaySequence(const replay::Sequence& sequence) {
    replay::Structures made{};
    bool wellFormed = replay::makeAll(&made);
    recorder.kind = sequence.kind;
    recorder.name = sequence.name;
    recorder.operation = 0;
    const std::string& steps = sequence.steps;
    std::size_t at = 0;
    while (wellFormed && at < steps.size()) {
        std::size_t end = steps.find(',', at);
        if (end == std::string::npos) {
            end = steps.size();
        }
        recorder.made = &made;
        wellFormed = replay::apply(&made, sequence.kind, steps.substr(at, end - at));
        endOperation();
        at = end + 1;
    }
    if (wellFormed && (sequence.kind == "avl" || sequence.kind == "bst")) {
        lookUpEach(&made, sequence.kind, steps);
    }
    replay::releaseAll(&made);
    return wellFormed;
}

}  // namespace

// The modules report here, every one watched, as they report to the page's
// glue while it records.
namespace steps::viewer {

int watching = 1;

void report(Step step, const void* where, int value) {
    if (step == kHeapPlaced) {
        frame(step, slotMark(value));
    } else if (step == kAvlBalanceRead) {
        frame(step, treeMark(step, where), ",\"balance\":" + std::to_string(value));
    } else if (step == kHeapLastToTop) {
        frame(step, slotMark(0));
    } else if (isDescent(step)) {
        descentFrame(step, where, value);
    } else if (step < kAvlCreated || step >= kAvlRightEven) {
        // Not a structure made or released, whose `where` is no node.
        frame(step, treeMark(step, where));
    }
}

// A climb: an insertion's names the new leaf, a deletion's the node it
// climbs to, the node taken out being out of the tree.
void report(Step step, const void* where, const void* inserted) {
    frame(step, treeMark(step, step == kAvlRemovalClimbed ? where : inserted));
}

void reportSwap(Step step, const void* /*heap*/, std::ptrdiff_t parent, std::ptrdiff_t child) {
    frame(step, slotMark(parent) + "," + slotMark(child));
}

void reportList(Step step, const void* /*list*/, const void* predecessor, const void* locus) {
    if (recorder.made == nullptr) {
        return;
    }
    // An unlinked node is out of the list: only its predecessor has a place.
    // A count raised is about its node alone.
    std::string marks;
    if (predecessor != nullptr && step != kListCounted) {
        marks = "\"predecessor " + listPlaceOf(predecessor) + "\"";
    }
    if (step != kListUnlinked) {
        marks += (marks.empty() ? "\"locus " : ",\"locus ") + listPlaceOf(locus) + "\"";
    }
    frame(step, marks);
}

}  // namespace steps::viewer

int main() {
    replay::Sequence sequence;
    int read = 0;
    while ((read = replay::nextSequence(stdin, "web_frames", &sequence)) == 1) {
        if (!replaySequence(sequence)) {
            std::fprintf(stderr, "web_frames: a step of %s is not one its structure takes\n",
                         sequence.name.c_str());
            return 1;
        }
    }
    return read == 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
