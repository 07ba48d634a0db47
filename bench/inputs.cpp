/*
 * Makes the benchmark inputs on first request and keeps each in a map, local to its function, from
 * size to result. Some inputs are built on others: shuffledNumbers and lookupOrders start from
 * randomNumbers, while wordStreams and sampleText draw on vocabulary. Each builder seeds a
 * generator of its own, so what it yields does not depend on which inputs were asked for before.
 * The references returned stay valid for later calls, and the maps are used without a lock.
 */
#include "bench/inputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <unordered_set>

namespace bench_inputs {

namespace {

// Builders add a different offset, from 0 to 6, to this seed, so that each input has its own
// random sequence. Changing the seed or an offset changes the data that timings are compared on.
constexpr std::uint32_t kSeed = 20260101;

// The elements in one cycle through a size's sets.
constexpr std::size_t kCycleElements = std::size_t{1} << 20;

// Returns the entry for n, calling make only when there is none. std::map does not move its
// entries when others are added, so references handed out earlier, and pointers into their data,
// hold; a container that relocates its values would break wordStreams.
template <class T, class Make>
const T& _cached(std::map<std::size_t, T>& cache, std::size_t n, Make make) {
    auto found = cache.find(n);
    if (found == cache.end()) {
        found = cache.emplace(n, make(n)).first;
    }
    return found->second;
}

// Room for as many sets of `size` elements as one cycle holds.
template <class T>
InputSets<T> _emptySets(std::size_t size) {
    // The size must not be zero, as it divides. A size of 1,024 gives 1,024 sets, 1,000 gives
    // 1,048, and anything above 2^19 gives one. The reserve covers all sets, so filling them does
    // not reallocate.
    InputSets<T> sets;
    sets.size = size;
    sets.count = std::max<std::size_t>(1, kCycleElements / size);
    sets.elements.reserve(size * sets.count);
    return sets;
}

std::string _makeWord(std::mt19937& random) {
    static const char* const kSyllables[] = {
        "an", "ar", "be", "ca", "de", "en", "er", "fo", "ga", "he", "in", "is", "ka", "la",
        "le", "ma", "ne", "no", "on", "or", "pa", "qu", "ra", "re", "se", "st", "ta", "th",
        "ti", "to", "un", "ve", "wa", "xi", "yo", "ze", "a",  "e",  "i",  "o",  "u",  "s"};
    constexpr std::size_t kCount = sizeof(kSyllables) / sizeof(kSyllables[0]);
    std::uniform_int_distribution<std::size_t> syllable(0, kCount - 1);
    std::uniform_int_distribution<int> length(2, 11);
    // The length is drawn first and the word cut to it, so the last syllable may lose letters: for
    // a length of 5, "be", "ca" and "st" make "becast", cut to "becas".
    std::size_t letters = static_cast<std::size_t>(length(random));
    std::string word;
    while (word.size() < letters) {
        word += kSyllables[syllable(random)];
    }
    word.resize(letters);
    return word;
}

// Repeated words are dropped and the rest keep the order they were drawn in, so a smaller
// vocabulary is the beginning of a larger one. sampleText takes this order as the rank of a word.
std::vector<std::string> _makeVocabulary(std::size_t n) {
    std::mt19937 random(kSeed + 1);
    std::unordered_set<std::string> seen;
    std::vector<std::string> words;
    while (words.size() < n) {
        std::string word = _makeWord(random);
        if (seen.insert(word).second) {
            words.push_back(word);
        }
    }
    return words;
}

}  // namespace

const InputSets<int>& randomNumbers(std::size_t n) {
    static std::map<std::size_t, InputSets<int>> cache;
    return _cached(cache, n, [](std::size_t size) {
        // One generator runs through all the sets, so they differ from each other. Numbers may
        // repeat within a set; distinctNumbers is for callers that cannot have that.
        std::mt19937 random(kSeed);
        std::uniform_int_distribution<int> number(std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        InputSets<int> sets = _emptySets<int>(size);
        for (std::size_t i = 0; i < size * sets.count; ++i) {
            sets.elements.push_back(number(random));
        }
        return sets;
    });
}

const InputSets<int>& shuffledNumbers(std::size_t n) {
    static std::map<std::size_t, InputSets<int>> cache;
    return _cached(cache, n, [](std::size_t size) {
        // A copy, since the cached original must keep its order. Shuffling within each stretch of
        // `size` keeps every number in its own set, which lets a deletion pass find all that the
        // build of the same pass stored.
        InputSets<int> sets = randomNumbers(size);
        std::mt19937 random(kSeed + 2);
        for (auto set = sets.elements.begin(); set != sets.elements.end();
             set += static_cast<std::ptrdiff_t>(size)) {
            std::shuffle(set, set + static_cast<std::ptrdiff_t>(size), random);
        }
        return sets;
    });
}

const InputSets<int>& lookupOrders(std::size_t n) {
    static std::map<std::size_t, InputSets<int>> cache;
    return _cached(cache, n, [](std::size_t size) {
        std::span<const int> stored = setFor(randomNumbers(size), 0);
        InputSets<int> sets = _emptySets<int>(size);
        std::mt19937 random(kSeed + 6);
        for (std::size_t set = 0; set < sets.count; ++set) {
            // Appends set 0 afresh and shuffles only that tail. The span points into the cache of
            // randomNumbers, not into this vector, so the insertion cannot invalidate it.
            sets.elements.insert(sets.elements.end(), stored.begin(), stored.end());
            std::shuffle(sets.elements.end() - static_cast<std::ptrdiff_t>(size),
                         sets.elements.end(), random);
        }
        return sets;
    });
}

const InputSets<int>& distinctNumbers(std::size_t n) {
    static std::map<std::size_t, InputSets<int>> cache;
    return _cached(cache, n, [](std::size_t size) {
        std::mt19937 random(kSeed + 3);
        std::uniform_int_distribution<int> number(std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        InputSets<int> sets = _emptySets<int>(size);
        for (std::size_t set = 0; set < sets.count; ++set) {
            // Starts empty for each set, so a number is unique within its set but may come again
            // in another. The vector, not the hash set, keeps the order of drawing.
            std::unordered_set<int> seen;
            while (seen.size() < size) {
                int value = number(random);
                if (seen.insert(value).second) {
                    sets.elements.push_back(value);
                }
            }
        }
        return sets;
    });
}

const std::vector<std::string>& vocabulary(std::size_t n) {
    static std::map<std::size_t, std::vector<std::string>> cache;
    return _cached(cache, n, _makeVocabulary);
}

const InputSets<const char*>& wordStreams(std::size_t n) {
    static std::map<std::size_t, InputSets<const char*>> cache;
    return _cached(cache, n, [](std::size_t count) {
        const std::vector<std::string>& words = vocabulary(count);
        // A set is four times the vocabulary: 1,024 words give sets of 4,096 pointers, and 256
        // such sets.
        InputSets<const char*> sets = _emptySets<const char*>(4 * count);
        std::mt19937 random(kSeed + 4);
        for (std::size_t set = 0; set < sets.count; ++set) {
            for (int round = 0; round < 4; ++round) {
                for (const std::string& word : words) {
                    // The pointers lead into the strings of the cached vocabulary, which must
                    // therefore stay unmoved and unchanged as long as the streams are in use.
                    sets.elements.push_back(word.c_str());
                }
            }
            std::shuffle(sets.elements.end() - static_cast<std::ptrdiff_t>(sets.size),
                         sets.elements.end(), random);
        }
        return sets;
    });
}

const std::string& sampleText(std::size_t bytes) {
    static std::map<std::size_t, std::string> cache;
    return _cached(cache, bytes, [](std::size_t size) {
        // Word i of the vocabulary comes with a weight of 1 / (i + 1), as the
        // words of a natural language roughly do.
        const std::vector<std::string>& words = vocabulary(20000);
        std::vector<double> weights(words.size());
        for (std::size_t i = 0; i < weights.size(); ++i) {
            weights[i] = 1.0 / static_cast<double>(i + 1);
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        std::mt19937 random(kSeed + 5);
        std::uniform_int_distribution<int> percent(0, 99);

        std::string text;
        std::size_t lineStart = 0;
        bool sentenceStart = true;
        while (text.size() < size) {
            // A copy, because capitals and punctuation are added to it and the vocabulary is
            // shared.
            std::string word = words[pick(random)];
            if (sentenceStart) {
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
                sentenceStart = false;
            }
            // Out of 100 rolls, 0 to 7 end a sentence, 8 to 13 add a comma, 14 puts the word in
            // brackets and the other 85 leave it plain. The capital is set before this, while
            // word[0] is still a letter.
            int roll = percent(random);
            if (roll < 8) {
                word += '.';
                sentenceStart = true;
            } else if (roll < 14) {
                word += ',';
            } else if (roll < 15) {
                word.insert(0, 1, '(');
                word += ')';
            }
            // The sum leaves out the joining space, so a line can reach 73 characters: 66 plus a
            // word of 6 is 72, which still fits. The first word of a line gets no space before it.
            if (text.size() - lineStart + word.size() > 72) {
                text += '\n';
                if (sentenceStart && percent(random) < 10) {
                    text += '\n';
                }
                lineStart = text.size();
            } else if (text.size() > lineStart) {
                text += ' ';
            }
            text += word;
        }
        // The last word usually overshoots, so the text is cut to the exact size, perhaps in
        // mid-word.
        text.resize(size);
        return text;
    });
}

}  // namespace bench_inputs
