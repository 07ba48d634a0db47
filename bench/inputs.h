#pragma once
// The inputs that every benchmark and its standard-library twin share. Each
// is made once from a fixed seed and kept for the life of the binary, so
// both sides of a pair see the same bytes in the same order, run after run.
//
// A benchmark that replayed one input in every pass would teach the
// processor's branch predictor the sequence, and a small structure would
// then run faster than it ever does for a user. So each size comes as many
// sets, laid end to end in one block, and pass i of the timed loop takes set
// i modulo their count: one cycle through them holds about a million
// elements, far more than a predictor can learn.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bench_inputs {

// Sets of `size` elements each, one after another in `elements`.
template <class T>
struct InputSets {
    std::size_t size;         // elements in each set
    std::size_t count;        // sets, at least one
    std::vector<T> elements;  // size * count elements, set 0 first
};

// The set that pass `pass` of a timed loop takes; set 0 for pass 0.
template <class T>
std::span<const T> setFor(const InputSets<T>& sets, std::int64_t pass) {
    std::size_t index = static_cast<std::size_t>(pass) % sets.count;
    return std::span<const T>(sets.elements.data() + index * sets.size, sets.size);
}

// Sets of n numbers drawn uniformly from the whole signed 32-bit range.
const InputSets<int>& randomNumbers(std::size_t n);

// Set i holds the numbers of set i of randomNumbers(n) in another order.
const InputSets<int>& shuffledNumbers(std::size_t n);

// Set i holds the numbers of set 0 of randomNumbers(n), in an order of its
// own: many lookup sequences in the one structure built from set 0.
const InputSets<int>& lookupOrders(std::size_t n);

// Sets of n distinct numbers from the whole signed 32-bit range, in random
// order.
const InputSets<int>& distinctNumbers(std::size_t n);

// n distinct lower-case words of 2 to 11 letters, made of syllables.
const std::vector<std::string>& vocabulary(std::size_t n);

// Sets of 4n words: each word of vocabulary(n) 4 times, in an order of
// the set's own.
const InputSets<const char*>& wordStreams(std::size_t n);

// `bytes` bytes of prose: sentences of words of a skewed frequency, with
// capitals, punctuation, line breaks and paragraphs.
const std::string& sampleText(std::size_t bytes);

}  // namespace bench_inputs
