#pragma once
// A picture of one state of a tree or a heap, drawn as SVG: each number is a
// circle, each parent-child link a line, and a heap's array a row of boxes
// below its tree. A Panel is a plain record that owns nothing: its nodes live
// in room the caller gives it, so filling one allocates nothing; a picture is
// a row of panels, one per state, left to right. A list is drawn alike, as a
// ListPanel: a row of boxes, one per node, joined by its links.

#include <cstddef>
#include <cstdint>

namespace avl {
struct AvlTree;
}
namespace bst {
struct BstTree;
}
namespace max_heap {
struct MaxHeap;
}
namespace number_list {
struct NumberList;
}
namespace word_list {
struct WordList;
}
namespace bi_word_list {
struct BiWordList;
}

namespace picture {

constexpr int kMostNodes = 32;  // the largest tree a picture in docs/ holds

// One number in the tree, placed by the tree's shape.
struct Node {
    int number;         // the stored number
    int column;         // its rank in in-order order, from 0: where it stands left to right
    int level;          // its depth below the root, from 0: where it stands top to bottom
    int parent;         // index in Panel::nodes of its parent; -1 for the root
    int side;           // 0: its parent's left child; 1: the right child; 0 for the root
    int height;         // the height stored in the node (AVL); 0: none, or none drawn
    int balance;        // its left subtree's stored height minus its right one's (AVL)
    unsigned long key;  // who the node is, the same from state to state: its address (heap: slot)
    int mark;           // 1: the node a page's step is about; 2: on the path down to it; 0: none
};

// How a panel is written: as the pictures in docs/ have it, or for the page,
// where each node also carries its key (and an AVL node its height and
// balance), and a step's panel carries no ids and no data-number, data-parent
// or data-slot, so that only the page's current state is read as the state.
// The page's style sheet gives a tree's circles and lines their colours and
// strokes, so its panels leave those out: a thousand nodes are a third fewer
// bytes for the browser to read.
enum class Mode { kDocs, kPageState, kPageStep };

// One state: a caption and the tree. For a heap, node i is the value of
// slot i, and the array is drawn too.
struct Panel {
    const char* caption;  // the line above the picture, not owned
    Node* nodes;          // room for nodeCapacity nodes, not owned; the first nodeCount are used
    int nodeCapacity;     // the most nodes the panel can hold
    int nodeCount;        // number of nodes
    int levels;           // number of levels of the tree; 0 when it is empty
    int isHeap;           // 1: nodes are slots 0 to nodeCount - 1, drawn as an array too
    int slotCount;        // a heap's boxes; those past nodeCount are drawn empty
    Mode mode;            // how writeSvg writes it
    int labelled;         // 1: each node's number written on it; 0 (page only): left out
};

// An empty, labelled panel that holds up to `nodeCapacity` nodes in `nodes`.
Panel emptyPanel(Node* nodes, int nodeCapacity, Mode mode);

// Fill `panel` with the shape of the tree or the heap and the caption; a
// heap's slotCount becomes its number of values. 1 on success; 0 when the
// structure holds more than nodeCapacity numbers, the panel then holding no
// node. Cannot fail otherwise.
int drawAvl(Panel* panel, const avl::AvlTree* tree, const char* caption);
int drawBst(Panel* panel, const bst::BstTree* tree, const char* caption);
int drawHeap(Panel* panel, const max_heap::MaxHeap* heap, const char* caption);

// The text a drawing is written into: one block from malloc that grows, by
// doubling, as it fills, so that a large drawing is written in place by
// plain appends (the page hands the block to the browser as it is; the
// docs' tool writes it to a file). Zero-initialised, it is empty. Once a
// growth fails, nothing more is kept and `failed` stays 1: the text is then
// not the whole drawing, and the writers below return 0.
struct Text {
    char* bytes;           // the text, zero-terminated; null until something is written; owned
    std::size_t length;    // bytes written, the terminator not counted
    std::size_t capacity;  // bytes allocated to `bytes`
    int failed;            // 1: a growth failed
    // How `bytes` grows, as std::realloc does; null: std::realloc. The
    // page's tests give one that fails, as memory running out would.
    void* (*grow)(void* bytes, std::size_t size);
};

// Frees the text's bytes; the text is then empty, its `grow` kept.
void releaseText(Text* text);

// Writes one SVG document titled `title` holding the panels side by side.
// Each panel is a group with a data-state attribute (1, 2, ...), each circle
// has an id and a data-number, each line a data-parent and a data-child (the
// ids of its ends) and a data-side, and each array box a data-slot and a
// data-value, so a reader can rebuild every state from the file.
// Appends it to `out`. 1 on success; 0 when `out` could not grow (now or
// before), the text then not whole.
//
// The page changes a drawing in place by reading this text line by line
// (web/src/tree_view.js), and relies on its form: one element a line, each
// opening tag, closing tag or element with its text whole on its line; every
// attribute value in double quotes, the '"' character written nowhere else
// (a caption's is "&quot;"). writeListSvg writes alike.
int writeSvg(Text* out, const char* title, const Panel* panels, int panelCount);

// One node of a list, front first.
struct ListItem {
    const char* word;    // the node's word, not owned; null in a number list
    int number;          // the node's number (a number list)
    std::int64_t count;  // the word's occurrences (a word list)
    unsigned long key;   // who the node is, the same from state to state: its address
    int backward;        // two-way list: the index of the node its `backward` names; -1 null
};

// One state of a list: its nodes in order along the forward links, and the
// two nodes a step is about. Owns nothing, as a Panel.
struct ListPanel {
    const char* caption;  // the line above the picture, not owned
    ListItem* items;      // room for itemCapacity nodes, not owned; the first itemCount are used
    int itemCapacity;     // the most nodes the panel can hold
    int itemCount;        // number of nodes
    int twoWay;           // 1: the backward links and `rear` are drawn too
    int rear;             // two-way list: the index of the node `rear` names; -1 null
    int predecessor;      // index of the node marked as the predecessor; -1: none
    int locus;            // index of the node marked as the locus; itemCount: the end; -1: none
    Mode mode;            // kPageState or kPageStep; a list has no picture in docs/
};

// Fill `panel` with the list's nodes, front first, and the caption; no node
// marked. The two-way list's backward links and `rear` are read as they are,
// not assumed to mirror the forward links; one that names no node of the
// list is drawn as none. 1 on success; 0 when the list has more than itemCapacity nodes, the
// panel then holding none. Cannot fail otherwise.
int drawNumberList(ListPanel* panel, const number_list::NumberList* list, const char* caption);
int drawWordList(ListPanel* panel, const word_list::WordList* list, const char* caption);
int drawBiWordList(ListPanel* panel, const bi_word_list::BiWordList* list, const char* caption);

// The index in panel->items of the node whose key is `key`; -1 when none is.
int listIndex(const ListPanel* panel, unsigned long key);

// Writes one SVG document titled `title` holding the list. In a state, each
// node is a rect with an id and a data-number, or a data-word (percent-encoded
// as the page's links write words) and a data-count; each link a line with a
// data-link (next, back, front or rear) and the ids of its ends in data-from
// and data-to, the end of the list being the element "NULL". A step's panel
// carries keys and marks (data-mark "predecessor" or "locus") but no ids and
// no values. Appends it to `out`. 1 on success; 0 when `out` could not grow
// (now or before), the text then not whole.
int writeListSvg(Text* out, const char* title, const ListPanel* panel);

}  // namespace picture
