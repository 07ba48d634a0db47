#pragma once
// One distinct word and how often it has been seen. An entry owns its copy of
// the word, kept in the same allocation right after the record; whoever holds
// the entry (the caller after createToken, or a list that linked it) releases
// both with destroyToken.

#include <cstdint>
#include <cstring>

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
// them. Cannot fail.
inline int compareWords(const char* word, const char* other) {
    // The first-byte check: most words met on a list walk differ from the
    // searched one in their first byte, so that byte is compared here and
    // std::strcmp is called only when it is equal. Both take the bytes as
    // unsigned, so the result has strcmp's sign.
    int first = static_cast<unsigned char>(*word) - static_cast<unsigned char>(*other);
    if (first != 0 || *word == '\0') {
        return first;
    }
    return std::strcmp(word, other);
}

}  // namespace word_entry
