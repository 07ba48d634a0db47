#include "docs/draw/picture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"
#include "numbers/number_list.h"
#include "words/bi_word_list.h"
#include "words/word_list.h"

namespace picture {

namespace {

// The geometry, in SVG user units (pixels at 100 %).
constexpr int kColumnWidth = 40;      // one in-order column, one array box
constexpr int kLevelHeight = 56;      // from one level of the tree to the next
constexpr int kRadius = 15;           // a node's circle
constexpr int kMargin = 20;           // around the content of a panel
constexpr int kCaptionBaseline = 26;  // the caption line
constexpr int kTreeTop = 64;          // the centre of the root's circle
constexpr int kBoxHeight = 28;        // an array box
constexpr int kBoxGap = 24;           // from the lowest circle to the array
constexpr int kIndexGap = 14;         // from an array box to its slot number
constexpr int kCaptionCharWidth = 8;  // about one bold character of the caption's font

// The height an AVL node stores; a node of the other tree stores none.
int _storedHeight(const avl::AvlNode* node) {
    return node == nullptr ? 0 : node->subtreeHeight;
}
int _storedHeight(const bst::BstNode* /*node*/) {
    return 0;
}

// Both trees' nodes hold `number`, `leftChild` and `rightChild`, so one walk
// serves the two node types. Nodes are numbered in pre-order, so a parent's
// index is known before its children are added; columns are handed out in
// in-order order. 1 on success; 0 when the panel is full.
template <typename TreeNode>
int _addSubtree(Panel* panel, const TreeNode* node, int level, int parent, int side, int* column) {
    if (node == nullptr) {
        return 1;
    }
    if (panel->nodeCount == panel->nodeCapacity) {
        return 0;
    }
    const int index = panel->nodeCount++;
    Node* drawn = &panel->nodes[index];
    drawn->number = node->number;
    drawn->level = level;
    drawn->parent = parent;
    drawn->side = side;
    drawn->height = _storedHeight(node);
    drawn->balance = _storedHeight(node->leftChild) - _storedHeight(node->rightChild);
    drawn->key = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
    drawn->mark = 0;
    if (level + 1 > panel->levels) {
        panel->levels = level + 1;
    }
    if (!_addSubtree(panel, node->leftChild, level + 1, index, 0, column)) {
        return 0;
    }
    drawn->column = (*column)++;
    return _addSubtree(panel, node->rightChild, level + 1, index, 1, column);
}

void _startPanel(Panel* panel, const char* caption) {
    panel->caption = caption;
    panel->nodeCount = 0;
    panel->levels = 0;
    panel->isHeap = 0;
    panel->slotCount = 0;
}

template <typename Tree>
int _drawTree(Panel* panel, const Tree* tree, const char* caption) {
    _startPanel(panel, caption);
    int column = 0;
    if (!_addSubtree(panel, tree->root, 0, -1, 0, &column)) {
        panel->nodeCount = 0;
        panel->levels = 0;
        return 0;
    }
    return 1;
}

// Hands out in-order columns over a heap's implicit tree, below slot `slot`.
void _heapColumns(Panel* panel, int slot, int* column) {
    if (slot >= panel->nodeCount) {
        return;
    }
    _heapColumns(panel, 2 * slot + 1, column);
    panel->nodes[slot].column = (*column)++;
    _heapColumns(panel, 2 * slot + 2, column);
}

// --- the text ---

// A drawing's text is appended to piece by piece: each tag, each attribute
// name and each number. The numbers are written in decimal here rather than
// through printf, whose parsing of the format at every call cost most of
// the time of a large drawing under WebAssembly; what is written is what
// %d, %lu and %lld would write. An append is a check of the room left and
// a copy; the rare growth is a call of its own.

constexpr std::size_t kFirstRoom = 1 << 16;  // a small drawing's whole text

// Grows the text so that `more` bytes and the terminator fit past its end,
// by doubling. 1 on success; 0 when the growth failed, the text then marked
// as failed and left as it was.
int _grow(Text* text, std::size_t more) {
    const std::size_t needed = text->length + more + 1;
    std::size_t wanted = text->capacity == 0 ? kFirstRoom : text->capacity;
    while (wanted < needed) {
        wanted *= 2;
    }
    void* grown =
        text->grow != nullptr ? text->grow(text->bytes, wanted) : std::realloc(text->bytes, wanted);
    if (grown == nullptr) {
        text->failed = 1;
        return 0;
    }
    text->bytes = static_cast<char*>(grown);
    text->capacity = wanted;
    return 1;
}

// Room for `more` bytes and the terminator past the text's end. 1 when
// there is; 0 when a growth failed, now or before.
int _makeRoom(Text* text, std::size_t more) {
    if (text->failed) {
        return 0;
    }
    return text->length + more < text->capacity || _grow(text, more);
}

void _putBytes(Text* text, const char* bytes, std::size_t size) {
    if (!_makeRoom(text, size)) {
        return;
    }
    std::memcpy(text->bytes + text->length, bytes, size);
    text->length += size;
    text->bytes[text->length] = '\0';
}

void _put(Text* text, const char* string) {
    _putBytes(text, string, std::strlen(string));
}

void _putChar(Text* text, char byte) {
    _putBytes(text, &byte, 1);
}

// The digits are counted first, so that they are written in place, from the
// last one back.
void _putUnsigned(Text* text, unsigned long long value) {
    std::size_t digits = 1;
    for (unsigned long long rest = value / 10; rest != 0; rest /= 10) {
        ++digits;
    }
    if (!_makeRoom(text, digits)) {
        return;
    }
    text->length += digits;
    text->bytes[text->length] = '\0';
    char* at = text->bytes + text->length;
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
}

void _putNumber(Text* text, long long value) {
    if (value < 0) {
        _putChar(text, '-');
        // The magnitude taken in unsigned arithmetic, which holds the most
        // negative value's too.
        _putUnsigned(text, 0ULL - static_cast<unsigned long long>(value));
        return;
    }
    _putUnsigned(text, static_cast<unsigned long long>(value));
}

// `before`, then the two numbers with a blank between them: "M 10 20".
void _putPair(Text* text, const char* before, int first, int second) {
    _put(text, before);
    _putNumber(text, first);
    _putChar(text, ' ');
    _putNumber(text, second);
}

// ` name="value"`, for an attribute whose value is a number.
void _attribute(Text* text, const char* name, long long value) {
    _putChar(text, ' ');
    _put(text, name);
    _put(text, "=\"");
    _putNumber(text, value);
    _putChar(text, '"');
}

// ` name="value"`, for an attribute whose value is a node's key.
void _keyAttribute(Text* text, const char* name, unsigned long key) {
    _putChar(text, ' ');
    _put(text, name);
    _put(text, "=\"");
    _putUnsigned(text, key);
    _putChar(text, '"');
}

// ` name="s1n4"`, for an attribute that names node `index` of state `state`.
void _nodeAttribute(Text* text, const char* name, int state, int index) {
    _putChar(text, ' ');
    _put(text, name);
    _put(text, "=\"s");
    _putNumber(text, state);
    _putChar(text, 'n');
    _putNumber(text, index);
    _putChar(text, '"');
}

// Writes `text` with the characters that SVG reserves replaced.
void _writeText(Text* out, const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        switch (*at) {
            case '&':
                _put(out, "&amp;");
                break;
            case '<':
                _put(out, "&lt;");
                break;
            case '>':
                _put(out, "&gt;");
                break;
            case '"':
                _put(out, "&quot;");
                break;
            default:
                _putChar(out, *at);
        }
    }
}

// Opens an SVG document of `width` by `height`, its root carrying
// `attributes` too (each with its leading blank), with its title and a white
// background.
void _writeSvgStart(Text* out, const char* title, int width, int height, const char* attributes) {
    _put(out, "<svg xmlns=\"http://www.w3.org/2000/svg\"");
    _attribute(out, "width", width);
    _attribute(out, "height", height);
    _putPair(out, " viewBox=\"0 0 ", width, height);
    _put(out, "\" font-family=\"sans-serif\" font-size=\"13\"");
    _put(out, attributes);
    _put(out, ">\n<title>");
    _writeText(out, title);
    _put(out, "</title>\n");
    _put(out, "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n");
}

// The line above a panel's picture.
void _writeCaption(Text* out, const char* caption) {
    _put(out, "<text");
    _attribute(out, "x", kMargin);
    _attribute(out, "y", kCaptionBaseline);
    _put(out, " font-weight=\"bold\">");
    _writeText(out, caption);
    _put(out, "</text>\n");
}

// A heap's boxes: one per slot drawn, and at least one per value.
int _boxCount(const Panel* panel) {
    return panel->slotCount > panel->nodeCount ? panel->slotCount : panel->nodeCount;
}

int _width(const Panel* panel) {
    const int columns = panel->isHeap ? _boxCount(panel) : panel->nodeCount;
    const int content = columns * kColumnWidth;  // a column, or a box, per node
    const int caption = static_cast<int>(std::strlen(panel->caption)) * kCaptionCharWidth;
    return 2 * kMargin + (content > caption ? content : caption);
}

// The lowest point of the tree: the bottom of its lowest circle.
int _treeBottom(const Panel* panel) {
    if (panel->levels == 0) {
        return kTreeTop - kRadius;
    }
    return kTreeTop + (panel->levels - 1) * kLevelHeight + kRadius;
}

int _height(const Panel* panel) {
    int bottom = _treeBottom(panel);
    if (panel->isHeap) {
        bottom += kBoxGap + kBoxHeight + kIndexGap;
    }
    return bottom + kMargin;
}

int _nodeX(const Node* node) {
    return kMargin + node->column * kColumnWidth + kColumnWidth / 2;
}

int _nodeY(const Node* node) {
    return kTreeTop + node->level * kLevelHeight;
}

// A line from (x1, y1) to (x2, y2), left open for more attributes.
void _writeLine(Text* out, int x1, int y1, int x2, int y2) {
    _attribute(out, "x1", x1);
    _attribute(out, "y1", y1);
    _attribute(out, "x2", x2);
    _attribute(out, "y2", y2);
}

// The links first, so that the circles drawn after them cover their ends.
void _writeLinks(Text* out, const Panel* panel, int state) {
    for (int index = 0; index < panel->nodeCount; ++index) {
        const Node* child = &panel->nodes[index];
        if (child->parent < 0) {
            continue;
        }
        const Node* parent = &panel->nodes[child->parent];
        _put(out, "<line");
        if (panel->mode != Mode::kPageStep) {
            _nodeAttribute(out, "data-parent", state, child->parent);
            _nodeAttribute(out, "data-child", state, index);
            _put(out, child->side ? " data-side=\"right\"" : " data-side=\"left\"");
        }
        _writeLine(out, _nodeX(parent), _nodeY(parent), _nodeX(child), _nodeY(child));
        _put(out,
             panel->mode == Mode::kDocs ? " stroke=\"#666\" stroke-width=\"1.5\"/>\n" : "/>\n");
    }
}

// A tree node's mark on the page: the node a step is about, or one of the
// path a search took down to it.
const char* _nodeMark(const Node* node) {
    return node->mark == 1 ? " data-mark=\"1\"" : node->mark == 2 ? " data-path=\"1\"" : "";
}

void _writeNodes(Text* out, const Panel* panel, int state) {
    for (int index = 0; index < panel->nodeCount; ++index) {
        const Node* node = &panel->nodes[index];
        const int x = _nodeX(node);
        const int y = _nodeY(node);
        _put(out, "<circle");
        if (panel->mode != Mode::kPageStep) {
            _nodeAttribute(out, "id", state, index);
            _attribute(out, "data-number", node->number);
        }
        if (panel->mode != Mode::kDocs) {
            _keyAttribute(out, "data-key", node->key);
            _put(out, _nodeMark(node));
        }
        _attribute(out, "cx", x);
        _attribute(out, "cy", y);
        _attribute(out, "r", kRadius);
        if (panel->mode == Mode::kDocs) {
            _put(out, " fill=\"#fff4d6\" stroke=\"#333\" stroke-width=\"1.5\"/>\n");
            _put(out, "<text");
            _attribute(out, "x", x);
            _attribute(out, "y", y + 5);
            _put(out, " text-anchor=\"middle\">");
            _putNumber(out, node->number);
            _put(out, "</text>\n");
            continue;
        }
        _put(out, "/>\n");
        if (!panel->labelled) {
            continue;
        }
        // On the page the labels move with their circle, so they name its key.
        _put(out, "<text");
        _keyAttribute(out, "data-label", node->key);
        _attribute(out, "x", x);
        _attribute(out, "y", y + 5);
        _putChar(out, '>');
        _putNumber(out, node->number);
        _put(out, "</text>\n");
        if (node->height > 0) {
            _put(out, "<text");
            _keyAttribute(out, "data-label", node->key);
            _put(out, " data-dy=\"27\"");
            _attribute(out, "x", x);
            _attribute(out, "y", y + 27);
            _put(out, " class=\"height\">h");
            _putNumber(out, node->height);
            // The balance is written with its sign, 0 as "+0": "b+1", "b+0", "b-1".
            _put(out, node->balance < 0 ? " b" : " b+");
            _putNumber(out, node->balance);
            _put(out, "</text>\n");
        }
    }
}

// The heap's array: slot i, left to right, with its index below it.
void _writeArray(Text* out, const Panel* panel) {
    const int top = _treeBottom(panel) + kBoxGap;
    const int boxes = _boxCount(panel);
    for (int slot = 0; slot < boxes; ++slot) {
        const int x = kMargin + slot * kColumnWidth;
        const int used = slot < panel->nodeCount;
        const int marked = used && panel->nodes[slot].mark;
        _put(out, "<rect");
        if (panel->mode != Mode::kPageStep) {
            _attribute(out, "data-slot", slot);
            if (used) {
                _attribute(out, "data-value", panel->nodes[slot].number);
            } else {
                _put(out, " class=\"unused\"");
            }
        }
        _put(out, marked ? " data-mark=\"1\"" : "");
        _attribute(out, "x", x);
        _attribute(out, "y", top);
        _attribute(out, "width", kColumnWidth);
        _attribute(out, "height", kBoxHeight);
        _put(out, " fill=\"#e8f0ff\" stroke=\"#333\"/>\n");
        if (used) {
            _put(out, "<text");
            _attribute(out, "x", x + kColumnWidth / 2);
            _attribute(out, "y", top + kBoxHeight / 2 + 5);
            _put(out, " text-anchor=\"middle\">");
            _putNumber(out, panel->nodes[slot].number);
            _put(out, "</text>\n");
        }
        _put(out, "<text");
        _attribute(out, "x", x + kColumnWidth / 2);
        _attribute(out, "y", top + kBoxHeight + kIndexGap - 2);
        _put(out, " text-anchor=\"middle\" font-size=\"10\" fill=\"#777\">");
        _putNumber(out, slot);
        _put(out, "</text>\n");
    }
}

void _writePanel(Text* out, const Panel* panel, int state, int left) {
    _put(out, "<g");
    _attribute(out, "data-state", state);
    _put(out, " transform=\"translate(");
    _putNumber(out, left);
    _put(out, " 0)\">\n");
    _writeCaption(out, panel->caption);
    _writeLinks(out, panel, state);
    _writeNodes(out, panel, state);
    if (panel->isHeap) {
        _writeArray(out, panel);
    }
    _put(out, "</g>\n");
}

// --- lists ---

// The geometry of a list: a row of boxes, the forward links above the middle
// of each box, the backward ones below it, `front` pointing down into the
// first box and `rear` up into the last.
constexpr int kListBoxTop = 64;      // the top of every box
constexpr int kListBoxHeight = 40;   // a box: its word or number, and a word's count
constexpr int kListGap = 36;         // from one box to the next: room for the arrows
constexpr int kListNullWidth = 40;   // the "NULL" past the last node
constexpr int kListLabelChars = 20;  // the longest word written whole on its box
constexpr int kListCharWidth = 8;    // about one character of a box's label
constexpr int kListBoxMinimum = 56;  // the narrowest box
constexpr int kListHeaderRise = 22;  // from the top of a box up to the `front` label
constexpr int kListFooterDrop = 30;  // from the bottom of a box down to the `rear` label

// The bytes a page's link keeps as they are; every other byte of a word is
// written %XX. The page's fragment code keeps the same set.
int _keptInLink(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || (byte != '\0' && std::strchr("-._~!$()*+=:@/?", byte));
}

void _writeEncodedWord(Text* out, const char* word) {
    const char* const hexDigits = "0123456789ABCDEF";
    for (const char* at = word; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (_keptInLink(byte)) {
            _putChar(out, *at);
        } else {
            const char encoded[3] = {'%', hexDigits[byte >> 4], hexDigits[byte & 0xF]};
            _putBytes(out, encoded, sizeof encoded);
        }
    }
}

// The number of bytes of `word` written on its box: the whole word up to
// kListLabelChars bytes; a longer one is cut before a UTF-8 character that
// would pass that, and shown cut.
std::size_t _labelBytes(const char* word, int* cut) {
    const std::size_t length = std::strlen(word);
    *cut = length > static_cast<std::size_t>(kListLabelChars);
    if (!*cut) {
        return length;
    }
    std::size_t end = kListLabelChars - 2;
    // A byte 10xxxxxx continues a character: the cut goes before its lead byte.
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

// A word on its box: the characters SVG reserves escaped, and control bytes,
// which a document cannot hold, shown as '?'.
void _writeLabel(Text* out, const char* word) {
    int cut = 0;
    const std::size_t bytes = _labelBytes(word, &cut);
    for (std::size_t at = 0; at < bytes; ++at) {
        const char single[2] = {word[at], '\0'};
        const auto byte = static_cast<unsigned char>(word[at]);
        _writeText(out, byte < 0x20 || byte == 0x7F ? "?" : single);
    }
    if (cut) {
        _put(out, "\u2026");
    }
}

// The characters of `number` in decimal, its sign included.
int _digits(int number) {
    int chars = number < 0 ? 2 : 1;
    for (int rest = number / 10; rest != 0; rest /= 10) {
        ++chars;
    }
    return chars;
}

int _boxWidth(const ListPanel* panel) {
    int widest = 0;
    for (int index = 0; index < panel->itemCount; ++index) {
        const ListItem* item = &panel->items[index];
        int chars = _digits(item->number);
        if (item->word != nullptr) {
            const std::size_t length = std::strlen(item->word);
            chars = length > static_cast<std::size_t>(kListLabelChars) ? kListLabelChars
                                                                       : static_cast<int>(length);
        }
        widest = chars > widest ? chars : widest;
    }
    const int width = widest * kListCharWidth + 16;
    return width > kListBoxMinimum ? width : kListBoxMinimum;
}

int _listWidth(const ListPanel* panel) {
    const int content = panel->itemCount * (_boxWidth(panel) + kListGap) + kListNullWidth;
    const int caption = static_cast<int>(std::strlen(panel->caption)) * kCaptionCharWidth;
    return 2 * kMargin + (content > caption ? content : caption);
}

int _listHeight() {
    return kListBoxTop + kListBoxHeight + kListFooterDrop + 14 + kMargin;
}

void _startList(ListPanel* panel, const char* caption, int twoWay) {
    panel->caption = caption;
    panel->itemCount = 0;
    panel->twoWay = twoWay;
    panel->predecessor = -1;
    panel->locus = -1;
    panel->rear = -1;
}

// The index of `node` in the panel (-1: null, or no node of the list): most
// often the node at `before`, so that only a broken link costs a search.
template <typename Node>
int _indexOf(const ListPanel* panel, const Node* node, int before) {
    const unsigned long key = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
    if (node == nullptr) {
        return -1;
    }
    return before >= 0 && panel->items[before].key == key ? before : listIndex(panel, key);
}

// Both word lists' nodes hold `entry` and `forward`, so one walk serves the
// two; the two-way list's `backward` links and `rear` are read after it.
template <typename List>
int _drawWords(ListPanel* panel, const List* list, const char* caption, int twoWay) {
    _startList(panel, caption, twoWay);
    for (const auto* node = list->front; node != nullptr; node = node->forward) {
        if (panel->itemCount == panel->itemCapacity) {
            panel->itemCount = 0;
            return 0;
        }
        ListItem* item = &panel->items[panel->itemCount++];
        item->word = node->entry->word;
        item->number = 0;
        item->count = node->entry->occurrences;
        item->key = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
        item->backward = -1;
    }
    if constexpr (requires { list->rear; }) {
        int index = 0;
        for (const auto* node = list->front; node != nullptr; node = node->forward, ++index) {
            panel->items[index].backward = _indexOf(panel, node->backward, index - 1);
        }
        panel->rear = _indexOf(panel, list->rear, panel->itemCount - 1);
    }
    return 1;
}

// Opens a link's line: its kind and, in a state, the ids of its ends, "s1n4"
// for the fifth node. A link starts at node `tail`, or when that is -1 at
// the header field named `field` ("s1front"); it ends at node `head`, or at
// "s1null" when `head` is past the last node.
void _writeEnds(Text* out, const ListPanel* panel, const char* link, const char* field, int tail,
                int head) {
    _put(out, "<line data-link=\"");
    _put(out, link);
    _putChar(out, '"');
    if (panel->mode == Mode::kPageStep) {
        return;
    }
    if (tail >= 0) {
        _nodeAttribute(out, "data-from", 1, tail);
    } else {
        _put(out, " data-from=\"s1");
        _put(out, field);
        _putChar(out, '"');
    }
    if (head < panel->itemCount) {
        _nodeAttribute(out, "data-to", 1, head);
    } else {
        _put(out, " data-to=\"s1null\"");
    }
}

// A line from (x1, y1) to (x2, y2) ending in an arrowhead; the head points
// along the line, which runs level or upright.
void _writeArrow(Text* out, int x1, int y1, int x2, int y2) {
    _writeLine(out, x1, y1, x2, y2);
    _put(out, "/>\n");
    const int dx = x2 > x1 ? -6 : (x2 < x1 ? 6 : 0);
    const int dy = y2 > y1 ? -6 : (y2 < y1 ? 6 : 0);
    _put(out, "<path class=\"head\" d=\"");
    _putPair(out, "M ", x2, y2);                                           // the tip
    _putPair(out, " l ", dx + (dy != 0 ? 4 : 0), dy + (dx != 0 ? 4 : 0));  // back, to one side
    _putPair(out, " l ", dy != 0 ? -8 : 0, dx != 0 ? -8 : 0);              // across to the other
    _put(out, " z\"/>\n");
}

void _writeListLinks(Text* out, const ListPanel* panel, int boxWidth) {
    const int step = boxWidth + kListGap;
    const int forwardY = kListBoxTop + kListBoxHeight / 2 - 8;
    const int backwardY = kListBoxTop + kListBoxHeight / 2 + 8;
    const int bottom = kListBoxTop + kListBoxHeight;
    for (int index = 0; index < panel->itemCount; ++index) {
        const int right = kMargin + index * step + boxWidth;
        _writeEnds(out, panel, "next", "", index, index + 1);
        _writeArrow(out, right, forwardY, right + kListGap, forwardY);
        const int behind = panel->items[index].backward;
        if (panel->twoWay && behind >= 0) {
            _writeEnds(out, panel, "back", "", index, behind);
            _writeArrow(out, right - boxWidth, backwardY, kMargin + behind * step + boxWidth,
                        backwardY);
        }
    }
    const int firstX = panel->itemCount > 0 ? kMargin + boxWidth / 2 : kMargin + kListNullWidth / 2;
    _writeEnds(out, panel, "front", "front", -1, 0);
    _writeArrow(out, firstX, kListBoxTop - kListHeaderRise + 4, firstX, kListBoxTop);
    if (panel->twoWay) {
        // `rear` names the last node, or null, drawn as the end.
        const int rear = panel->rear >= 0 ? panel->rear : panel->itemCount;
        const int rearX = rear < panel->itemCount ? kMargin + rear * step + boxWidth / 2
                                                  : kMargin + rear * step + kListNullWidth / 2;
        _writeEnds(out, panel, "rear", "rear", -1, rear);
        _writeArrow(out, rearX, bottom + kListFooterDrop - 12, rearX, bottom);
    }
}

const char* _listMark(const ListPanel* panel, int index) {
    if (index == panel->predecessor) {
        return " data-mark=\"predecessor\"";
    }
    return index == panel->locus ? " data-mark=\"locus\"" : "";
}

void _writeListNodes(Text* out, const ListPanel* panel, int boxWidth) {
    const int step = boxWidth + kListGap;
    const int inState = panel->mode != Mode::kPageStep;
    for (int index = 0; index < panel->itemCount; ++index) {
        const ListItem* item = &panel->items[index];
        const int x = kMargin + index * step;
        _put(out, "<rect");
        if (inState) {
            _nodeAttribute(out, "id", 1, index);
            if (item->word == nullptr) {
                _attribute(out, "data-number", item->number);
            } else {
                _put(out, " data-word=\"");
                _writeEncodedWord(out, item->word);
                _putChar(out, '"');
                _attribute(out, "data-count", item->count);
            }
        }
        _keyAttribute(out, "data-key", item->key);
        _put(out, _listMark(panel, index));
        _attribute(out, "x", x);
        _attribute(out, "y", kListBoxTop);
        _attribute(out, "width", boxWidth);
        _attribute(out, "height", kListBoxHeight);
        _put(out, "/>\n");
        // On the page the labels move with their box, so they name its key.
        _put(out, "<text");
        _keyAttribute(out, "data-label", item->key);
        _attribute(out, "x", x + boxWidth / 2);
        _attribute(out, "y", kListBoxTop + (item->word == nullptr ? 25 : 17));
        _putChar(out, '>');
        if (item->word == nullptr) {
            _putNumber(out, item->number);
        } else {
            _writeLabel(out, item->word);
        }
        _put(out, "</text>\n");
        if (item->word != nullptr) {
            _put(out, "<text");
            _keyAttribute(out, "data-label", item->key);
            _attribute(out, "x", x + boxWidth / 2);
            _attribute(out, "y", kListBoxTop + 33);
            _put(out, " class=\"count\">");
            _putNumber(out, item->count);
            _put(out, "</text>\n");
        }
    }
    const int nullX = kMargin + panel->itemCount * step;
    _put(out, inState ? "<text id=\"s1null\"" : "<text");
    _put(out, panel->locus == panel->itemCount ? " data-mark=\"locus\"" : "");
    _attribute(out, "x", nullX + 2);
    _attribute(out, "y", kListBoxTop + kListBoxHeight / 2 + 5);
    _put(out, " class=\"null\">NULL</text>\n");
    const int bottom = kListBoxTop + kListBoxHeight;
    _put(out, inState ? "<text id=\"s1front\"" : "<text");
    _attribute(out, "x", kMargin);
    _attribute(out, "y", kListBoxTop - kListHeaderRise);
    _put(out, " class=\"pointer\">front</text>\n");
    if (panel->twoWay) {
        // Below the node `rear` names (or the end), as `front` stands above the first.
        const int rear = panel->rear >= 0 ? panel->rear : panel->itemCount;
        _put(out, inState ? "<text id=\"s1rear\"" : "<text");
        _attribute(out, "x", kMargin + rear * step);
        _attribute(out, "y", bottom + kListFooterDrop + 4);
        _put(out, " class=\"pointer\">rear</text>\n");
    }
}

}  // namespace

Panel emptyPanel(Node* nodes, int nodeCapacity, Mode mode) {
    Panel panel{};
    panel.caption = "";
    panel.nodes = nodes;
    panel.nodeCapacity = nodeCapacity;
    panel.mode = mode;
    panel.labelled = 1;
    return panel;
}

int drawAvl(Panel* panel, const avl::AvlTree* tree, const char* caption) {
    return _drawTree(panel, tree, caption);
}

int drawBst(Panel* panel, const bst::BstTree* tree, const char* caption) {
    return _drawTree(panel, tree, caption);
}

int drawHeap(Panel* panel, const max_heap::MaxHeap* heap, const char* caption) {
    _startPanel(panel, caption);
    panel->isHeap = 1;
    const int count = heap->lastIndex + 1;
    if (count > panel->nodeCapacity) {
        return 0;
    }
    panel->nodeCount = count;
    panel->slotCount = count;
    for (int slot = 0; slot < count; ++slot) {
        Node* node = &panel->nodes[slot];
        node->number = heap->slots[slot];
        node->height = 0;
        node->balance = 0;
        node->key = static_cast<unsigned long>(slot);  // a slot; the page follows values itself
        node->mark = 0;
        node->parent = slot == 0 ? -1 : (slot - 1) / 2;
        node->side = slot == 0 ? 0 : (slot % 2 == 0 ? 1 : 0);
        node->level = slot == 0 ? 0 : panel->nodes[node->parent].level + 1;
        if (node->level + 1 > panel->levels) {
            panel->levels = node->level + 1;
        }
    }
    int column = 0;
    _heapColumns(panel, 0, &column);
    return 1;
}

void releaseText(Text* text) {
    std::free(text->bytes);
    text->bytes = nullptr;
    text->length = 0;
    text->capacity = 0;
    text->failed = 0;
}

int writeSvg(Text* out, const char* title, const Panel* panels, int panelCount) {
    int width = 0;
    int height = 0;
    for (int index = 0; index < panelCount; ++index) {
        width += _width(&panels[index]);
        if (_height(&panels[index]) > height) {
            height = _height(&panels[index]);
        }
    }
    _writeSvgStart(out, title, width, height, "");
    int left = 0;
    for (int index = 0; index < panelCount; ++index) {
        _writePanel(out, &panels[index], index + 1, left);
        left += _width(&panels[index]);
    }
    _put(out, "</svg>\n");
    return !out->failed;
}

int drawNumberList(ListPanel* panel, const number_list::NumberList* list, const char* caption) {
    _startList(panel, caption, 0);
    for (const number_list::NumberListNode* node = list->front; node != nullptr;
         node = node->forward) {
        if (panel->itemCount == panel->itemCapacity) {
            panel->itemCount = 0;
            return 0;
        }
        ListItem* item = &panel->items[panel->itemCount++];
        item->word = nullptr;
        item->number = node->number;
        item->count = 1;
        item->key = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node));
        item->backward = -1;
    }
    return 1;
}

int drawWordList(ListPanel* panel, const word_list::WordList* list, const char* caption) {
    return _drawWords(panel, list, caption, 0);
}

int drawBiWordList(ListPanel* panel, const bi_word_list::BiWordList* list, const char* caption) {
    return _drawWords(panel, list, caption, 1);
}

int listIndex(const ListPanel* panel, unsigned long key) {
    for (int index = 0; index < panel->itemCount; ++index) {
        if (panel->items[index].key == key) {
            return index;
        }
    }
    return -1;
}

int writeListSvg(Text* out, const char* title, const ListPanel* panel) {
    const int width = _listWidth(panel);
    const int height = _listHeight();
    _writeSvgStart(out, title, width, height, " class=\"list\"");
    _put(out, "<g data-state=\"1\">\n");
    _writeCaption(out, panel->caption);
    const int boxWidth = _boxWidth(panel);
    _writeListLinks(out, panel, boxWidth);
    _writeListNodes(out, panel, boxWidth);
    _put(out, "</g>\n</svg>\n");
    return !out->failed;
}

}  // namespace picture
