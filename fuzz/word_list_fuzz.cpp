// The one-way word list under a fuzzed sequence of operations.

#include "words/word_list.h"

#include "fuzz/word_list_fuzz.h"

namespace {

struct OneWay {
    using List = word_list::WordList;
    static List* create() {
        return word_list::createList();
    }
    static int add(List* list, word_entry::WordEntry* entry) {
        return word_list::addNode(list, entry);
    }
    static int remove(List* list, const char* word, word_entry::WordEntry** entry) {
        return word_list::removeNode(list, word, entry);
    }
    static int search(const List* list, const char* word, word_entry::WordEntry** entry) {
        return word_list::searchList(list, word, entry);
    }
    static int count(const List* list) {
        return word_list::listCount(list);
    }
    static int empty(const List* list) {
        return word_list::emptyList(list);
    }
    static int destroy(List* list) {
        return word_list::destroyList(list);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return word_list_fuzz::run<OneWay>(data, size);
}
