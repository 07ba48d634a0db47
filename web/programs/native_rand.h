#pragma once
// The pseudo-random generator of the native C library (glibc's rand, an
// additive feedback generator over 31 words), so that a program built for
// the page draws, for a seed, the numbers its native build draws. The state
// is a plain record; seed it before the first draw.

#include <cstdint>

namespace native_rand {

inline constexpr int kDegree = 31;     // words of state
inline constexpr int kSeparation = 3;  // how far the front index runs ahead of the rear one

struct Generator {
    std::int32_t state[kDegree];  // the last kDegree sums, a ring
    int front;                    // the word that takes the next sum
    int rear;                     // the word added to it
};

// Seeds the generator as srand(seed) does; a seed of 0 is taken as 1.
// Cannot fail.
void seed(Generator* generator, unsigned int seed);

// The next draw, from 0 to 2^31 - 1, as rand() gives it. Cannot fail.
int next(Generator* generator);

}  // namespace native_rand
