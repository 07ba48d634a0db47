#pragma once
// What pilesort owes a run, for tests: the values it draws for a given
// clock, and its whole output for given values, worked out with a heap of
// the tests' own.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace pilesort_model {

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
    std::string text = std::string(label) + " " + std::to_string(value) + ": ";
    for (int slot : slots) {
        char field[16];
        std::snprintf(field, sizeof field, "%6d", slot);
        text += field;
    }
    return text + "\n";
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

// The values a run seeded with `seed` draws.
inline std::vector<int> documentedDraw(std::time_t seed) {
    std::srand(static_cast<unsigned>(seed));
    std::vector<int> values;
    values.reserve(kValues);
    for (int count = 0; count < kValues; ++count) {
        values.push_back(std::rand() % 20 * 3 + 1);
    }
    return values;
}

}  // namespace pilesort_model
