// The functions the page calls, over the six structures it holds: one AVL
// tree, one binary search tree, one max-heap and the three ordered lists,
// compiled to WebAssembly with the modules themselves. `kind` numbers the
// structure as web/kinds.h does. Each operation is recorded as frames
// (frames.h), which the web_frame_ functions read. A structure's state and
// each frame have a text view for a screen reader: the module's own print
// of the structure (the trees sideways, the heap's array, the list's nodes),
// caught from standard output.
//
// Words cross from the page as bytes: the page writes a word, or a pasted
// text, into the input buffer (web_input) and then calls the operation.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "common/text_reader.h"
#include "web/costs.h"
#include "web/export.h"
#include "web/families.h"
#include "web/programs/native_rand.h"

namespace {

using batch::Operation;
using kinds::Kind;

struct Glue {
    int taken;         // the value the last take-greatest gave
    Operation* batch;  // the page's operations for web_replay, from malloc
    int batchSize;     // the operations it has room for
    char* input;       // the page's word or text, from malloc
    std::size_t inputSize;
    char* words;  // the words of the last pasted text, one after another, from malloc
    std::size_t wordsSize;
    char* text;                    // the last SVG or print of a state handed out, from malloc
    native_rand::Generator draws;  // the programs' rand, for a fill drawn as they draw
};

Glue glue;

int _present(int kind) {
    if (!kinds::isKind(kind)) {
        return 0;
    }
    const auto structure = static_cast<Kind>(kind);
    return kinds::isList(structure) ? lists::present(structure) : trees::present(structure);
}

int _count(Kind kind) {
    return kinds::isList(kind) ? lists::count(kind) : trees::count(kind);
}

int _verdict(Kind kind, char* text) {
    return kinds::isList(kind) ? lists::verdict(kind, text) : trees::verdict(kind, text);
}

// What an operation on a structure that is absent answers: it records no
// frames, and those of the operation before are gone.
int _absent() {
    frames::drop();
    return kinds::kNoStructure;
}

// An operation begins. A recorded one's cost is counted afresh; while the
// page replays, nothing is counted, and the cost stays the recorded
// operation's, as its frames do (frames::drop).
void _begin() {
    if (frames::recording()) {
        costs::restart();
    }
}

// Does the operation on the structure `kind`, about `value` or, for a word
// list, the word in the input buffer.
int _operate(int kind, int value, int (*onList)(Kind, int, const char*), int (*onTree)(Kind, int)) {
    _begin();
    if (!_present(kind)) {
        return _absent();
    }
    const auto structure = static_cast<Kind>(kind);
    return kinds::isList(structure) ? onList(structure, value, glue.input)
                                    : onTree(structure, value);
}

// Does one operation of a batch on the number list, as web_insert and
// web_delete do it: its result.
int _replayOnNumbers(const Operation& operation) {
    switch (operation.type) {
        case batch::kInsert:
            return lists::insert(kinds::kNumbers, operation.value, nullptr);
        case batch::kDelete:
            return lists::remove(kinds::kNumbers, operation.value, nullptr);
        default:
            return _absent();
    }
}

// 1: `result`, from the number list's operation `type`, is the operation
// done; 0: refused, the list unchanged (as engine.js's perform reads the
// results).
int _doneOnNumbers(int type, int result) {
    return type == batch::kInsert ? result == 0  // 1: the number was there already; -1: no memory
                                  : result == 1;
}

// Hands out `text`, from malloc, until the next call that hands one out.
const char* _handOut(char* text) {
    std::free(glue.text);
    glue.text = text;
    return text;
}

}  // namespace

// Makes the six structures empty. 1 when all six could be made.
WEB_EXPORT int web_start() {
    return trees::start() & lists::start();
}

// The structures' names in the page's links, in the order of their numbers,
// separated by blanks: "avl bst heap numbers words biwords".
WEB_EXPORT const char* web_kinds() {
    return kinds::kNames;
}

// 1: the structure numbered `kind` is drawn as a list; 0: as a tree.
WEB_EXPORT int web_kind_is_list(int kind) {
    return kinds::isKind(kind) && kinds::isList(static_cast<Kind>(kind));
}

WEB_EXPORT int web_heap_slots() {
    return kinds::kHeapSlots;
}

// The most nodes of a structure whose every step the page draws with its
// numbers written on it.
WEB_EXPORT int web_most_labelled() {
    return kinds::kMostLabelled;
}

// The most nodes a structure of the page may hold.
WEB_EXPORT int web_most_nodes() {
    return kinds::kMostNodes;
}

// Room for `size` bytes and a terminating NUL, where the page writes a word
// or a text before the call that reads it. Null when memory ran out.
WEB_EXPORT char* web_input(int size) {
    const std::size_t wanted = static_cast<std::size_t>(size < 0 ? 0 : size) + 1;
    if (wanted > glue.inputSize) {
        char* grown = static_cast<char*>(std::realloc(glue.input, wanted));
        if (grown == nullptr) {
            return nullptr;
        }
        glue.input = grown;
        glue.inputSize = wanted;
    }
    return glue.input;
}

// Empties the structure. 1 on success; 0 when memory ran out.
WEB_EXPORT int web_clear(int kind) {
    if (!kinds::isKind(kind)) {
        return 0;
    }
    costs::restart();
    const auto structure = static_cast<Kind>(kind);
    const char* const creates[] = {"avl::AVL_Create",       "bst::BST_Create",
                                   "max_heap::heapCreate",  "number_list::createList",
                                   "word_list::createList", "bi_word_list::createList"};
    frames::dropAll();  // they drew what the structure held
    frames::begin(structure, creates[kind]);
    if (!(kinds::isList(structure) ? lists::make(structure) : trees::make(structure))) {
        return 0;
    }
    frames::take(frames::kGlueStep, "cleared", frames::kNoMarks);
    return 1;
}

// Inserts `value`, or for a word list the word in the input buffer. The
// trees and the heap: 1 done; 0 not (no memory for a node, or the heap is
// full). The lists: addNode's result, 0 linked, 1 already there (a word
// counted), -1 no memory. The structure is unchanged when nothing was done.
WEB_EXPORT int web_insert(int kind, int value) {
    return _operate(kind, value, lists::insert, trees::insert);
}

// Deletes one copy of `value` (the binary search tree, the number list) or
// the word in the input buffer: 1 done, 0 not there.
WEB_EXPORT int web_delete(int kind, int value) {
    return _operate(kind, value, lists::remove, trees::remove);
}

// Takes the greatest value out of the heap: 1 done (web_taken gives it), 0 empty.
WEB_EXPORT int web_take(int kind) {
    _begin();
    if (kind != kinds::kHeap || !_present(kind)) {
        return _absent();
    }
    return trees::take(&glue.taken);
}

WEB_EXPORT int web_taken() {
    return glue.taken;
}

// Looks `value`, or the word in the input buffer, up: 1 found (the last
// frame marks it), 0 not there.
WEB_EXPORT int web_lookup(int kind, int value) {
    return _operate(kind, value, lists::lookup, trees::lookup);
}

// What the last operation recorded cost in `category` (web/costs.h: 0 nodes
// compared, 1 links followed, 2 rotations, 3 swaps), counted from its
// module's reports; the operations replayed after it count nothing.
WEB_EXPORT int web_cost(int category) {
    return category >= 0 && category < costs::kCategories
               ? costs::total(costs::last(), static_cast<costs::Category>(category))
               : 0;
}

// The category's name, as the page writes it; "" past the last.
WEB_EXPORT const char* web_cost_name(int category) {
    return category >= 0 && category < costs::kCategories ? costs::kNames[category] : "";
}

// 1: some report of the structure numbered `kind` counts in `category`.
WEB_EXPORT int web_cost_applies(int kind, int category) {
    return kinds::isKind(kind) && category >= 0 && category < costs::kCategories &&
           costs::applies(static_cast<Kind>(kind), static_cast<costs::Category>(category));
}

// Reads the `size` bytes of pasted text in the input buffer into words, as
// the word programs read their input (text_reader's readWord). The words,
// each zero-terminated, one after another, and an empty one after the last;
// null when memory ran out or the text could not be read.
WEB_EXPORT const char* web_split(int size) {
    std::free(glue.words);
    glue.words = nullptr;
    if (web_input(size) == nullptr) {
        return nullptr;
    }
    std::FILE* in = fmemopen(glue.input, static_cast<std::size_t>(size), "r");
    std::FILE* out = open_memstream(&glue.words, &glue.wordsSize);
    text_reader::TextBuffer buffer{};
    int kept = in != nullptr && out != nullptr &&
               text_reader::createBuffer(&buffer, text_reader::kInitialCapacity);
    text_reader::ReadStatus status = text_reader::ReadStatus::End;
    while (kept && (status = text_reader::readWord(in, &buffer)) == text_reader::ReadStatus::Ok) {
        kept = std::fwrite(buffer.text, 1, buffer.length + 1, out) == buffer.length + 1;
    }
    if (buffer.text != nullptr) {
        text_reader::releaseBuffer(&buffer);
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    kept = kept && std::fputc('\0', out) != EOF;
    if (out != nullptr && std::fclose(out) != 0) {
        kept = 0;
    }
    if (!kept || status != text_reader::ReadStatus::End) {
        std::free(glue.words);
        glue.words = nullptr;
    }
    return glue.words;
}

// The number of values the structure holds.
WEB_EXPORT int web_count(int kind) {
    return _present(kind) ? _count(static_cast<Kind>(kind)) : 0;
}

// The structure's current state as SVG, drawn for the page. Null when memory
// ran out.
WEB_EXPORT const char* web_state_svg(int kind) {
    if (!_present(kind)) {
        return nullptr;
    }
    const auto structure = static_cast<Kind>(kind);
    drawing::Drawing drawn{};
    const int made = kinds::isList(structure)
                         ? lists::draw(structure, &drawn, picture::Mode::kPageState, "")
                         : trees::draw(structure, &drawn, picture::Mode::kPageState, "");
    if (!made) {
        return nullptr;
    }
    char* text = drawing::svg(&drawn, "the current state");
    drawing::release(&drawn);
    return _handOut(text);
}

// The checker on the current state: 1 accepts; the words in web_state_verdict.
WEB_EXPORT int web_state_holds(int kind) {
    char verdict[frames::kTextSize];
    return _present(kind) && _verdict(static_cast<Kind>(kind), verdict);
}

WEB_EXPORT const char* web_state_verdict(int kind) {
    static char verdict[frames::kTextSize];
    if (!_present(kind)) {
        return kinds::isKind(kind) && kinds::isList(static_cast<Kind>(kind))
                   ? "the list could not be made"
                   : "the structure could not be made";
    }
    _verdict(static_cast<Kind>(kind), verdict);
    return verdict;
}

// What the module's own print writes of the structure now (avl::printTree,
// bst::printTree, max_heap::heapPrint, each list's printList). Null when the
// structure is absent or the text could not be had.
WEB_EXPORT const char* web_state_text(int kind) {
    if (!_present(kind)) {
        return _handOut(nullptr);
    }
    const auto structure = static_cast<Kind>(kind);
    return _handOut(kinds::isList(structure) ? lists::printed(structure)
                                             : trees::printed(structure));
}

// For the tests: the `nth` growth of a drawing's SVG text from now on fails
// (drawing.h); 0 lets every one succeed.
WEB_EXPORT void web_fail_svg_growth(int nth) {
    drawing::failSvgGrowth(nth);
}

// The programs' generator, as the native C library's: seeded as
// srand((unsigned) time(NULL)) seeds it, then each draw as rand() gives it,
// so that a fill draws the numbers its program draws at the same second.
WEB_EXPORT void web_srand(unsigned seed) {
    native_rand::seed(&glue.draws, seed);
}

WEB_EXPORT int web_rand() {
    return native_rand::next(&glue.draws);
}

// The types of a batch's operations, in the order of their numbers,
// separated by blanks: "insert delete take".
WEB_EXPORT const char* web_operations() {
    return "insert delete take";
}

// Room for `count` operations (type and value, two ints each) that the page
// writes before web_replay. Null when memory ran out.
WEB_EXPORT Operation* web_batch(int count) {
    if (count > glue.batchSize) {
        // From malloc, as the glue's other buffers: the allocations the
        // tests make fail (failing_new.cpp) are the modules' alone.
        auto* grown = static_cast<Operation*>(
            std::realloc(glue.batch, static_cast<std::size_t>(count) * sizeof(Operation)));
        if (grown == nullptr) {
            return nullptr;
        }
        glue.batch = grown;
        glue.batchSize = count;
    }
    return glue.batch;
}

// Does the first `count` operations of the batch on the structure `kind` (a
// tree, the heap or the number list; a word list takes its words one call
// at a time), one after another in one call, as the page's replay of a link
// does them, until one is refused: that one's result then stands in place
// of its type. The number of operations done before the one refused; count
// when none was; kNoStructure when the structure is absent or takes no
// batch. Frames are recorded only as web_record says.
WEB_EXPORT int web_replay(int kind, int count) {
    if (!_present(kind) || static_cast<Kind>(kind) == kinds::kWords ||
        static_cast<Kind>(kind) == kinds::kBiWords || count > glue.batchSize) {
        return _absent();
    }
    const auto structure = static_cast<Kind>(kind);
    if (!kinds::isList(structure)) {
        return trees::replay(structure, glue.batch, count, &glue.taken);
    }
    for (int at = 0; at < count; ++at) {
        Operation* operation = &glue.batch[at];
        const int result = _replayOnNumbers(*operation);
        if (!_doneOnNumbers(operation->type, result)) {
            operation->type = result;
            return at;
        }
    }
    return count;
}

// For the page's measures: the bytes the modules and the glue hold from the
// allocator now; -1 outside the page's build.
WEB_EXPORT int web_memory_in_use() {
#ifdef __EMSCRIPTEN__
    return static_cast<int>(mallinfo().uordblks);
#else
    return -1;
#endif
}
