/*
 * Holds the worked examples as text scripts and replays them on live structures, one state at a
 * time. A state's steps are a short string such as "+50 -30", which a small parser turns into one
 * action after another, and each apply function carries these out until the string ends or a step
 * is refused. The apply functions add to whatever the structure already holds, so the states of an
 * example must be applied in order, starting from an empty structure. Drawing is left to the
 * caller, between one state and the next.
 */
#include "docs/draw/examples.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"

namespace examples {

// The rotations of the height-balanced tree, one insertion per state; the
// deletions of the binary search tree, the two-children case among them; the
// heap filling and emptying. The two session examples replay the README's
// runs of the tree programs.
const Example kExamples[] = {
    {"avl-rotate-left",
     "Height-balanced tree: 1, 2, 3 inserted; a single rotation to the left",
     Structure::kAvl,
     {{"+1", "insert 1"}, {"+2", "insert 2"}, {"+3", "insert 3: rotate left at 1"}}},
    {"avl-rotate-right",
     "Height-balanced tree: 3, 2, 1 inserted; a single rotation to the right",
     Structure::kAvl,
     {{"+3", "insert 3"}, {"+2", "insert 2"}, {"+1", "insert 1: rotate right at 3"}}},
    {"avl-rotate-right-left",
     "Height-balanced tree: 1, 3, 2 inserted; a double rotation, right then left",
     Structure::kAvl,
     {{"+1", "insert 1"}, {"+3", "insert 3"}, {"+2", "insert 2: rotate right at 3, left at 1"}}},
    {"avl-rotate-left-right",
     "Height-balanced tree: 3, 1, 2 inserted; a double rotation, left then right",
     Structure::kAvl,
     {{"+3", "insert 3"}, {"+1", "insert 1"}, {"+2", "insert 2: rotate left at 1, right at 3"}}},
    {"avl-ascending",
     "Height-balanced tree: 1 to 7 inserted in ascending order give a perfect tree",
     Structure::kAvl,
     {{"+1 +2", "insert 1, 2"},
      {"+3", "insert 3: rotate left at 1"},
      {"+4", "insert 4"},
      {"+5", "insert 5: rotate left at 3"},
      {"+6", "insert 6: rotate left at 2"},
      {"+7", "insert 7: rotate left at 5"}}},
    {"avl-double-at-root",
     "Height-balanced tree: 10, 20, 30, 40, 50, 25 inserted; a double rotation at the root",
     Structure::kAvl,
     {{"+10 +20 +30", "insert 10, 20, 30: rotate left at 10"},
      {"+40", "insert 40"},
      {"+50", "insert 50: rotate left at 30"},
      {"+25", "insert 25: rotate right at 40, left at 20"}}},
    {"avl-duplicates",
     "Height-balanced tree: 2, 1, 1 inserted; an equal number goes right, then rotates up",
     Structure::kAvl,
     {{"+2", "insert 2"}, {"+1", "insert 1"}, {"+1", "insert 1: rotate left at 1, right at 2"}}},
    {"balancetree-session",
     "Height-balanced tree: the 20 numbers of the balancetree session",
     Structure::kAvl,
     {{"+55 +50 +8 +43 +34 +40 +27 +31 +5 +43 +6 +17 +58 +20 +20 +48 +34 +57 +3 +31",
       "insert 55 50 8 43 34 40 27 31 5 43 6 17 58 20 20 48 34 57 3 31"}}},
    {"bst-delete",
     "Binary search tree: deleting nodes with two children",
     Structure::kBst,
     {{"+50 +30 +70 +60", "insert 50, 30, 70, 60"},
      {"-50", "delete 50: 60 moves up from below 70"},
      {"-60", "delete 60: 70, its right child, moves up"}}},
    {"prunetree-session",
     "Binary search tree: the prunetree session, 19 numbers, then the root deleted",
     Structure::kBst,
     {{"+27 +59 +60 +68 +41 +2 +35 +79 +9 +50 +16 +59 +81 +18 +6 +68 +19 +36 +53",
       "insert 27 59 60 68 41 2 35 79 9 50 16 59 81 18 6 68 19 36 53"},
      {"-27", "delete 27: 35, the least number right of it, moves up"}}},
    {"heap-fill-empty",
     "Array max-heap: 31, 4, 58, 4 inserted, then the greatest taken out four times",
     Structure::kHeap,
     {{"+31", "insert 31"},
      {"+4", "insert 4"},
      {"+58", "insert 58: it moves up"},
      {"+4", "insert 4"},
      {"-", "take out 58"},
      {"-", "take out 31"},
      {"-", "take out 4"},
      {"-", "take out 4: empty"}}},
    {"heap-equal-children",
     "Array max-heap: between two equal children the right one moves up",
     Structure::kHeap,
     {{"+10 +8 +8 +1", "insert 10, 8, 8, 1"}, {"-", "take out 10: the right 8 moves up"}}},
};

// Taken from the array's own size, so an example added to the table is counted without a second
// edit; the table above gives 12.
const int kExampleCount = static_cast<int>(sizeof kExamples / sizeof kExamples[0]);

namespace {

// Written in a script as "+N", "-N" and a lone "-", in this order. No structure here accepts all
// three: each apply function refuses the ones its structure lacks.
enum class Action { kInsert, kDelete, kTakeOut };

struct Step {
    Action action;  // what is done
    int number;     // the number inserted or deleted; 0 for kTakeOut
};

// Reads the next step from *cursor and moves past it. 1: a step was read;
// 0: no step is left; -1: the text there is no step.
int _nextStep(const char** cursor, Step* step) {
    // Works on a copy, so that *cursor stays where it was when the text turns out to be no step.
    const char* at = *cursor;
    while (*at == ' ') {
        ++at;
    }
    if (*at == '\0') {
        *cursor = at;
        return 0;
    }
    const char sign = *at++;
    // Must come before the number is parsed: strtol skips leading spaces, so in "- 5" it would
    // pass the gap and turn a take-out into the deletion of 5.
    if (sign == '-' && (*at == ' ' || *at == '\0')) {
        step->action = Action::kTakeOut;
        step->number = 0;
        *cursor = at;
        return 1;
    }
    if (sign != '+' && sign != '-') {
        return -1;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise make a
    // good number look bad.
    errno = 0;
    const long number = std::strtol(at, &end, 10);
    // Refuses a sign with no digits, a number with other text stuck to it such as "+12x", and a
    // number too large for long or for int. The int limits matter where long is the wider type.
    if (end == at || (*end != ' ' && *end != '\0') || errno != 0 || number < INT_MIN ||
        number > INT_MAX) {
        return -1;
    }
    step->action = sign == '+' ? Action::kInsert : Action::kDelete;
    // The cast loses nothing after the range check. The cursor then rests on the space or
    // terminator behind the number: for "+10 +20", the first call yields 10 and the second starts
    // at the space before "+20".
    step->number = static_cast<int>(number);
    *cursor = end;
    return 1;
}

}  // namespace

int stateCount(const Example* example) {
    int count = 0;
    // States that an example does not list are zero-filled, so a null steps pointer marks the end.
    // The bound is tested first because an example that fills the whole array has no such mark.
    while (count < kMostStates && example->states[count].steps != nullptr) {
        ++count;
    }
    return count;
}

int applyAvl(avl::AvlTree* tree, const char* steps) {
    Step step{};
    // Advances only this function's own copy of the pointer, so the example's script stays intact.
    // A bad step (-1) also enters the loop, to be refused there.
    for (int read = _nextStep(&steps, &step); read != 0; read = _nextStep(&steps, &step)) {
        // The order matters: the step holds a fresh action only when read is 1, so that is tested
        // before the action, and the tree is touched last. Steps done before a refusal stay in the
        // tree.
        if (read < 0 || step.action != Action::kInsert || !avl::AVL_Insert(tree, step.number)) {
            return 0;  // the tree has no deletion
        }
    }
    return 1;
}

int applyBst(bst::BstTree* tree, const char* steps) {
    Step step{};
    for (int read = _nextStep(&steps, &step); read != 0; read = _nextStep(&steps, &step)) {
        if (read < 0 || step.action == Action::kTakeOut) {
            return 0;
        }
        // A deletion that reports failure ends the replay just as a failed insertion does, so a
        // script cannot pass over it unnoticed.
        const int done = step.action == Action::kInsert ? bst::BST_Insert(tree, step.number)
                                                        : bst::BST_Delete(tree, step.number);
        if (!done) {
            return 0;
        }
    }
    return 1;
}

int applyHeap(max_heap::MaxHeap* heap, const char* steps) {
    Step step{};
    for (int read = _nextStep(&steps, &step); read != 0; read = _nextStep(&steps, &step)) {
        if (read < 0 || step.action == Action::kDelete) {
            return 0;  // the heap only ever gives up its greatest value
        }
        // Only gives heapDelete somewhere to put its result; the value is not compared with the
        // caption.
        int value = 0;
        const int done = step.action == Action::kInsert ? max_heap::heapInsert(heap, step.number)
                                                        : max_heap::heapDelete(heap, &value);
        if (!done) {
            return 0;
        }
    }
    return 1;
}

}  // namespace examples
