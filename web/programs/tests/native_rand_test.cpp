// The page's programs draw what the native ones draw: the generator gives,
// seed for seed, the sequence of the C library's own rand.

#include <gtest/gtest.h>

#include <cstdlib>

#include "web/programs/native_rand.h"

namespace {

// Seeds as the programs take them from the clock, and the edges: 0 (taken as
// 1), seeds past 2^31, whose first step of the seeding goes below zero.
const unsigned int kSeeds[] = {0u,          1u,          2u,          1700000000u, 1800000000u,
                               1800000001u, 2147483647u, 2147483648u, 4294967295u};

TEST(NativeRand, DrawsTheCLibrarySequenceForEverySeed) {
    for (unsigned int seed : kSeeds) {
        native_rand::Generator generator;
        native_rand::seed(&generator, seed);
        std::srand(seed);
        // Past 31 draws every word of the ring has been replaced once more.
        for (int draw = 0; draw < 1000; ++draw) {
            ASSERT_EQ(native_rand::next(&generator), std::rand())
                << "seed " << seed << ", draw " << draw;
        }
    }
}

TEST(NativeRand, SeedingAgainStartsTheSequenceAgain) {
    native_rand::Generator generator;
    native_rand::seed(&generator, 1800000000u);
    const int first = native_rand::next(&generator);
    native_rand::next(&generator);
    native_rand::seed(&generator, 1800000000u);
    EXPECT_EQ(native_rand::next(&generator), first);
}

}  // namespace
