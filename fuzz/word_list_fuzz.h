#pragma once
// The fuzz target of both word lists: the fuzzer's bytes are a sequence of
// operations (tally, remove, search, count), each applied to the list and to
// a std::map, with the list's invariant and its whole contents checked
// against the map after every step. Any operation may run with one of its
// allocations failing; a failed call must leave the list as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "testsupport/alloc_failure.h"
#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"
#include "words/word_entry.h"

namespace word_list_fuzz {

using fuzz_check::check;
using word_entry::WordEntry;

// Each word and its count.
using Model = word_lists_kit::Tally;

// `Ops` is one of the kit's adapters, word_lists_kit::OneWay or TwoWay.
template <typename Ops>
void checkSameAsModel(const typename Ops::List* list, const Model& model) {
    check(word_list_check::checkList(list) == 1, "the list invariant holds");
    check(Ops::count(list) == static_cast<int>(model.size()), "listCount is the model's size");
    check(Ops::empty(list) == (model.empty() ? 1 : 0), "emptyList agrees with the model");
    check(word_lists_kit::contents(list) == word_lists_kit::Contents(model.begin(), model.end()),
          "the list holds the model's words with their counts, in order");
}

// A tally, as the programs do it: the list keeps the new entry when the word
// is new; a step whose allocation failed counts nothing.
template <typename Ops>
void tallyStep(typename Ops::List* list, Model* model, const std::string& word) {
    int added = word_lists_kit::tally<Ops>(list, word.c_str());
    if (added >= 0) {
        check(added == (model->contains(word) ? 1 : 0), "addNode tells new from repeat");
        ++(*model)[word];
    } else {
        check(testsupport::allocationFailed() == 1, "only a failed allocation fails");
    }
}

template <typename Ops>
void removeStep(typename Ops::List* list, Model* model, const std::string& word) {
    WordEntry* entry = nullptr;
    int removed = Ops::remove(list, word.c_str(), &entry);
    check(removed == static_cast<int>(model->count(word)), "removeNode finds the word");
    if (removed) {
        check(entry->occurrences == (*model)[word], "the removed entry has its count");
        word_entry::destroyToken(entry);
        model->erase(word);
    }
}

template <typename Ops>
void searchStep(const typename Ops::List* list, const Model& model, const std::string& word) {
    WordEntry* entry = nullptr;
    int found = Ops::search(list, word.c_str(), &entry);
    check(found == static_cast<int>(model.count(word)), "searchList finds the word");
    check(found ? entry != nullptr && word == entry->word : entry == nullptr,
          "searchList hands out the stored entry, or null");
}

template <typename Ops>
int run(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    typename Ops::List* list = Ops::create();
    check(list != nullptr, "createList succeeds with memory to spare");
    Model model;

    while (input.remaining_bytes() > 0) {
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        // A word as the list keeps it: a C string, so up to its first NUL.
        std::string word = input.ConsumeRandomLengthString(8);
        word.resize(std::min(word.size(), word.find('\0')));
        // The high bit of the operation byte fails one allocation of the step.
        const long failAt = (op & 0x80) ? 1 + ((op >> 4) & 0x7) % 3 : 0;
        testsupport::failNthAllocation(failAt);

        switch (op % 4) {
            case 0:
                tallyStep<Ops>(list, &model, word);
                break;
            case 1:
                removeStep<Ops>(list, &model, word);
                break;
            case 2:
                searchStep<Ops>(list, model, word);
                break;
            default:
                check(Ops::count(list) == static_cast<int>(model.size()), "listCount");
                break;
        }
        testsupport::stopFailingAllocations();
        checkSameAsModel<Ops>(list, model);
    }
    check(Ops::destroy(list) == 0, "destroyList returns 0");
    return 0;
}

}  // namespace word_list_fuzz
