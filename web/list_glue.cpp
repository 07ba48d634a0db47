// The page's view of the three ordered lists: plain exported functions over
// one number list, one one-way word list and one two-way word list, compiled
// to WebAssembly with the modules themselves. As for the trees (glue.cpp),
// each operation is recorded as frames: a snapshot of the real list, walked
// from its front, at each step the module reports, with the verdict of the
// list's own invariant check, the kind of step that made it and the module
// function called (by which the page finds the code that made it), and the
// module's own print of the list for a text view. The page asks for each
// frame's picture, drawn by the docs' picture code, as SVG text.
//
// Words cross from the page as bytes: the page writes a word, or a pasted
// text, into the input buffer (web_list_input) and then calls the operation.
// Any bytes but NUL may make a word; the page keeps out the bytes that
// separate words, as the programs never read those into one.
//
// The glue's own records come from malloc, so the allocation-failure hook of
// glue.cpp, which fails operator new, only ever fails an allocation of a
// module (a node, a word entry, the reader's buffer).

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/step_report.h"
#include "common/text_reader.h"
#include "docs/draw/picture.h"
#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "web/print_capture.h"
#include "words/bi_word_list.h"
#include "words/tests/word_list_check.h"
#include "words/word_entry.h"
#include "words/word_list.h"

namespace list_glue {

namespace {

// The list an exported function works on, as the page numbers them.
enum Kind { kNumbers = 0, kWords = 1, kBiWords = 2 };

// A list of n nodes walks up to n steps. Past this many frames the walk's
// later steps are dropped (framesLost); one frame is kept back for the
// operation's last.
constexpr int kMostFrames = 2048;
constexpr int kTextSize = 200;          // a caption or a verdict
constexpr std::size_t kWordShown = 40;  // the bytes of a word a caption quotes
constexpr int kNoStep = -1;             // the step of a frame the glue takes itself

struct Frame {
    char caption[kTextSize];   // what the step did
    char verdict[kTextSize];   // what the checker says of the list at that step
    int holds;                 // 1: the checker accepts the list
    int step;                  // the steps::Step that made the frame; kNoStep: the glue's own
    picture::ListPanel panel;  // the list's nodes and the frame's marks
    char* words;               // the copies of the nodes' words, which the items point into
    char* text;                // the module's print of the list at that step; null: none
    int ownsItems;             // 1: items, words and text are this frame's; 0: an earlier frame's
    const char* call;          // the module function the glue had called, as its source names it
};

struct Lists {
    number_list::NumberList* numbers;
    word_list::WordList* words;
    bi_word_list::BiWordList* biWords;

    Kind working;               // the list of the operation being recorded
    int recording;              // 0 while the page replays a history: no frames then
    Frame frames[kMostFrames];  // the last operation's steps; the first frameCount are used
    int frameCount;
    int framesLost;  // 1: a step could not be recorded (too many, or no memory)
    // The frame whose nodes show the list as it is now; -1: none yet, or the
    // list changed since. A search changes nothing, so its frames share the
    // nodes of the first; a node linked or unlinked, or a count raised, is a
    // change, and the frame of that step takes the nodes again.
    int current;

    char calling[48];        // the module function being called, for the frames it makes
    int soughtNumber;        // the number the operation is about
    const char* soughtWord;  // the word it is about (in `input`)
    const void* stoppedAt;   // the node where the last search stopped; null: the end

    char* input;  // the page's word or text, from malloc
    std::size_t inputSize;

    char** split;  // the words of the last pasted text, each from malloc
    int splitCount;

    char* text;  // the last SVG asked for, from open_memstream
    std::size_t textSize;
    char* stateText;  // the last print of a list asked for, from malloc
};

Lists lists;

// --- recording ---

int _length(Kind kind) {
    switch (kind) {
        case kNumbers:
            return lists.numbers->length;
        case kWords:
            return lists.words->length;
        case kBiWords:
            return lists.biWords->length;
    }
    return 0;
}

// Fills `panel` with the list's nodes now, each word copied, so that the
// frame outlives a node the operation releases. Its room comes from malloc;
// 0 when it cannot be had.
int _snapshot(Kind kind, picture::ListPanel* panel, char** words, picture::Mode mode,
              const char* caption) {
    const int capacity = _length(kind);
    *panel = picture::ListPanel{};
    panel->mode = mode;
    panel->itemCapacity = capacity;
    panel->items = static_cast<picture::ListItem*>(
        std::malloc(sizeof(picture::ListItem) * static_cast<std::size_t>(capacity + 1)));
    *words = nullptr;
    if (panel->items == nullptr) {
        return 0;
    }
    int drawn = 0;
    switch (kind) {
        case kNumbers:
            drawn = picture::drawNumberList(panel, lists.numbers, caption);
            break;
        case kWords:
            drawn = picture::drawWordList(panel, lists.words, caption);
            break;
        case kBiWords:
            drawn = picture::drawBiWordList(panel, lists.biWords, caption);
            break;
    }
    std::size_t bytes = 1;
    for (int index = 0; drawn && index < panel->itemCount; ++index) {
        const char* word = panel->items[index].word;
        bytes += word == nullptr ? 0 : std::strlen(word) + 1;
    }
    *words = drawn ? static_cast<char*>(std::malloc(bytes)) : nullptr;
    if (*words == nullptr) {
        std::free(panel->items);
        panel->items = nullptr;
        return 0;
    }
    char* at = *words;
    for (int index = 0; index < panel->itemCount; ++index) {
        picture::ListItem* item = &panel->items[index];
        if (item->word != nullptr) {
            const std::size_t size = std::strlen(item->word) + 1;
            std::memcpy(at, item->word, size);
            item->word = at;
            at += size;
        }
    }
    return 1;
}

// The checker's verdict on the list now, in words.
int _verdict(Kind kind, char* text) {
    int holds = 0;
    const char* kept = "(1) order, (2) length";
    switch (kind) {
        case kNumbers:
            holds = number_list_check::checkList(lists.numbers);
            break;
        case kWords:
            holds = word_list_check::checkList(lists.words);
            break;
        case kBiWords:
            holds = word_list_check::checkList(lists.biWords);
            kept = "(1) order, (2) length, (3) back links and rear";
            break;
    }
    std::snprintf(text, kTextSize, holds ? "checker: %s hold" : "checker: broken, one of %s", kept);
    return holds;
}

// The module's own print of the list now, for a text view, as a string from
// malloc; null when it could not be had.
char* _printed(Kind kind) {
    switch (kind) {
        case kNumbers:
            return print_capture::capture([] { number_list::printList(lists.numbers); });
        case kWords:
            return print_capture::capture([] { word_list::printList(lists.words); });
        case kBiWords:
            return print_capture::capture([] { bi_word_list::printList(lists.biWords); });
    }
    return nullptr;
}

void _clearFrames() {
    for (int index = 0; index < lists.frameCount; ++index) {
        if (lists.frames[index].ownsItems) {
            std::free(lists.frames[index].panel.items);
            std::free(lists.frames[index].words);
            std::free(lists.frames[index].text);
        }
    }
    lists.frameCount = 0;
    lists.framesLost = 0;
    lists.current = -1;
}

unsigned long _key(const void* node) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
}

// Records the list as it is now, `predecessor` and `locus` marked (null: the
// front's predecessor, or the end). A step's frame leaves the last place
// free for the operation's last frame.
void _takeFrame(int step, const char* caption, const void* predecessor, const void* locus,
                int markLocus) {
    if (!lists.recording) {
        return;
    }
    if (step == steps::kListLinked || step == steps::kListCounted || step == steps::kListUnlinked) {
        lists.current = -1;  // the list has just changed
    }
    if (lists.frameCount >= kMostFrames - (step == kNoStep ? 0 : 1)) {
        lists.framesLost = 1;
        return;
    }
    Frame* frame = &lists.frames[lists.frameCount];
    std::snprintf(frame->caption, kTextSize, "%s", caption);
    if (lists.current >= 0) {
        frame->panel = lists.frames[lists.current].panel;
        frame->panel.caption = frame->caption;
        frame->panel.predecessor = -1;
        frame->panel.locus = -1;
        frame->words = nullptr;
        frame->text = lists.frames[lists.current].text;
        frame->ownsItems = 0;
    } else if (_snapshot(lists.working, &frame->panel, &frame->words, picture::Mode::kPageStep,
                         frame->caption)) {
        frame->ownsItems = 1;
        frame->text = _printed(lists.working);
        lists.current = lists.frameCount;
    } else {
        lists.framesLost = 1;
        return;
    }
    frame->step = step;
    frame->call = lists.calling;
    frame->holds = _verdict(lists.working, frame->verdict);
    picture::ListPanel* panel = &frame->panel;
    panel->predecessor = predecessor == nullptr ? -1 : picture::listIndex(panel, _key(predecessor));
    if (markLocus) {
        panel->locus = locus == nullptr ? panel->itemCount : picture::listIndex(panel, _key(locus));
    }
    ++lists.frameCount;
}

// The namespace of each list's module, as its source names it.
constexpr const char* kModules[] = {"number_list", "word_list", "bi_word_list"};

// Starts an operation on the list `kind` that calls its module's `function`.
void _beginOperation(Kind kind, const char* function) {
    _clearFrames();
    lists.working = kind;
    std::snprintf(lists.calling, sizeof lists.calling, "%s::%s", kModules[kind], function);
}

// The value a node holds, for a caption: a number, or a word quoted (cut at
// kWordShown bytes).
void _name(char* out, std::size_t size, const void* node) {
    switch (lists.working) {
        case kNumbers:
            std::snprintf(out, size, "%d",
                          static_cast<const number_list::NumberListNode*>(node)->number);
            return;
        case kWords:
            std::snprintf(out, size, "\"%.*s\"", static_cast<int>(kWordShown),
                          static_cast<const word_list::WordListNode*>(node)->entry->word);
            return;
        case kBiWords:
            std::snprintf(out, size, "\"%.*s\"", static_cast<int>(kWordShown),
                          static_cast<const bi_word_list::BiWordListNode*>(node)->entry->word);
            return;
    }
}

void _soughtName(char* out, std::size_t size) {
    if (lists.working == kNumbers) {
        std::snprintf(out, size, "%d", lists.soughtNumber);
    } else {
        std::snprintf(out, size, "\"%.*s\"", static_cast<int>(kWordShown), lists.soughtWord);
    }
}

std::int64_t _occurrences(const void* node) {
    return lists.working == kWords
               ? static_cast<const word_list::WordListNode*>(node)->entry->occurrences
               : static_cast<const bi_word_list::BiWordListNode*>(node)->entry->occurrences;
}

int _isEqual(const void* node) {
    if (lists.working == kNumbers) {
        return static_cast<const number_list::NumberListNode*>(node)->number == lists.soughtNumber;
    }
    const char* word = lists.working == kWords
                           ? static_cast<const word_list::WordListNode*>(node)->entry->word
                           : static_cast<const bi_word_list::BiWordListNode*>(node)->entry->word;
    return std::strcmp(word, lists.soughtWord) == 0;
}

}  // namespace

}  // namespace list_glue

// The list modules report their steps here (common/step_report.h).
namespace steps {

void reportList(Step step, const void* /*list*/, const void* predecessor, const void* locus) {
    using namespace list_glue;
    if (step == kListStopped) {
        lists.stoppedAt = locus;
    }
    if (!lists.recording) {
        return;  // a replay: no captions to write
    }
    constexpr std::size_t kName = kWordShown + 16;
    char sought[kName];
    char before[kName] = "";
    char at[kName] = "the end";
    _soughtName(sought, kName);
    if (predecessor != nullptr) {
        _name(before, kName, predecessor);
    }
    if (locus != nullptr) {
        _name(at, kName, locus);
    }
    char caption[kTextSize];
    switch (step) {
        case kListWalked:
            std::snprintf(caption, kTextSize, "%s is less than %s: the search moves on to %s",
                          before, sought, at);
            _takeFrame(step, caption, predecessor, locus, 1);
            return;
        case kListStopped:
            if (locus == nullptr) {
                std::snprintf(caption, kTextSize,
                              "the search stops at the end: %s is not in the list", sought);
            } else if (_isEqual(locus)) {
                std::snprintf(caption, kTextSize, "the search stops at %s: it is there", at);
            } else {
                std::snprintf(caption, kTextSize,
                              "the search stops at %s, not less than %s: %s is not in the list", at,
                              sought, sought);
            }
            _takeFrame(step, caption, predecessor, locus, 1);
            return;
        case kListLinked:
            if (predecessor == nullptr) {
                std::snprintf(caption, kTextSize, "%s linked in at the front", at);
            } else {
                std::snprintf(caption, kTextSize, "%s linked in after %s", at, before);
            }
            _takeFrame(step, caption, predecessor, locus, 1);
            return;
        case kListCounted:
            std::snprintf(caption, kTextSize, "%s was there: its count is now %" PRId64, at,
                          _occurrences(locus));
            _takeFrame(step, caption, nullptr, locus, 1);
            return;
        case kListUnlinked:
            if (predecessor == nullptr) {
                std::snprintf(caption, kTextSize, "%s unlinked: the front is now the node after it",
                              at);
            } else {
                std::snprintf(caption, kTextSize, "%s unlinked: %s now links past it", at, before);
            }
            _takeFrame(step, caption, predecessor, nullptr, 0);
            return;
        default:
            return;
    }
}

}  // namespace steps

namespace list_glue {

namespace {

// Makes the list `kind` anew, empty. 1 on success; 0 when memory ran out, the
// list then absent until a later clear succeeds.
int _makeEmpty(Kind kind) {
    switch (kind) {
        case kNumbers:
            number_list::destroyList(lists.numbers);
            lists.numbers = number_list::createList();
            return lists.numbers != nullptr;
        case kWords:
            word_list::destroyList(lists.words);
            lists.words = word_list::createList();
            return lists.words != nullptr;
        case kBiWords:
            bi_word_list::destroyList(lists.biWords);
            lists.biWords = bi_word_list::createList();
            return lists.biWords != nullptr;
    }
    return 0;
}

int _present(int kind) {
    switch (kind) {
        case kNumbers:
            return lists.numbers != nullptr;
        case kWords:
            return lists.words != nullptr;
        case kBiWords:
            return lists.biWords != nullptr;
        default:
            return 0;
    }
}

// Writes `panel` as an SVG document into lists.text. Null when memory ran out.
const char* _svgText(const picture::ListPanel* panel, const char* title) {
    std::free(lists.text);
    lists.text = nullptr;
    lists.textSize = 0;
    std::FILE* out = open_memstream(&lists.text, &lists.textSize);
    if (out == nullptr) {
        return nullptr;
    }
    const int written = picture::writeListSvg(out, title, panel);
    if (std::fclose(out) != 0 || !written) {
        std::free(lists.text);
        lists.text = nullptr;
        return nullptr;
    }
    return lists.text;
}

const Frame* _frame(int index) {
    return index >= 0 && index < lists.frameCount ? &lists.frames[index] : nullptr;
}

// Adds the word in the input buffer to a word list: the module's addNode
// result (0 linked, 1 counted, -1 no memory, for the entry or the node). The
// list's own addNode is found by argument-dependent lookup, in its namespace.
template <typename List>
int _tally(List* list) {
    word_entry::WordEntry* entry = word_entry::createToken(lists.input);
    if (entry == nullptr) {
        return -1;
    }
    const int added = addNode(list, entry);
    if (added != 0) {
        word_entry::destroyToken(entry);  // counted, or not linked: it stays ours
    }
    return added;
}

// Deletes the word in the input buffer from a word list, and releases its
// entry, which passes to the caller: 1 done, 0 not there.
template <typename List>
int _forget(List* list) {
    word_entry::WordEntry* entry = nullptr;
    const int removed = removeNode(list, lists.input, &entry);
    if (removed) {
        word_entry::destroyToken(entry);
    }
    return removed;
}

void _freeSplit() {
    for (int index = 0; index < lists.splitCount; ++index) {
        std::free(lists.split[index]);
    }
    std::free(lists.split);
    lists.split = nullptr;
    lists.splitCount = 0;
}

// Keeps a copy of `word` as the next word of the pasted text. 0 when memory
// ran out.
int _keepSplit(const char* word, int* room) {
    if (lists.splitCount == *room) {
        const int grown = *room == 0 ? 64 : 2 * *room;
        auto** more = static_cast<char**>(
            std::realloc(lists.split, sizeof(char*) * static_cast<std::size_t>(grown)));
        if (more == nullptr) {
            return 0;
        }
        lists.split = more;
        *room = grown;
    }
    const std::size_t size = std::strlen(word) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) {
        return 0;
    }
    std::memcpy(copy, word, size);
    lists.split[lists.splitCount++] = copy;
    return 1;
}

}  // namespace

}  // namespace list_glue

// The functions the page calls. Kinds: 0 the number list, 1 the one-way word
// list, 2 the two-way word list. Results are the modules' own; -2 when the
// list is absent (memory ran out while making it) or the kind is unknown.
extern "C" {

using namespace list_glue;

// Makes the three lists empty. 1 when all three could be made.
int web_list_start() {
    lists.recording = 1;
    lists.current = -1;
    return _makeEmpty(kNumbers) & _makeEmpty(kWords) & _makeEmpty(kBiWords);
}

// 0: operations record no frames (the page replaying a history); 1: they do.
void web_list_record(int on) {
    lists.recording = on;
}

// Room for `size` bytes and a terminating NUL, where the page writes a word
// or a text before the call that reads it. Null when memory ran out.
char* web_list_input(int size) {
    const std::size_t wanted = static_cast<std::size_t>(size < 0 ? 0 : size) + 1;
    if (wanted > lists.inputSize) {
        char* grown = static_cast<char*>(std::realloc(lists.input, wanted));
        if (grown == nullptr) {
            return nullptr;
        }
        lists.input = grown;
        lists.inputSize = wanted;
    }
    return lists.input;
}

// Empties the list. 1 on success; 0 when memory ran out.
int web_list_clear(int kind) {
    if (kind < kNumbers || kind > kBiWords) {
        return 0;
    }
    _beginOperation(static_cast<Kind>(kind), "createList");
    if (!_makeEmpty(static_cast<Kind>(kind))) {
        return 0;
    }
    _takeFrame(kNoStep, "cleared", nullptr, nullptr, 0);
    return 1;
}

// Inserts `number` (the number list) or the word in the input buffer (the
// word lists): addNode's result, 0 linked, 1 already there (a word counted),
// -1 no memory, the list unchanged.
int web_list_insert(int kind, int number) {
    if (!_present(kind)) {
        return -2;
    }
    _beginOperation(static_cast<Kind>(kind), "addNode");
    lists.soughtNumber = number;
    lists.soughtWord = lists.input;
    char sought[kWordShown + 16];
    _soughtName(sought, sizeof sought);
    int added = 0;
    switch (kind) {
        case kNumbers:
            added = number_list::addNode(lists.numbers, number);
            break;
        case kWords:
            added = _tally(lists.words);
            break;
        default:
            added = _tally(lists.biWords);
            break;
    }
    if (added < 0) {
        _clearFrames();
        return added;
    }
    char caption[kTextSize];
    if (added == 0) {
        std::snprintf(caption, kTextSize, "%s inserted", sought);
    } else if (kind == kNumbers) {
        std::snprintf(caption, kTextSize, "%s is there already: the list is unchanged", sought);
    } else {
        std::snprintf(caption, kTextSize, "%s counted once more", sought);
    }
    _takeFrame(kNoStep, caption, nullptr, nullptr, 0);
    return added;
}

// Deletes `number` or the word in the input buffer: 1 done, 0 not there.
int web_list_delete(int kind, int number) {
    if (!_present(kind)) {
        return -2;
    }
    _beginOperation(static_cast<Kind>(kind), "removeNode");
    lists.soughtNumber = number;
    lists.soughtWord = lists.input;
    char sought[kWordShown + 16];
    _soughtName(sought, sizeof sought);
    int removed = 0;
    switch (kind) {
        case kNumbers: {
            int taken = 0;
            removed = number_list::removeNode(lists.numbers, number, &taken);
            break;
        }
        case kWords:
            removed = _forget(lists.words);
            break;
        default:
            removed = _forget(lists.biWords);
            break;
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize,
                  removed ? "%s deleted" : "%s is not in the list: nothing to delete", sought);
    _takeFrame(kNoStep, caption, nullptr, nullptr, 0);
    return removed;
}

// Looks `number` or the word in the input buffer up: 1 found (the last frame
// marks the node where the search stopped), 0 not there.
int web_list_lookup(int kind, int number) {
    if (!_present(kind)) {
        return -2;
    }
    _beginOperation(static_cast<Kind>(kind), "searchList");
    lists.soughtNumber = number;
    lists.soughtWord = lists.input;
    char sought[kWordShown + 16];
    _soughtName(sought, sizeof sought);
    int found = 0;
    switch (kind) {
        case kNumbers: {
            int value = 0;
            found = number_list::searchList(lists.numbers, number, &value);
            break;
        }
        case kWords: {
            word_entry::WordEntry* entry = nullptr;
            found = word_list::searchList(lists.words, lists.input, &entry);
            break;
        }
        default: {
            word_entry::WordEntry* entry = nullptr;
            found = bi_word_list::searchList(lists.biWords, lists.input, &entry);
            break;
        }
    }
    char caption[kTextSize];
    std::snprintf(caption, kTextSize, found ? "found %s" : "%s not found", sought);
    _takeFrame(kNoStep, caption, nullptr, lists.stoppedAt, found);
    return found;
}

// Reads the `size` bytes of pasted text in the input buffer into words, as
// the word programs read their input (text_reader's readWord). The number of
// words, each then given by web_list_split_word; -1 when memory ran out or
// the text could not be read, no word then kept.
int web_list_split(int size) {
    _freeSplit();
    if (web_list_input(size) == nullptr) {
        return -1;
    }
    std::FILE* in = fmemopen(lists.input, static_cast<std::size_t>(size), "r");
    if (in == nullptr) {
        return -1;
    }
    text_reader::TextBuffer buffer{};
    int room = 0;
    int kept = text_reader::createBuffer(&buffer, text_reader::kInitialCapacity);
    text_reader::ReadStatus status = text_reader::ReadStatus::End;
    while (kept && (status = text_reader::readWord(in, &buffer)) == text_reader::ReadStatus::Ok) {
        kept = _keepSplit(buffer.text, &room);
    }
    if (buffer.text != nullptr) {
        text_reader::releaseBuffer(&buffer);
    }
    std::fclose(in);
    if (!kept || status != text_reader::ReadStatus::End) {
        _freeSplit();
        return -1;
    }
    return lists.splitCount;
}

const char* web_list_split_word(int index) {
    return index >= 0 && index < lists.splitCount ? lists.split[index] : "";
}

// The number of nodes of the list.
int web_list_count(int kind) {
    return _present(kind) ? _length(static_cast<Kind>(kind)) : 0;
}

// The list's current state as SVG, drawn for the page. Null when memory ran
// out.
const char* web_list_state_svg(int kind) {
    if (!_present(kind)) {
        return nullptr;
    }
    picture::ListPanel panel{};
    char* words = nullptr;
    if (!_snapshot(static_cast<Kind>(kind), &panel, &words, picture::Mode::kPageState, "")) {
        return nullptr;
    }
    const char* text = _svgText(&panel, "the current state");
    std::free(panel.items);
    std::free(words);
    return text;
}

// The checker on the current state: 1 accepts; the words in web_list_state_verdict.
int web_list_state_holds(int kind) {
    char verdict[kTextSize];
    return _present(kind) && _verdict(static_cast<Kind>(kind), verdict);
}

const char* web_list_state_verdict(int kind) {
    static char verdict[kTextSize];
    if (!_present(kind)) {
        return "the list could not be made";
    }
    _verdict(static_cast<Kind>(kind), verdict);
    return verdict;
}

// The frames of the last list operation.
int web_list_frame_count() {
    return lists.frameCount;
}

int web_list_frames_lost() {
    return lists.framesLost;
}

const char* web_list_frame_caption(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? "" : frame->caption;
}

const char* web_list_frame_verdict(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? "" : frame->verdict;
}

int web_list_frame_holds(int index) {
    const Frame* frame = _frame(index);
    return frame != nullptr && frame->holds;
}

// The steps::Step that made the frame; -1 for the operation's last frame
// (and a clear's), which the glue takes itself.
int web_list_frame_step(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? kNoStep : frame->step;
}

const char* web_list_frame_svg(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? nullptr : _svgText(&frame->panel, frame->caption);
}

const char* web_list_frame_call(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr || frame->call == nullptr ? "" : frame->call;
}

// The module's print of the list at a frame's step, or now; null when there
// is none.
const char* web_list_frame_text(int index) {
    const Frame* frame = _frame(index);
    return frame == nullptr ? nullptr : frame->text;
}

const char* web_list_state_text(int kind) {
    std::free(lists.stateText);
    lists.stateText = _present(kind) ? _printed(static_cast<Kind>(kind)) : nullptr;
    return lists.stateText;
}

}  // extern "C"
