#include "web/programs/native_rand.h"

namespace native_rand {

void seed(Generator* generator, unsigned int seed) {
    // The first word is the seed; each next one is the last times 16807
    // modulo 2^31 - 1 (the "minimal standard" generator), computed by
    // Schrage's method so that no product overflows 32 bits. The seed is
    // taken as a signed word, as the C library takes it: a seed from 2^31 up
    // starts below zero, and the remainders of its first step are negative.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    generator->state[0] = word;
    for (int i = 1; i < kDegree; ++i) {
        const std::int64_t high = word / 127773;
        const std::int64_t low = word % 127773;
        std::int64_t product = 16807 * low - 2836 * high;
        if (product < 0) {
            product += 2147483647;
        }
        word = static_cast<std::int32_t>(product);
        generator->state[i] = word;
    }
    generator->front = kSeparation;
    generator->rear = 0;
    // The first ten rounds of the ring are drawn and dropped: they still
    // show the linear seeding.
    for (int i = 0; i < kDegree * 10; ++i) {
        next(generator);
    }
}

int next(Generator* generator) {
    // Each word is the sum, modulo 2^32, of the words 31 and 3 places
    // before it; the draw drops the sum's lowest bit.
    const std::uint32_t sum = static_cast<std::uint32_t>(generator->state[generator->front]) +
                              static_cast<std::uint32_t>(generator->state[generator->rear]);
    generator->state[generator->front] = static_cast<std::int32_t>(sum);
    generator->front = (generator->front + 1) % kDegree;
    generator->rear = (generator->rear + 1) % kDegree;
    return static_cast<int>(sum >> 1);
}

}  // namespace native_rand
