#include "web/frames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/step_report.h"
#include "web/export.h"
#include "web/families.h"

namespace frames {

namespace {

// A list of n nodes walks up to n steps. Past this many frames the later
// steps are dropped (framesLost); one place is kept for the operation's last.
constexpr int kMostFrames = 2048;

struct Frame {
    char caption[kTextSize];  // what the step did
    char verdict[kTextSize];  // what the checker says of the structure at that step
    int holds;                // 1: the checker accepts the structure
    int step;                 // the steps::Step whose report took it, or kGlueStep
    const char* call;         // the module function the glue had called
    drawing::Drawing drawing;
    char* text;       // the module's print at that step, from malloc; null: none kept
    int ownsDrawing;  // 1: drawing and text are this frame's; 0: an earlier frame's
};

struct Recorder {
    kinds::Kind working = kinds::kAvl;  // the structure of the operation being recorded
    const char* calling = nullptr;      // the module function being called
    Frame frames[kMostFrames] = {};     // the first frameCount are used
    int frameCount = 0;
    int checks = 0;      // the checker's runs for these frames: one a drawing
    int framesLost = 0;  // 1: a step could not be recorded (too many, or no memory)
    // The frame whose drawing shows the structure as it is now; -1: none, or
    // it changed since.
    int current = -1;
    // The step kept back until the next report; kGlueStep: none.
    int heldStep = kGlueStep;
    char heldCaption[kTextSize] = "";
    Marks heldMarks = kNoMarks;
    char* svgText = nullptr;  // the last frame's SVG handed out, from malloc
};

Recorder recorder;

int _draw(drawing::Drawing* drawing, const char* caption) {
    return kinds::isList(recorder.working)
               ? lists::draw(recorder.working, drawing, picture::Mode::kPageStep, caption)
               : trees::draw(recorder.working, drawing, picture::Mode::kPageStep, caption);
}

// The module's print at a step. A large tree's steps are drawn only when
// asked for, and each print of it costs the operation time: only the
// state's text view has it then.
char* _stepText(const drawing::Drawing* drawing) {
    if (kinds::isList(recorder.working)) {
        return lists::printed(recorder.working);
    }
    return drawing->tree.nodeCount <= kinds::kMostLabelled ? trees::printed(recorder.working)
                                                           : nullptr;
}

const Frame* _frame(int index) {
    return index >= 0 && index < recorder.frameCount ? &recorder.frames[index] : nullptr;
}

}  // namespace

void begin(kinds::Kind kind, const char* call) {
    drop();  // while the page replays, the frames recorded last stay
    recorder.working = kind;
    recorder.calling = call;
}

void calling(const char* call) {
    recorder.calling = call;
}

kinds::Kind working() {
    return recorder.working;
}

int recordingOn = 1;  // 0 while the page replays a history: no frames then

void take(int step, const char* caption, const Marks& marks, int unchanged) {
    if (!recordingOn) {
        return;
    }
    if (!unchanged) {
        recorder.current = -1;
    }
    if (step == kGlueStep ? recorder.frameCount >= kMostFrames : full()) {
        lose();
        return;
    }
    Frame* frame = &recorder.frames[recorder.frameCount];
    std::snprintf(frame->caption, kTextSize, "%s", caption);
    if (recorder.current >= 0) {
        // The structure is as that frame drew it, so the checker's verdict
        // on it stands too.
        const Frame* shown = &recorder.frames[recorder.current];
        frame->drawing = shown->drawing;
        frame->drawing.list.caption = frame->caption;
        frame->drawing.tree.caption = frame->caption;
        frame->text = shown->text;
        frame->ownsDrawing = 0;
        std::memcpy(frame->verdict, shown->verdict, kTextSize);
        frame->holds = shown->holds;
    } else if (_draw(&frame->drawing, frame->caption)) {
        frame->text = _stepText(&frame->drawing);
        frame->ownsDrawing = 1;
        recorder.current = recorder.frameCount;
        frame->holds = kinds::isList(recorder.working)
                           ? lists::verdict(recorder.working, frame->verdict)
                           : trees::verdict(recorder.working, frame->verdict);
        ++recorder.checks;
    } else {
        recorder.framesLost = 1;
        return;
    }
    frame->step = step;
    frame->call = recorder.calling;
    if (kinds::isList(recorder.working)) {
        lists::mark(&frame->drawing, marks);
    } else {
        trees::mark(&frame->drawing, marks);
    }
    ++recorder.frameCount;
}

int full() {
    return recorder.frameCount >= kMostFrames - 1;
}

void lose() {
    recorder.framesLost = 1;
}

void holdBack(int step, const char* caption, const Marks& marks) {
    recorder.heldStep = step;
    std::snprintf(recorder.heldCaption, kTextSize, "%s", caption);
    recorder.heldMarks = marks;
}

void takeHeld() {
    if (recorder.heldStep != kGlueStep) {
        take(recorder.heldStep, recorder.heldCaption, recorder.heldMarks);
        recorder.heldStep = kGlueStep;
    }
}

void drop() {
    if (recordingOn) {
        dropAll();
    }
}

void dropAll() {
    for (int index = 0; index < recorder.frameCount; ++index) {
        Frame* frame = &recorder.frames[index];
        if (frame->ownsDrawing) {
            drawing::release(&frame->drawing);
            std::free(frame->text);
        }
    }
    recorder.frameCount = 0;
    recorder.checks = 0;
    recorder.framesLost = 0;
    recorder.current = -1;
    recorder.heldStep = kGlueStep;
}

}  // namespace frames

using frames::recorder;

// The modules' reports reach the glue while the page records, as it does
// from the start, and while the growth view measures (growth.cpp).
int steps::viewer::watching = 1;

// 0: operations record no frames and drop none, nor count their cost, and
// their modules' reports reach nothing (the page replaying a history, of
// which it records one operation); 1: they record their own.
WEB_EXPORT void web_record(int on) {
    frames::recordingOn = on;
    steps::viewer::watching = on;
}

WEB_EXPORT int web_frame_count() {
    return recorder.frameCount;
}

// How many times the checker ran for the last operation's frames: once a
// drawing, the frames that share one sharing its verdict.
WEB_EXPORT int web_frame_checks() {
    return recorder.checks;
}

WEB_EXPORT int web_frames_lost() {
    return recorder.framesLost;
}

WEB_EXPORT const char* web_frame_caption(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame == nullptr ? "" : frame->caption;
}

WEB_EXPORT const char* web_frame_verdict(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame == nullptr ? "" : frame->verdict;
}

WEB_EXPORT int web_frame_holds(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame != nullptr && frame->holds;
}

// The steps::Step that took the frame, or -1: the glue took it, before or
// after the call that web_frame_call names.
WEB_EXPORT int web_frame_step(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame == nullptr ? frames::kGlueStep : frame->step;
}

// The module function the glue had called when the frame was taken, named as
// in its source ("avl::AVL_Insert"); "" for a frame of the glue's own work.
WEB_EXPORT const char* web_frame_call(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame == nullptr || frame->call == nullptr ? "" : frame->call;
}

// The frame's drawing as SVG, valid until the next call; null when memory
// ran out.
WEB_EXPORT const char* web_frame_svg(int index) {
    const frames::Frame* frame = frames::_frame(index);
    std::free(recorder.svgText);
    recorder.svgText = frame == nullptr ? nullptr : drawing::svg(&frame->drawing, frame->caption);
    return recorder.svgText;
}

// What the module's own print wrote of the structure at the frame's step;
// null when there is none (a large tree's step).
WEB_EXPORT const char* web_frame_text(int index) {
    const frames::Frame* frame = frames::_frame(index);
    return frame == nullptr ? nullptr : frame->text;
}
