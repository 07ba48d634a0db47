#pragma once
// The inputs that every benchmark and its standard-library twin share. Each
// is made once from a fixed seed and kept for the life of the binary, so
// both sides of a pair see the same bytes in the same order, run after run.

#include <cstddef>
#include <string>
#include <vector>

namespace bench_inputs {

// n numbers drawn uniformly from the whole signed 32-bit range.
const std::vector<int>& randomNumbers(std::size_t n);

// The numbers of randomNumbers(n) in another order.
const std::vector<int>& shuffledNumbers(std::size_t n);

// n distinct numbers from the whole signed 32-bit range, in random order.
const std::vector<int>& distinctNumbers(std::size_t n);

// n distinct lower-case words of 2 to 11 letters, made of syllables.
const std::vector<std::string>& vocabulary(std::size_t n);

// Each word of vocabulary(n) 4 times, in random order.
const std::vector<const char*>& wordStream(std::size_t n);

// `bytes` bytes of prose: sentences of words of a skewed frequency, with
// capitals, punctuation, line breaks and paragraphs.
const std::string& sampleText(std::size_t bytes);

}  // namespace bench_inputs
