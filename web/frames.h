#pragma once
// The frames of the page's last operation: at each step a module reports,
// and before and after the module's call, a drawing of the structure as it
// is then, with its caption, the verdict of the structure's own invariant
// check, the step that took it and the module function called, by which the
// page finds the code that made it, and the module's own print of the
// structure for a text view. Both families of structures record through
// here: the trees and the heap (tree_steps.cpp), the lists (list_steps.cpp).

#include "web/drawing.h"
#include "web/kinds.h"

namespace frames {

constexpr int kTextSize = 200;  // a caption or a verdict
constexpr int kGlueStep = -1;   // the step of a frame the glue takes itself, not a report

// What a frame marks: nodes by their address, or the heap's slots.
struct Marks {
    const void* node;         // the node the step is about (a list's locus); null: none
    const void* predecessor;  // a list's node before it; null: none
    int endMarked;            // a list: 1 marks its end as the locus when `node` is null
    int slot;                 // the heap's slots marked; -1: none
    int otherSlot;
    int pathMarked;  // a tree: 1 marks the path from the root down to `node` too
};

constexpr Marks kNoMarks = {nullptr, nullptr, 0, -1, -1, 0};

// Starts recording an operation on `kind` that calls the module function
// `call` (as its source names it, "avl::AVL_Insert"), dropping the frames of
// the one before, unless the page is replaying a history (see drop).
void begin(kinds::Kind kind, const char* call);

// The module function called from now on.
void calling(const char* call);

// The structure of the operation being recorded.
kinds::Kind working();

// 1: frames are taken; 0: the page is replaying a history, and the
// modules' reports do not reach the glue (common/step_report.h). Each of
// the glue's operations reads it to choose its path, so it is read in
// place, not called.
extern int recordingOn;
inline int recording() {
    return recordingOn;
}

// Takes a frame of the structure now; `step` is the report that took it, or
// kGlueStep. The last place is kept for the glue's own frame, which closes
// the operation. `unchanged` says the structure has not changed since the
// frame before (a search walking on), whose drawing and print the frame
// then shares, each frame keeping its own marks.
void take(int step, const char* caption, const Marks& marks, int unchanged = 0);

// 1 when the operation's frames are full, a step's frame taken now being
// lost (only the glue's own, which closes the operation, still has a place):
// a long walk's reports then write no caption for take() to drop.
int full();

// Notes a step not recorded, the frames being full (full()).
void lose();

// Keeps a step back whose drawing is only right at the next report (a
// rotated subtree not yet linked to its parent): takeHeld takes it then.
void holdBack(int step, const char* caption, const Marks& marks);
void takeHeld();

// Drops the operation's frames: its call failed and changed nothing. While
// the page replays a history nothing is recorded and nothing dropped: the
// frames of the one operation it records stay through the operations after.
void drop();

// Drops every frame, recorded or not: the structure they drew was emptied.
void dropAll();

}  // namespace frames
