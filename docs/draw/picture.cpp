#include "docs/draw/picture.h"

#include <cstdint>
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

// Writes `text` with the characters that SVG reserves replaced.
void _writeText(std::FILE* out, const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        switch (*at) {
            case '&':
                std::fputs("&amp;", out);
                break;
            case '<':
                std::fputs("&lt;", out);
                break;
            case '>':
                std::fputs("&gt;", out);
                break;
            case '"':
                std::fputs("&quot;", out);
                break;
            default:
                std::fputc(*at, out);
        }
    }
}

// Opens an SVG document of `width` by `height`, its root carrying
// `attributes` too (each with its leading blank), with its title and a white
// background.
void _writeSvgStart(std::FILE* out, const char* title, int width, int height,
                    const char* attributes) {
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\"%s>\n",
                 width, height, width, height, attributes);
    std::fputs("<title>", out);
    _writeText(out, title);
    std::fputs("</title>\n", out);
    std::fputs("<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n", out);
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

// The links first, so that the circles drawn after them cover their ends.
void _writeLinks(std::FILE* out, const Panel* panel, int state) {
    for (int index = 0; index < panel->nodeCount; ++index) {
        const Node* child = &panel->nodes[index];
        if (child->parent < 0) {
            continue;
        }
        const Node* parent = &panel->nodes[child->parent];
        if (panel->mode == Mode::kPageStep) {
            std::fprintf(out, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n", _nodeX(parent),
                         _nodeY(parent), _nodeX(child), _nodeY(child));
            continue;
        }
        std::fprintf(out,
                     "<line data-parent=\"s%dn%d\" data-child=\"s%dn%d\" data-side=\"%s\" "
                     "x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"",
                     state, child->parent, state, index, child->side ? "right" : "left",
                     _nodeX(parent), _nodeY(parent), _nodeX(child), _nodeY(child));
        std::fputs(
            panel->mode == Mode::kDocs ? " stroke=\"#666\" stroke-width=\"1.5\"/>\n" : "/>\n", out);
    }
}

// A tree node's mark on the page: the node a step is about, or one of the
// path a search took down to it.
const char* _nodeMark(const Node* node) {
    return node->mark == 1 ? " data-mark=\"1\"" : node->mark == 2 ? " data-path=\"1\"" : "";
}

void _writeNodes(std::FILE* out, const Panel* panel, int state) {
    for (int index = 0; index < panel->nodeCount; ++index) {
        const Node* node = &panel->nodes[index];
        const int x = _nodeX(node);
        const int y = _nodeY(node);
        if (panel->mode == Mode::kDocs) {
            std::fprintf(out, "<circle id=\"s%dn%d\" data-number=\"%d\"", state, index,
                         node->number);
        } else if (panel->mode == Mode::kPageState) {
            std::fprintf(out, "<circle id=\"s%dn%d\" data-number=\"%d\" data-key=\"%lu\"%s", state,
                         index, node->number, node->key, _nodeMark(node));
        } else {
            std::fprintf(out, "<circle data-key=\"%lu\"%s", node->key, _nodeMark(node));
        }
        std::fprintf(out, " cx=\"%d\" cy=\"%d\" r=\"%d\"", x, y, kRadius);
        if (panel->mode == Mode::kDocs) {
            std::fputs(" fill=\"#fff4d6\" stroke=\"#333\" stroke-width=\"1.5\"/>\n", out);
            std::fprintf(out, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n", x,
                         y + 5, node->number);
            continue;
        }
        std::fputs("/>\n", out);
        if (!panel->labelled) {
            continue;
        }
        // On the page the labels move with their circle, so they name its key.
        std::fprintf(out, "<text data-label=\"%lu\" x=\"%d\" y=\"%d\">%d</text>\n", node->key, x,
                     y + 5, node->number);
        if (node->height > 0) {
            std::fprintf(out,
                         "<text data-label=\"%lu\" data-dy=\"27\" x=\"%d\" y=\"%d\" "
                         "class=\"height\">h%d b%+d</text>\n",
                         node->key, x, y + 27, node->height, node->balance);
        }
    }
}

// The heap's array: slot i, left to right, with its index below it.
void _writeArray(std::FILE* out, const Panel* panel) {
    const int top = _treeBottom(panel) + kBoxGap;
    const int boxes = _boxCount(panel);
    for (int slot = 0; slot < boxes; ++slot) {
        const int x = kMargin + slot * kColumnWidth;
        const int used = slot < panel->nodeCount;
        if (panel->mode == Mode::kPageStep) {
            std::fprintf(out, "<rect%s", used && panel->nodes[slot].mark ? " data-mark=\"1\"" : "");
        } else if (used) {
            std::fprintf(out, "<rect data-slot=\"%d\" data-value=\"%d\"%s", slot,
                         panel->nodes[slot].number,
                         panel->nodes[slot].mark ? " data-mark=\"1\"" : "");
        } else {
            std::fprintf(out, "<rect data-slot=\"%d\" class=\"unused\"", slot);
        }
        std::fprintf(out,
                     " x=\"%d\" y=\"%d\" width=\"%d\" "
                     "height=\"%d\" fill=\"#e8f0ff\" stroke=\"#333\"/>\n",
                     x, top, kColumnWidth, kBoxHeight);
        if (used) {
            std::fprintf(out, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
                         x + kColumnWidth / 2, top + kBoxHeight / 2 + 5, panel->nodes[slot].number);
        }
        std::fprintf(out,
                     "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"10\" "
                     "fill=\"#777\">%d</text>\n",
                     x + kColumnWidth / 2, top + kBoxHeight + kIndexGap - 2, slot);
    }
}

void _writePanel(std::FILE* out, const Panel* panel, int state, int left) {
    std::fprintf(out, "<g data-state=\"%d\" transform=\"translate(%d 0)\">\n", state, left);
    std::fprintf(out, "<text x=\"%d\" y=\"%d\" font-weight=\"bold\">", kMargin, kCaptionBaseline);
    _writeText(out, panel->caption);
    std::fputs("</text>\n", out);
    _writeLinks(out, panel, state);
    _writeNodes(out, panel, state);
    if (panel->isHeap) {
        _writeArray(out, panel);
    }
    std::fputs("</g>\n", out);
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
           (byte >= '0' && byte <= '9') || (byte != '\0' && std::strchr("-._~!$()*+;=:@/?", byte));
}

void _writeEncodedWord(std::FILE* out, const char* word) {
    for (const char* at = word; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (_keptInLink(byte)) {
            std::fputc(byte, out);
        } else {
            std::fprintf(out, "%%%02X", byte);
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
void _writeLabel(std::FILE* out, const char* word) {
    int cut = 0;
    const std::size_t bytes = _labelBytes(word, &cut);
    for (std::size_t at = 0; at < bytes; ++at) {
        const char single[2] = {word[at], '\0'};
        const auto byte = static_cast<unsigned char>(word[at]);
        _writeText(out, byte < 0x20 || byte == 0x7F ? "?" : single);
    }
    if (cut) {
        std::fputs("\u2026", out);
    }
}

int _boxWidth(const ListPanel* panel) {
    int widest = 0;
    for (int index = 0; index < panel->itemCount; ++index) {
        const ListItem* item = &panel->items[index];
        int chars = std::snprintf(nullptr, 0, "%d", item->number);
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
void _writeEnds(std::FILE* out, const ListPanel* panel, const char* link, const char* field,
                int tail, int head) {
    std::fprintf(out, "<line data-link=\"%s\"", link);
    if (panel->mode == Mode::kPageStep) {
        return;
    }
    if (tail >= 0) {
        std::fprintf(out, " data-from=\"s1n%d\"", tail);
    } else {
        std::fprintf(out, " data-from=\"s1%s\"", field);
    }
    if (head < panel->itemCount) {
        std::fprintf(out, " data-to=\"s1n%d\"", head);
    } else {
        std::fputs(" data-to=\"s1null\"", out);
    }
}

// A line from (x1, y1) to (x2, y2) ending in an arrowhead; the head points
// along the line, which runs level or upright.
void _writeArrow(std::FILE* out, int x1, int y1, int x2, int y2) {
    std::fprintf(out, " x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n", x1, y1, x2, y2);
    const int dx = x2 > x1 ? -6 : (x2 < x1 ? 6 : 0);
    const int dy = y2 > y1 ? -6 : (y2 < y1 ? 6 : 0);
    std::fprintf(out, "<path class=\"head\" d=\"M %d %d l %d %d l %d %d z\"/>\n", x2, y2,
                 dx + (dy != 0 ? 4 : 0), dy + (dx != 0 ? 4 : 0), dy != 0 ? -8 : 0,
                 dx != 0 ? -8 : 0);
}

void _writeListLinks(std::FILE* out, const ListPanel* panel, int boxWidth) {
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

void _writeListNodes(std::FILE* out, const ListPanel* panel, int boxWidth) {
    const int step = boxWidth + kListGap;
    for (int index = 0; index < panel->itemCount; ++index) {
        const ListItem* item = &panel->items[index];
        const int x = kMargin + index * step;
        std::fputs("<rect", out);
        if (panel->mode != Mode::kPageStep) {
            std::fprintf(out, " id=\"s1n%d\"", index);
            if (item->word == nullptr) {
                std::fprintf(out, " data-number=\"%d\"", item->number);
            } else {
                std::fputs(" data-word=\"", out);
                _writeEncodedWord(out, item->word);
                std::fprintf(out, "\" data-count=\"%lld\"", static_cast<long long>(item->count));
            }
        }
        std::fprintf(out, " data-key=\"%lu\"%s x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                     item->key, _listMark(panel, index), x, kListBoxTop, boxWidth, kListBoxHeight);
        // On the page the labels move with their box, so they name its key.
        std::fprintf(out, "<text data-label=\"%lu\" x=\"%d\" y=\"%d\">", item->key,
                     x + boxWidth / 2, kListBoxTop + (item->word == nullptr ? 25 : 17));
        if (item->word == nullptr) {
            std::fprintf(out, "%d", item->number);
        } else {
            _writeLabel(out, item->word);
        }
        std::fputs("</text>\n", out);
        if (item->word != nullptr) {
            std::fprintf(
                out, "<text data-label=\"%lu\" x=\"%d\" y=\"%d\" class=\"count\">%lld</text>\n",
                item->key, x + boxWidth / 2, kListBoxTop + 33, static_cast<long long>(item->count));
        }
    }
    const int nullX = kMargin + panel->itemCount * step;
    std::fprintf(out, "<text%s%s x=\"%d\" y=\"%d\" class=\"null\">NULL</text>\n",
                 panel->mode == Mode::kPageStep ? "" : " id=\"s1null\"",
                 panel->locus == panel->itemCount ? " data-mark=\"locus\"" : "", nullX + 2,
                 kListBoxTop + kListBoxHeight / 2 + 5);
    const int bottom = kListBoxTop + kListBoxHeight;
    std::fprintf(out, "<text%s x=\"%d\" y=\"%d\" class=\"pointer\">front</text>\n",
                 panel->mode == Mode::kPageStep ? "" : " id=\"s1front\"", kMargin,
                 kListBoxTop - kListHeaderRise);
    if (panel->twoWay) {
        // Below the node `rear` names (or the end), as `front` stands above the first.
        const int rear = panel->rear >= 0 ? panel->rear : panel->itemCount;
        std::fprintf(out, "<text%s x=\"%d\" y=\"%d\" class=\"pointer\">rear</text>\n",
                     panel->mode == Mode::kPageStep ? "" : " id=\"s1rear\"", kMargin + rear * step,
                     bottom + kListFooterDrop + 4);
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

int writeSvg(std::FILE* out, const char* title, const Panel* panels, int panelCount) {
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
    std::fputs("</svg>\n", out);
    return std::ferror(out) ? 0 : 1;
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

int writeListSvg(std::FILE* out, const char* title, const ListPanel* panel) {
    const int width = _listWidth(panel);
    const int height = _listHeight();
    _writeSvgStart(out, title, width, height, " class=\"list\"");
    std::fputs("<g data-state=\"1\">\n", out);
    std::fprintf(out, "<text x=\"%d\" y=\"%d\" font-weight=\"bold\">", kMargin, kCaptionBaseline);
    _writeText(out, panel->caption);
    std::fputs("</text>\n", out);
    const int boxWidth = _boxWidth(panel);
    _writeListLinks(out, panel, boxWidth);
    _writeListNodes(out, panel, boxWidth);
    std::fputs("</g>\n</svg>\n", out);
    return std::ferror(out) ? 0 : 1;
}

}  // namespace picture
