// The worked examples of the pictures in docs/, for the page's index: the
// same table the pictures are drawn from (docs/draw/examples.h), so a link
// to an example replays exactly what its picture shows.

#include <cstdio>

#include "docs/draw/examples.h"
#include "web/export.h"
#include "web/kinds.h"

namespace {

constexpr int kTextSize = 2048;  // the longest example's lines, with room to spare

kinds::Kind _kind(examples::Structure structure) {
    switch (structure) {
        case examples::Structure::kAvl:
            return kinds::kAvl;
        case examples::Structure::kBst:
            return kinds::kBst;
        default:
            return kinds::kHeap;
    }
}

}  // namespace

WEB_EXPORT int web_example_count() {
    return examples::kExampleCount;
}

// Example `index`, from 0 to web_example_count() - 1, in four lines: its
// picture's file name in docs/ without ".svg", its title, its structure
// numbered as web/kinds.h does, and every step from the empty structure, its
// states' steps one after another, separated by blanks ("+1 +2 +3"). Empty
// out of range, or when it does not fit, which no example of the table
// comes near.
WEB_EXPORT const char* web_example(int index) {
    static char text[kTextSize];
    text[0] = '\0';
    if (index < 0 || index >= examples::kExampleCount) {
        return text;
    }
    const examples::Example* example = &examples::kExamples[index];
    int used = std::snprintf(text, kTextSize, "%s\n%s\n%d\n", example->name, example->title,
                             _kind(example->structure));
    for (int state = 0; state < examples::stateCount(example) && used >= 0 && used < kTextSize;
         ++state) {
        const int written =
            std::snprintf(text + used, static_cast<std::size_t>(kTextSize - used), "%s%s",
                          state == 0 ? "" : " ", example->states[state].steps);
        used = written < 0 ? -1 : used + written;
    }
    if (used < 0 || used >= kTextSize) {
        text[0] = '\0';
    }
    return text;
}
