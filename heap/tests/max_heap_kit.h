#pragma once
// What the tests and fuzz targets of the max-heap share: the heap's print as
// text, and what pilesort owes a run: the values it draws for a given clock,
// and its whole output for given values, worked out with a heap of the
// tests' own.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "heap/max_heap.h"
#include "testsupport/capture.h"
#include "testsupport/fixed_clock.h"

namespace max_heap_kit {

// The heap's print as text.

// What heapPrint writes for the heap.
inline std::string printed(const max_heap::MaxHeap* heap) {
    return testsupport::captureStdout("max_heap::heapPrint", [&] { max_heap::heapPrint(heap); });
}

// The values as heapPrint writes them, "%6d" each, without any newline.
inline std::string fields(const std::vector<int>& values) {
    std::string text;
    for (int value : values) {
        char field[16];
        std::snprintf(field, sizeof field, "%6d", value);
        text += field;
    }
    return text;
}

// What heapPrint must write for a heap whose used slots hold `values`: their
// fields, a newline after every 20th, and one at the end.
inline std::string expectedPrint(const std::vector<int>& values) {
    std::string text;
    for (std::size_t index = 0; index < values.size(); ++index) {
        text += fields({values[index]});
        if ((index + 1) % 20 == 0) {
            text += "\n";
        }
    }
    return text + "\n";
}

// pilesort's runs.

// pilesort draws this many values.
inline constexpr int kValues = 19;

// The heap rules written again apart from the module: a value rises while its
// parent is smaller; a value sinks towards its greater child, the right one
// when the two are equal.
inline void referenceInsert(std::vector<int>* slots, int value) {
    slots->push_back(value);
    std::size_t index = slots->size() - 1;
    while (index > 0 && (*slots)[(index - 1) / 2] < (*slots)[index]) {
        std::swap((*slots)[(index - 1) / 2], (*slots)[index]);
        index = (index - 1) / 2;
    }
}

inline int referenceDelete(std::vector<int>* slots) {
    int top = slots->front();
    slots->front() = slots->back();
    slots->pop_back();
    std::size_t index = 0;
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= slots->size()) {
            break;
        }
        if (child + 1 < slots->size() && (*slots)[child + 1] >= (*slots)[child]) {
            ++child;
        }
        if ((*slots)[index] >= (*slots)[child]) {
            break;
        }
        std::swap((*slots)[index], (*slots)[child]);
        index = child;
    }
    return top;
}

// "<label> <value>: " and the array, with fewer than 20 values.
inline std::string line(const char* label, int value, const std::vector<int>& slots) {
    return std::string(label) + " " + std::to_string(value) + ": " + fields(slots) + "\n";
}

// The whole output of a run that drew `values`.
inline std::string expectedOutput(const std::vector<int>& values) {
    std::vector<int> slots;
    std::string text;
    for (int value : values) {
        referenceInsert(&slots, value);
        text += line("Inserting", value, slots);
    }
    while (!slots.empty()) {
        int value = referenceDelete(&slots);
        text += line("Deleting", value, slots);
    }
    return text;
}

// The values a run draws when its clock reads `second`: the generator seeded
// with it, each value the next one modulo 20, times 3, plus 1.
inline std::vector<int> drawnAt(long second) {
    std::srand(static_cast<unsigned>(second));
    std::vector<int> values;
    values.reserve(kValues);
    for (int count = 0; count < kValues; ++count) {
        values.push_back(std::rand() % 20 * 3 + 1);
    }
    return values;
}

// The values a run draws with its clock at testsupport::kClock.
inline std::vector<int> fixedDraw() {
    return drawnAt(testsupport::kClock);
}

// The values named by the "Inserting" lines of a run's output, in order.
inline std::vector<int> drawnValues(const std::string& out) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        std::string text = out.substr(start, end - start);
        int value = 0;
        int used = 0;
        if (std::sscanf(text.c_str(), "Inserting %d: %n", &value, &used) == 1 && used > 0) {
            values.push_back(value);
        }
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return values;
}

}  // namespace max_heap_kit
