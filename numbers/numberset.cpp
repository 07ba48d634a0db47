// numberset: keeps a set of integers in ascending order and serves a menu to
// print it, insert, delete and search for numbers, until the user quits.

#include <cctype>
#include <cstdio>

#include "common/run_status.h"
#include "common/text_reader.h"
#include "numbers/number_list.h"

using number_list::NumberList;
using run_status::RunStatus;
using text_reader::ReadStatus;
using text_reader::TextBuffer;

namespace {

// The menu's action codes, as get_action returns them.
enum Action {
    kNone = 0,
    kQuit = 1,
    kInsert = 2,
    kDelete = 3,
    kPrint = 4,
    kSearch = 5,
};

// What came in answer to a number prompt.
enum Answer {
    kNumber,   // a number in range
    kRefused,  // text that is not a usable number, consumed and said so
    kNoInput,  // standard input ended or failed
};

const char kMenuPrompt[] = "Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: ";
const char kInsertPrompt[] = "Enter a number to insert: ";
const char kDeletePrompt[] = "Enter a number to delete: ";
const char kSearchPrompt[] = "Enter a number to retrieve: ";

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
        case 'I':
            return kInsert;
        case 'D':
            return kDelete;
        case 'P':
            return kPrint;
        case 'S':
            return kSearch;
        default:
            return kNone;
    }
}

// Writes `label` and the refused text byte for byte, then a newline.
void refuse(const char* label, const TextBuffer* buffer) {
    std::fputs(label, stdout);
    std::fwrite(buffer->text, 1, buffer->length, stdout);
    std::fputc('\n', stdout);
}

// Writes `text` and reads a number into *number. Text that is not a number
// is consumed up to the next separator, so that none of it is taken for menu
// letters; a number that does not fit is refused, never wrapped.
Answer askNumber(const char* text, TextBuffer* buffer, RunStatus* run, int* number) {
    run_status::writePrompt(run, text);
    ReadStatus read = text_reader::readNumber(stdin, buffer, number);
    if (read == ReadStatus::NotANumber) {
        read = text_reader::readRestOfWord(stdin, buffer);
        if (read == ReadStatus::Ok) {
            refuse("Not a number: ", buffer);
            return kRefused;
        }
    }
    if (read == ReadStatus::OutOfRange) {
        refuse("Out of range: ", buffer);
        return kRefused;
    }
    if (read == ReadStatus::NoMemory) {
        // The text was consumed, but it could not be kept to be quoted.
        run_status::reportOutOfMemory(run);
        return kRefused;
    }
    return read == ReadStatus::Ok ? kNumber : kNoInput;
}

// The three dialogues below each return 0 when standard input ended or
// failed before the number came, else 1.

// Inserts the number asked for and prints the list, which a number already
// there leaves as it was.
int insertNumber(NumberList* list, TextBuffer* buffer, RunStatus* run) {
    int number;
    Answer answer = askNumber(kInsertPrompt, buffer, run, &number);
    if (answer == kNumber) {
        int added = number_list::addNode(list, number);
        number_list::printList(list);
        if (added == -1) {
            run_status::reportOutOfMemory(run);
        }
    }
    return answer != kNoInput;
}

// Removes the number asked for, if it is there, and prints the list.
int deleteNumber(NumberList* list, TextBuffer* buffer, RunStatus* run) {
    int number;
    Answer answer = askNumber(kDeletePrompt, buffer, run, &number);
    if (answer == kNumber) {
        int removed;
        number_list::removeNode(list, number, &removed);
        number_list::printList(list);
    }
    return answer != kNoInput;
}

// Says whether the number asked for is in the list; a miss quotes the number
// typed, not the -1 that the lookup hands back.
int searchNumber(const NumberList* list, TextBuffer* buffer, RunStatus* run) {
    int number;
    Answer answer = askNumber(kSearchPrompt, buffer, run, &number);
    if (answer == kNumber) {
        int found;
        if (number_list::searchList(list, number, &found)) {
            std::printf("Found: %d\n", found);
        } else {
            std::printf("Not found: %d\n", number);
        }
    }
    return answer != kNoInput;
}

// Serves the menu until quit or the end of standard input.
void serveMenu(NumberList* list, TextBuffer* buffer, RunStatus* run) {
    run_status::writePrompt(run, kMenuPrompt);
    for (;;) {
        int more = 1;
        switch (get_action()) {
            case kNone:
                continue;
            case kQuit:
                return;
            case kPrint:
                number_list::printList(list);
                break;
            case kInsert:
                more = insertNumber(list, buffer, run);
                break;
            case kDelete:
                more = deleteNumber(list, buffer, run);
                break;
            case kSearch:
                more = searchNumber(list, buffer, run);
                break;
        }
        if (!more) {
            return;
        }
        run_status::writePrompt(run, kMenuPrompt);
    }
}

}  // namespace

int main() {
    RunStatus run;
    run_status::startRun(&run, "numberset");

    // What the run holds is released in one place below, whatever failed:
    // the list may be null and the buffer empty.
    NumberList* list = number_list::createList();
    TextBuffer buffer{};
    int status = run_status::kExitOk;
    if (list == nullptr) {
        std::fputs("Cannot create list\n", stdout);
        status = run_status::kExitNoMemory;
    } else if (!text_reader::createBuffer(&buffer, text_reader::kInitialCapacity)) {
        run_status::reportOutOfMemory(&run);
        status = run_status::kExitNoMemory;
    } else {
        serveMenu(list, &buffer, &run);
        if (std::ferror(stdin)) {
            run_status::reportReadError(&run, "standard input");
            status = run_status::kExitIoError;
        }
    }

    text_reader::releaseBuffer(&buffer);
    number_list::destroyList(list);
    return run_status::finishRun(&run, status);
}
