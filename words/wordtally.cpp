// wordtally: counts the words of standard input and prints each distinct
// word once with its count, in ascending byte order.

#include <cstdio>

#include "common/run_status.h"
#include "common/text_reader.h"
#include "words/word_entry.h"
#include "words/word_list.h"

using run_status::RunStatus;
using text_reader::ReadStatus;
using text_reader::TextBuffer;
using text_reader::WordReader;
using word_entry::WordEntry;
using word_list::WordList;

namespace {

// Counts one word. A word that memory cannot hold is dropped and noted.
void tallyWord(WordList* list, const char* word, RunStatus* run) {
    WordEntry* entry = word_entry::createToken(word);
    if (entry == nullptr) {
        run_status::reportOutOfMemory(run);
        return;
    }
    int added = word_list::addNode(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);
    }
    if (added == -1) {
        run_status::reportOutOfMemory(run);
    }
}

// Tallies every word of standard input and prints the tally once the input
// has ended. Returns kExitOk, or kExitIoError when standard input could not
// be read to its end (said on standard error; no tally is printed).
int tallyInput(WordList* list, WordReader* reader, TextBuffer* buffer, RunStatus* run) {
    for (;;) {
        ReadStatus read = text_reader::readNextWord(reader, buffer);
        if (read == ReadStatus::End) {
            word_list::printList(list);
            return run_status::kExitOk;
        }
        if (read == ReadStatus::Error) {
            run_status::reportReadError(run, "standard input");
            return run_status::kExitIoError;
        }
        if (read == ReadStatus::NoMemory) {
            run_status::reportOutOfMemory(run);
        } else {
            tallyWord(list, buffer->text, run);
        }
    }
}

}  // namespace

int main() {
    RunStatus run;
    run_status::startRun(&run, "wordtally");
    // The tally is written at the end, all at once: in blocks, even to a
    // terminal.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

    // What the run holds is released in one place below, whatever failed:
    // the list may be null, the buffer and the reader empty.
    WordList* list = word_list::createList();
    TextBuffer buffer{};
    WordReader reader{};
    int status = run_status::kExitOk;
    if (list == nullptr) {
        std::fputs("Cannot create list\n", stdout);
        status = run_status::kExitNoMemory;
    } else if (!text_reader::createBuffer(&buffer, text_reader::kInitialCapacity) ||
               !text_reader::createReader(&reader, stdin, text_reader::kBlockSize)) {
        run_status::reportOutOfMemory(&run);
        status = run_status::kExitNoMemory;
    } else {
        status = tallyInput(list, &reader, &buffer, &run);
    }

    text_reader::releaseReader(&reader);
    text_reader::releaseBuffer(&buffer);
    word_list::destroyList(list);
    return run_status::finishRun(&run, status);
}
