#include "words/word_entry.h"

#include <cstring>
#include <new>

namespace word_entry {

// The entry and its word copy share one block: the record first, the word's
// bytes right after it. A list walk that reaches the entry finds the word
// beside it, most often in the same cache line, instead of following one more
// pointer elsewhere; and one allocation serves both.
static_assert(alignof(WordEntry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
              "the block from operator new must suit the record");

WordEntry* createToken(const char* word) {
    std::size_t size = std::strlen(word) + 1;
    void* block = ::operator new(sizeof(WordEntry) + size, std::nothrow);
    if (block == nullptr) {
        return nullptr;
    }
    WordEntry* entry = new (block) WordEntry;
    entry->word = static_cast<char*>(block) + sizeof(WordEntry);
    std::memcpy(entry->word, word, size);
    entry->occurrences = 1;
    return entry;
}

int destroyToken(WordEntry* entry) {
    entry->~WordEntry();
    ::operator delete(entry);
    return 0;
}

}  // namespace word_entry
