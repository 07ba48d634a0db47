// The number list, the one-way word list and the two-way word list the page
// holds, their operations, and their modules' steps turned into frames: a
// caption in words and the two nodes the step is about. A search changes
// nothing, so the frames of its walk share one drawing; a node linked or
// unlinked, or a count raised, is a change, and that step's frame draws the
// list again.
//
// Any bytes but NUL may make a word; the page keeps out the bytes that
// separate words, as the programs never read those into one.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/step_report.h"
#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "web/costs.h"
#include "web/families.h"
#include "web/word_tally.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace lists {

namespace {

using frames::kTextSize;
using kinds::Kind;

constexpr std::size_t kWordShown = 40;          // the bytes of a word a caption quotes
constexpr std::size_t kName = kWordShown + 16;  // a value as a caption names it

struct Held {
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;

    int soughtNumber;        // the number the operation is about
    const char* soughtWord;  // the word it is about
    const void* stoppedAt;   // the node where the last search stopped; null: the end
    int markedAt;            // where in its drawing the node a frame marked last was: a hint
    char calling[48];        // the module function being called, for the frames it makes
};

Held held;

const void* _structure(Kind kind) {
    const void* const structures[] = {held.numbers, held.words, held.biWords};
    return structures[kind - kinds::kNumbers];
}

// The namespace of each list's module, as its source names it, from kNumbers on.
constexpr const char* kModules[] = {"number_list", "word_list", "bi_word_list"};

// The value the operation is about, as its captions name it.
void _soughtName(char* out) {
    if (frames::working() == kinds::kNumbers) {
        std::snprintf(out, kName, "%d", held.soughtNumber);
    } else {
        std::snprintf(out, kName, "\"%.*s\"", static_cast<int>(kWordShown), held.soughtWord);
    }
}

// Starts an operation on the list `kind` about `number` or `word` that calls
// its module's `function`; `sought` is the value as its captions name it,
// written only while frames are recorded.
void _begin(Kind kind, const char* function, int number, const char* word, char* sought) {
    held.soughtNumber = number;
    held.soughtWord = word;
    if (!frames::recording()) {
        frames::begin(kind, nullptr);
        sought[0] = '\0';
        return;
    }
    std::snprintf(held.calling, sizeof held.calling, "%s::%s", kModules[kind - kinds::kNumbers],
                  function);
    frames::begin(kind, held.calling);
    _soughtName(sought);
}

const word_entry::WordEntry* _entry(const void* node) {
    return frames::working() == kinds::kWords
               ? static_cast<const word_list::WordListNode*>(node)->entry
               : static_cast<const bi_word_list::BiWordListNode*>(node)->entry;
}

// The value a node holds, for a caption: a number, or a word quoted (cut at
// kWordShown bytes).
void _name(char* out, const void* node) {
    if (frames::working() == kinds::kNumbers) {
        std::snprintf(out, kName, "%d",
                      static_cast<const number_list::NumberListNode*>(node)->number);
    } else {
        std::snprintf(out, kName, "\"%.*s\"", static_cast<int>(kWordShown), _entry(node)->word);
    }
}

int _isSought(const void* node) {
    if (frames::working() == kinds::kNumbers) {
        return static_cast<const number_list::NumberListNode*>(node)->number == held.soughtNumber;
    }
    return std::strcmp(_entry(node)->word, held.soughtWord) == 0;
}

// Deletes `word` from a word list, and releases its entry, which passes to
// the caller: 1 done, 0 not there.
template <typename List>
int _forget(List* list, const char* word) {
    word_entry::WordEntry* entry = nullptr;
    const int removed = removeNode(list, word, &entry);
    if (removed) {
        word_entry::destroyToken(entry);
    }
    return removed;
}

frames::Marks _marks(const void* predecessor, const void* locus, int endMarked) {
    return {locus, predecessor, endMarked, -1, -1, 0};
}

}  // namespace

int start() {
    return make(kinds::kNumbers) & make(kinds::kWords) & make(kinds::kBiWords);
}

int make(Kind kind) {
    switch (kind) {
        case kinds::kNumbers:
            number_list::destroyList(held.numbers);
            held.numbers = number_list::createList();
            return held.numbers != nullptr;
        case kinds::kWords:
            word_list::destroyList(held.words);
            held.words = word_list::createList();
            return held.words != nullptr;
        default:
            bi_word_list::destroyList(held.biWords);
            held.biWords = bi_word_list::createList();
            return held.biWords != nullptr;
    }
}

int present(Kind kind) {
    switch (kind) {
        case kinds::kNumbers:
            return held.numbers != nullptr;
        case kinds::kWords:
            return held.words != nullptr;
        default:
            return held.biWords != nullptr;
    }
}

int count(Kind kind) {
    switch (kind) {
        case kinds::kNumbers:
            return held.numbers->length;
        case kinds::kWords:
            return held.words->length;
        default:
            return held.biWords->length;
    }
}

int insert(Kind kind, int number, const char* word) {
    char sought[kName];
    _begin(kind, "addNode", number, word, sought);
    int added = 0;
    switch (kind) {
        case kinds::kNumbers:
            added = number_list::addNode(held.numbers, number);
            break;
        case kinds::kWords:
            added = word_tally::add(held.words, word);
            break;
        default:
            added = word_tally::add(held.biWords, word);
            break;
    }
    if (added < 0) {
        frames::drop();
        return added;
    }
    if (!frames::recording()) {
        return added;  // a replay: no captions to write
    }
    char caption[kTextSize];
    if (added == 0) {
        std::snprintf(caption, kTextSize, "%s inserted", sought);
    } else if (kind == kinds::kNumbers) {
        std::snprintf(caption, kTextSize, "%s is there already: the list is unchanged", sought);
    } else {
        std::snprintf(caption, kTextSize, "%s counted once more", sought);
    }
    frames::take(frames::kGlueStep, caption, frames::kNoMarks, 1);
    return added;
}

int remove(Kind kind, int number, const char* word) {
    char sought[kName];
    _begin(kind, "removeNode", number, word, sought);
    int removed = 0;
    switch (kind) {
        case kinds::kNumbers: {
            int taken = 0;
            removed = number_list::removeNode(held.numbers, number, &taken);
            break;
        }
        case kinds::kWords:
            removed = _forget(held.words, word);
            break;
        default:
            removed = _forget(held.biWords, word);
            break;
    }
    if (!frames::recording()) {
        return removed;
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize,
                  removed ? "%s deleted" : "%s is not in the list: nothing to delete", sought);
    frames::take(frames::kGlueStep, caption, frames::kNoMarks, 1);
    return removed;
}

int lookup(Kind kind, int number, const char* word) {
    char sought[kName];
    _begin(kind, "searchList", number, word, sought);
    int found = 0;
    switch (kind) {
        case kinds::kNumbers: {
            int value = 0;
            found = number_list::searchList(held.numbers, number, &value);
            break;
        }
        case kinds::kWords: {
            word_entry::WordEntry* entry = nullptr;
            found = word_list::searchList(held.words, word, &entry);
            break;
        }
        default: {
            word_entry::WordEntry* entry = nullptr;
            found = bi_word_list::searchList(held.biWords, word, &entry);
            break;
        }
    }
    if (!frames::recording()) {
        return found;
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, found ? "found %s" : "%s not found", sought);
    frames::take(frames::kGlueStep, caption, _marks(nullptr, held.stoppedAt, found), 1);
    return found;
}

int draw(Kind kind, drawing::Drawing* drawing, picture::Mode mode, const char* caption) {
    return drawing::draw(drawing, kind, _structure(kind), count(kind), mode, caption);
}

namespace {

// The index of `node` in the panel. A walk's frames mark each node after the
// one marked before, so the node marked last and the one after it are tried
// before the whole panel is searched: a walk of n frames costs n, not n².
int _indexOf(const picture::ListPanel* panel, const void* node) {
    const auto key = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
    for (int at = held.markedAt; at >= 0 && at <= held.markedAt + 1; ++at) {
        if (at < panel->itemCount && panel->items[at].key == key) {
            held.markedAt = at;
            return at;
        }
    }
    held.markedAt = picture::listIndex(panel, key);
    return held.markedAt;
}

}  // namespace

void mark(drawing::Drawing* drawing, const frames::Marks& marks) {
    picture::ListPanel* panel = &drawing->list;
    panel->predecessor = marks.predecessor == nullptr ? -1 : _indexOf(panel, marks.predecessor);
    panel->locus = -1;
    if (marks.endMarked) {
        panel->locus = marks.node == nullptr ? panel->itemCount : _indexOf(panel, marks.node);
    }
}

int verdict(Kind kind, char* text) {
    int holds = 0;
    const char* kept = "(1) order, (2) length";
    switch (kind) {
        case kinds::kNumbers:
            holds = number_list_check::checkList(held.numbers);
            break;
        case kinds::kWords:
            holds = word_list_check::checkList(held.words);
            break;
        default:
            holds = word_list_check::checkList(held.biWords);
            kept = "(1) order, (2) length, (3) back links and rear";
            break;
    }
    std::snprintf(text, kTextSize, holds ? "checker: %s hold" : "checker: broken, one of %s", kept);
    return holds;
}

char* printed(Kind kind) {
    return drawing::printed(kind, _structure(kind));
}

}  // namespace lists

// The list modules report their steps here (common/step_report.h) while
// the page records or the growth view measures.
namespace steps::viewer {

void reportList(Step step, const void* /*list*/, const void* predecessor, const void* locus) {
    if (costs::count(step, locus)) {
        return;  // the growth view's own structure: counted, not drawn
    }
    using lists::held;
    if (step == kListStopped) {
        held.stoppedAt = locus;
    }
    if (step == kListWalked && frames::full()) {
        frames::lose();  // past the frames' room a walk's steps cost no caption
        return;
    }
    char before[lists::kName] = "";
    char at[lists::kName] = "the end";
    char sought[lists::kName];
    if (predecessor != nullptr) {
        lists::_name(before, predecessor);
    }
    if (locus != nullptr) {
        lists::_name(at, locus);
    }
    lists::_soughtName(sought);
    char caption[frames::kTextSize];
    switch (step) {
        case kListWalked:
            std::snprintf(caption, frames::kTextSize,
                          "%s is less than %s: the search moves on to %s", before, sought, at);
            frames::take(step, caption, lists::_marks(predecessor, locus, 1), 1);
            return;
        case kListStopped:
            if (locus == nullptr) {
                std::snprintf(caption, frames::kTextSize,
                              "the search stops at the end: %s is not in the list", sought);
            } else if (lists::_isSought(locus)) {
                std::snprintf(caption, frames::kTextSize, "the search stops at %s: it is there",
                              at);
            } else {
                std::snprintf(caption, frames::kTextSize,
                              "the search stops at %s, not less than %s: %s is not in the list", at,
                              sought, sought);
            }
            frames::take(step, caption, lists::_marks(predecessor, locus, 1), 1);
            return;
        case kListLinked:
            if (predecessor == nullptr) {
                std::snprintf(caption, frames::kTextSize, "%s linked in at the front", at);
            } else {
                std::snprintf(caption, frames::kTextSize, "%s linked in after %s", at, before);
            }
            frames::take(step, caption, lists::_marks(predecessor, locus, 1));
            return;
        case kListCounted:
            std::snprintf(caption, frames::kTextSize, "%s was there: its count is now %" PRId64, at,
                          lists::_entry(locus)->occurrences);
            frames::take(step, caption, lists::_marks(nullptr, locus, 1));
            return;
        case kListUnlinked:
            if (predecessor == nullptr) {
                std::snprintf(caption, frames::kTextSize,
                              "%s unlinked: the front is now the node after it", at);
            } else {
                std::snprintf(caption, frames::kTextSize, "%s unlinked: %s now links past it", at,
                              before);
            }
            frames::take(step, caption, lists::_marks(predecessor, nullptr, 0));
            return;
        default:
            return;
    }
}

}  // namespace steps::viewer
