// wordbrowse: counts the words of a text file, then serves a menu to print
// the tally forward or backward and to delete words from it.

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/run_status.h"
#include "common/text_reader.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"

using bi_word_list::BiWordList;
using run_status::RunStatus;
using text_reader::ReadStatus;
using text_reader::TextBuffer;
using text_reader::WordReader;
using word_entry::WordEntry;

namespace {

// The menu's action codes, as get_action returns them.
enum Action {
    kNone = 0,
    kQuit = 1,
    kForward = 2,
    kBackward = 3,
    kDelete = 4,
};

const char kMenuPrompt[] = "Select Q)uit, F)orward print, B)ackward print, D)elete: ";
const char kDeletePrompt[] = "Input a string to delete: ";

// Reads one menu character; whitespace counts as a character. The end of
// input, like a failed read, quits.
Action get_action() {
    int byte = std::getchar();
    if (byte == EOF) {
        return kQuit;
    }
    switch (std::toupper(byte)) {
        case 'Q':
            return kQuit;
        case 'F':
            return kForward;
        case 'B':
            return kBackward;
        case 'D':
            return kDelete;
        default:
            return kNone;
    }
}

// Counts one word. A word that memory cannot hold is dropped and noted.
void tallyWord(BiWordList* list, const char* word, RunStatus* run) {
    WordEntry* entry = word_entry::createToken(word);
    if (entry == nullptr) {
        run_status::reportOutOfMemory(run);
        return;
    }
    int added = bi_word_list::addNode(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);
    }
    if (added == -1) {
        run_status::reportOutOfMemory(run);
    }
}

// Tallies every word of the file through a reader of its own. Returns
// kExitOk when every word was read; kExitNoMemory when the reader could not
// be made and kExitIoError when the file could not be read to its end, both
// said on standard error.
int tallyFile(BiWordList* list, std::FILE* file, const char* path, TextBuffer* buffer,
              RunStatus* run) {
    WordReader reader;
    if (!text_reader::createReader(&reader, file, text_reader::kBlockSize)) {
        run_status::reportOutOfMemory(run);
        return run_status::kExitNoMemory;
    }
    int status = run_status::kExitOk;
    for (;;) {
        ReadStatus read = text_reader::readNextWord(&reader, buffer);
        if (read == ReadStatus::End) {
            break;
        }
        if (read == ReadStatus::Error) {
            std::fprintf(stderr, "wordbrowse: cannot read file [%s]: %s\n", path,
                         std::strerror(errno));
            status = run_status::kExitIoError;
            break;
        }
        if (read == ReadStatus::NoMemory) {
            run_status::reportOutOfMemory(run);
        } else {
            tallyWord(list, buffer->text, run);
        }
    }
    text_reader::releaseReader(&reader);
    return status;
}

// The delete dialogue: asks for a word and removes it from the list.
// Returns 0 when standard input ended or failed before a word came.
int deleteWord(BiWordList* list, TextBuffer* buffer, RunStatus* run) {
    run_status::writePrompt(run, kDeletePrompt);
    ReadStatus read = text_reader::readWord(stdin, buffer);
    if (read == ReadStatus::End || read == ReadStatus::Error) {
        return 0;
    }
    if (read == ReadStatus::NoMemory) {
        run_status::reportOutOfMemory(run);
        return 1;
    }
    WordEntry* entry;
    if (bi_word_list::removeNode(list, buffer->text, &entry)) {
        std::printf("%s deleted\n", entry->word);
        word_entry::destroyToken(entry);
    } else {
        std::printf("%s not found\n", buffer->text);
    }
    return 1;
}

// Serves the menu until quit or the end of standard input.
void serveMenu(BiWordList* list, TextBuffer* buffer, RunStatus* run) {
    run_status::writePrompt(run, kMenuPrompt);
    for (;;) {
        int more = 1;
        switch (get_action()) {
            case kNone:
                continue;
            case kQuit:
                return;
            case kForward:
                bi_word_list::printList(list);
                break;
            case kBackward:
                bi_word_list::printListR(list);
                break;
            case kDelete:
                more = deleteWord(list, buffer, run);
                break;
        }
        if (!more) {
            return;
        }
        run_status::writePrompt(run, kMenuPrompt);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    RunStatus run;
    run_status::startRun(&run, "wordbrowse");
    // Standard output is written in blocks; every prompt flushes it, so all
    // that was written is seen before the program waits for input.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

    if (argc != 2) {
        const char* name = argc > 0 && argv[0][0] != '\0' ? argv[0] : "wordbrowse";
        std::fprintf(stderr, "usage: %s FILE\n", name);
        return run_status::finishRun(&run, run_status::kExitUsage);
    }
    const char* path = argv[1];
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "Error: cannot open file [%s]\n", path);
        return run_status::finishRun(&run, run_status::kExitIoError);
    }

    // What the run holds is released in one place below, whatever failed:
    // the list may be null and the buffer empty.
    BiWordList* list = bi_word_list::createList();
    TextBuffer buffer{};
    int status = run_status::kExitOk;
    if (list == nullptr) {
        std::fputs("Cannot create list\n", stdout);
        status = run_status::kExitNoMemory;
    } else if (!text_reader::createBuffer(&buffer, text_reader::kInitialCapacity)) {
        run_status::reportOutOfMemory(&run);
        status = run_status::kExitNoMemory;
    } else {
        status = tallyFile(list, file, path, &buffer, &run);
    }
    std::fclose(file);

    if (status == run_status::kExitOk) {
        serveMenu(list, &buffer, &run);
        if (std::ferror(stdin)) {
            run_status::reportReadError(&run, "standard input");
            status = run_status::kExitIoError;
        }
    }

    text_reader::releaseBuffer(&buffer);
    bi_word_list::destroyList(list);
    return run_status::finishRun(&run, status);
}
