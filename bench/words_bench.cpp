// The word lists and the word reader against the standard library: the same
// tally on std::forward_list, and fscanf's "%s" on the same bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <forward_list>
#include <span>
#include <string>
#include <utility>

#include "bench/bench_support.h"
#include "bench/inputs.h"
#include "common/text_reader.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace {

using bench_inputs::setFor;
using bench_support::elements;

// Tallies the stream as the programs do: a new entry for every word read,
// released again when the word was already there.
template <class List, class Create, class Add, class Destroy>
void tallyStream(std::span<const char* const> stream, Create create, Add add, Destroy destroy) {
    // Creating, filling and destroying the list all happen within one call, so a timed pass
    // includes the teardown and starts from an empty list.
    List* list = create();
    for (const char* word : stream) {
        word_entry::WordEntry* entry = word_entry::createToken(word);
        // Zero means the list has taken the entry, which destroy later releases with it; any other
        // result leaves the entry with this loop.
        if (add(list, entry) != 0) {
            word_entry::destroyToken(entry);
        }
    }
    // Makes the list count as used, so the compiler cannot discard the work that built it.
    benchmark::DoNotOptimize(list);
    destroy(list);
}

void tallyWordList(std::span<const char* const> stream) {
    // List appears in no parameter of tallyStream, so it has to be named here; the other template
    // types are deduced from the functions passed.
    tallyStream<word_list::WordList>(stream, word_list::createList, word_list::addNode,
                                     word_list::destroyList);
}

void tallyBiWordList(std::span<const char* const> stream) {
    tallyStream<bi_word_list::BiWordList>(stream, bi_word_list::createList, bi_word_list::addNode,
                                          bi_word_list::destroyList);
}

// The same walk on std::forward_list: stop at the first word not less than
// the new one, count it when equal, else insert before it.
void tallyForwardList(std::span<const char* const> stream) {
    std::forward_list<std::pair<std::string, std::int64_t>> list;
    for (const char* word : stream) {
        // A forward_list can only insert after a position, so predecessor trails locus by one
        // node; before_begin lets a new smallest word go in at the front.
        auto predecessor = list.before_begin();
        auto locus = list.begin();
        int order = 1;
        // The end test must come first, as locus cannot be dereferenced there. For b, a, b: b
        // enters the empty list, a stops at b with order below 0 and goes in front, and the second
        // b passes a, gets order 0 and raises its count to 2.
        while (locus != list.end() && (order = std::strcmp(word, locus->first.c_str())) > 0) {
            predecessor = locus;
            ++locus;
        }
        if (locus != list.end() && order == 0) {
            ++locus->second;
        } else {
            list.emplace_after(predecessor, word, 1);
        }
    }
    benchmark::DoNotOptimize(list);
}

void runTally(benchmark::State& state, const char* name,
              void (*tally)(std::span<const char* const>)) {
    const bench_inputs::InputSets<const char*>& streams =
        bench_inputs::wordStreams(elements(state));
    std::int64_t pass = 0;
    for (auto _ : state) {
        tally(setFor(streams, pass++));
    }
    // One more tally, outside the timed loop and on the stream for pass 0, so the figure does not
    // depend on how many passes ran.
    bench_support::reportBytesPerElement(state, name, [&] { tally(setFor(streams, 0)); });
    bench_support::reportOperations(state, streams.size);
}

void BM_WordListAdd(benchmark::State& state) {
    runTally(state, "WordList/Add", tallyWordList);
}

void BM_BiWordListAdd(benchmark::State& state) {
    runTally(state, "BiWordList/Add", tallyBiWordList);
}

void BM_ForwardListWords(benchmark::State& state) {
    runTally(state, "StdForwardListWords/SortedInsert", tallyForwardList);
}

// The sample text that both readers split.
constexpr std::size_t kTextBytes = 8 << 20;

std::FILE* openText(const std::string& text) {
    // The stream reads the string's own bytes, so text must outlive it; mode "r" never writes to
    // them, which is what makes the const_cast acceptable.
    return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

void BM_WordReader(benchmark::State& state) {
    const std::string& text = bench_inputs::sampleText(kTextBytes);
    text_reader::TextBuffer buffer;
    // One buffer serves all passes, so creating it is not timed, while the reader is made anew for
    // each stream.
    if (!text_reader::createBuffer(&buffer, text_reader::kInitialCapacity)) {
        state.SkipWithError("no memory for the buffer");
        return;
    }
    for (auto _ : state) {
        std::FILE* stream = openText(text);
        text_reader::WordReader reader;
        // The null test comes first, so createReader only gets an open stream.
        if (stream == nullptr ||
            !text_reader::createReader(&reader, stream, text_reader::kBlockSize)) {
            state.SkipWithError("cannot open the text");
            // SkipWithError does not leave the loop by itself; after the break the buffer is still
            // released below.
            break;
        }
        std::int64_t words = 0;
        while (text_reader::readNextWord(&reader, &buffer) == text_reader::ReadStatus::Ok) {
            ++words;
        }
        benchmark::DoNotOptimize(words);
        text_reader::releaseReader(&reader);
        std::fclose(stream);
    }
    text_reader::releaseBuffer(&buffer);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kTextBytes));
}

void BM_Fscanf(benchmark::State& state) {
    const std::string& text = bench_inputs::sampleText(kTextBytes);
    // Room for the 1023 characters that the "%1023s" width allows plus the terminating NUL; change
    // the two together. A longer word would be counted in pieces, 2000 characters as two words.
    char word[1024];
    for (auto _ : state) {
        // Opening and closing the stream is timed here as in BM_WordReader, so both carry that
        // cost.
        std::FILE* stream = openText(text);
        if (stream == nullptr) {
            state.SkipWithError("cannot open the text");
            break;
        }
        std::int64_t words = 0;
        while (std::fscanf(stream, "%1023s", word) == 1) {
            ++words;
        }
        benchmark::DoNotOptimize(words);
        std::fclose(stream);
    }
    // Each pass counts as the full 8 << 20 = 8388608 bytes, so ten passes report 83886080.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kTextBytes));
}

BENCHMARK(BM_WordListAdd)->Name("WordList/Add")->Apply(bench_support::listSizes);
BENCHMARK(BM_BiWordListAdd)->Name("BiWordList/Add")->Apply(bench_support::listSizes);
BENCHMARK(BM_ForwardListWords)
    ->Name("StdForwardListWords/SortedInsert")
    ->Apply(bench_support::listSizes);
BENCHMARK(BM_WordReader)->Name("WordReader/Read")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fscanf)->Name("Fscanf/Read")->Unit(benchmark::kMillisecond);

}  // namespace
