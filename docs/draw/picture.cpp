#include "docs/draw/picture.h"

#include <cstdint>
#include <cstring>

#include "avl/avl.h"
#include "bst/bst.h"
#include "heap/max_heap.h"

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
                         index, node->number, node->key, node->mark ? " data-mark=\"1\"" : "");
        } else {
            std::fprintf(out, "<circle data-key=\"%lu\"%s", node->key,
                         node->mark ? " data-mark=\"1\"" : "");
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
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\">\n",
                 width, height, width, height);
    std::fputs("<title>", out);
    _writeText(out, title);
    std::fputs("</title>\n", out);
    std::fputs("<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n", out);
    int left = 0;
    for (int index = 0; index < panelCount; ++index) {
        _writePanel(out, &panels[index], index + 1, left);
        left += _width(&panels[index]);
    }
    std::fputs("</svg>\n", out);
    return std::ferror(out) ? 0 : 1;
}

}  // namespace picture
