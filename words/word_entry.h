#pragma once
// One distinct word and how often it has been seen. An entry owns its copy of
// the word, kept in the same allocation right after the record; whoever holds
// the entry (the caller after createToken, or a list that linked it) releases
// both with destroyToken.
// Results: createToken the entry or null; destroyToken 0; compareWords a sign, as strcmp's.

#include <cstddef>
#include <cstdint>

namespace word_entry {

struct WordEntry {
    char* word;                // the entry's own copy of the word, in the bytes after the record
    std::int64_t occurrences;  // times the word was seen: 1 at creation
};

// A new entry holding a copy of `word`, with occurrences 1; the caller's
// string is not kept. Null when the entry cannot be allocated; nothing is
// then left allocated.
WordEntry* createToken(const char* word);

// Releases the entry with its word copy; the entry must not be null and must
// come from createToken. Returns 0. Cannot fail.
int destroyToken(WordEntry* entry);

// The order of two words: negative, zero or positive as `word` sorts
// before, equal to or after `other`, byte by byte as std::strcmp orders
// them, the bytes taken as unsigned. Cannot fail.
inline int compareWords(const char* word, const char* other) {
    std::size_t at = 0;
    // The bytes before `at` are equal in both words, and none of them ends
    // a word.
    while (word[at] != '\0' && word[at] == other[at]) {
        ++at;
    }
    return static_cast<unsigned char>(word[at]) - static_cast<unsigned char>(other[at]);
}

}  // namespace word_entry
