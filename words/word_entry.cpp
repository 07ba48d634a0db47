#include "words/word_entry.h"

#include <cstring>
#include <new>

namespace word_entry {

WordEntry* createToken(const char* word) {
    WordEntry* entry = new (std::nothrow) WordEntry;
    if (entry == nullptr) {
        return nullptr;
    }
    std::size_t size = std::strlen(word) + 1;
    entry->word = new (std::nothrow) char[size];
    if (entry->word == nullptr) {
        delete entry;
        return nullptr;
    }
    std::memcpy(entry->word, word, size);
    entry->occurrences = 1;
    return entry;
}

int destroyToken(WordEntry* entry) {
    delete[] entry->word;
    delete entry;
    return 0;
}

}  // namespace word_entry
