// The two-way word list under a fuzzed sequence of operations.

#include "words/bi_word_list.h"

#include "fuzz/word_list_fuzz.h"

namespace {

// Presents bi_word_list's functions under the fixed names that word_list_fuzz::run is given as a
// template argument. Each member forwards its arguments unchanged and returns the list's own
// result, so what run sees is the list's behaviour and nothing added here; ownership of entries
// stays as bi_word_list defines it.
struct TwoWay {
    using List = bi_word_list::BiWordList;
    static List* create() {
        return bi_word_list::createList();
    }
    static int add(List* list, word_entry::WordEntry* entry) {
        return bi_word_list::addNode(list, entry);
    }
    static int remove(List* list, const char* word, word_entry::WordEntry** entry) {
        return bi_word_list::removeNode(list, word, entry);
    }
    static int search(const List* list, const char* word, word_entry::WordEntry** entry) {
        return bi_word_list::searchList(list, word, entry);
    }
    static int count(const List* list) {
        return bi_word_list::listCount(list);
    }
    static int empty(const List* list) {
        return bi_word_list::emptyList(list);
    }
    static int destroy(List* list) {
        return bi_word_list::destroyList(list);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return word_list_fuzz::run<TwoWay>(data, size);
}
