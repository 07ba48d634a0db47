// The worked examples of the pictures in docs/, for the page's index: the
// same table the pictures are drawn from (docs/draw/examples.h), so a link
// to an example replays exactly what its picture shows.

#include <cstdio>

#include "docs/draw/examples.h"
#include "web/export.h"
#include "web/kinds.h"

namespace {

constexpr int kStepsSize = 1024;  // every step of the longest example, with room to spare

const examples::Example* _example(int index) {
    return index >= 0 && index < examples::kExampleCount ? &examples::kExamples[index] : nullptr;
}

}  // namespace

// Indexes run from 0 to web_example_count() - 1; out of range, the texts are
// empty and the kind is -1.

WEB_EXPORT int web_example_count() {
    return examples::kExampleCount;
}

// The picture's file name in docs/, without ".svg".
WEB_EXPORT const char* web_example_name(int index) {
    const examples::Example* example = _example(index);
    return example == nullptr ? "" : example->name;
}

WEB_EXPORT const char* web_example_title(int index) {
    const examples::Example* example = _example(index);
    return example == nullptr ? "" : example->title;
}

// The structure, numbered as web/kinds.h does.
WEB_EXPORT int web_example_kind(int index) {
    const examples::Example* example = _example(index);
    if (example == nullptr) {
        return -1;
    }
    switch (example->structure) {
        case examples::Structure::kAvl:
            return kinds::kAvl;
        case examples::Structure::kBst:
            return kinds::kBst;
        case examples::Structure::kHeap:
            return kinds::kHeap;
    }
    return -1;
}

// Every step of the example from the empty structure, its states' steps one
// after another, separated by blanks ("+1 +2 +3"). Empty when they do not
// fit, which no example of the table comes near.
WEB_EXPORT const char* web_example_steps(int index) {
    static char steps[kStepsSize];
    steps[0] = '\0';
    const examples::Example* example = _example(index);
    if (example == nullptr) {
        return steps;
    }
    int used = 0;
    for (int state = 0; state < examples::stateCount(example); ++state) {
        const int written =
            std::snprintf(steps + used, static_cast<std::size_t>(kStepsSize - used), "%s%s",
                          used == 0 ? "" : " ", example->states[state].steps);
        if (written < 0 || written >= kStepsSize - used) {
            steps[0] = '\0';
            return steps;
        }
        used += written;
    }
    return steps;
}
