// Each picture in docs/ still shows what the structures build: the test
// replays every example on the libraries and reads the committed SVG back,
// state by state, rebuilding each tree from its circles (numbers) and lines
// (parent, child and side) and each heap array from its boxes, and compares
// them with the structure itself, walked here rather than by the drawing code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "avl/avl.h"
#include "bst/bst.h"
#include "docs/draw/examples.h"
#include "docs/draw/picture.h"
#include "heap/max_heap.h"

namespace examples {

// Names an example in the test listings, where its bytes would be printed.
void PrintTo(const Example& example, std::ostream* out) {
    *out << example.name;
}

}  // namespace examples

namespace {

using examples::Example;

// One state as the file shows it.
struct ShownState {
    std::string caption;                            // the bold line
    std::map<std::string, int> numbers;             // circle id -> its number
    std::map<std::string, std::string> leftChild;   // parent id -> child id
    std::map<std::string, std::string> rightChild;  // parent id -> child id
    std::map<std::string, int> parentCount;         // child id -> lines that end in it
    std::vector<int> slots;                         // the array boxes, slot by slot
    std::string problems;                           // what could not be read, one per line
};

// The value of `name="..."` in `line`, or "" when the line has none.
std::string attribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t start = line.find(key);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t from = start + key.size();
    return line.substr(from, line.find('"', from) - from);
}

// The text between a line's first '>' and the '<' after it.
std::string content(const std::string& line) {
    const std::size_t from = line.find('>') + 1;
    return line.substr(from, line.find('<', from) - from);
}

int numberIn(const std::string& text, std::string* problems) {
    std::size_t used = 0;
    try {
        const int number = std::stoi(text, &used);
        if (used == text.size()) {
            return number;
        }
    } catch (const std::exception&) {
    }
    *problems += "not a number: '" + text + "'\n";
    return 0;
}

void readLine(const std::string& line, ShownState* state) {
    if (line.starts_with("<text") && line.find("font-weight=\"bold\"") != std::string::npos) {
        state->caption = content(line);
    } else if (line.starts_with("<circle")) {
        state->numbers[attribute(line, "id")] =
            numberIn(attribute(line, "data-number"), &state->problems);
    } else if (line.starts_with("<line")) {
        const std::string parent = attribute(line, "data-parent");
        const std::string child = attribute(line, "data-child");
        const std::string side = attribute(line, "data-side");
        if (side != "left" && side != "right") {
            state->problems += "a line with no side: " + line + "\n";
            return;
        }
        auto& children = side == "left" ? state->leftChild : state->rightChild;
        if (children.contains(parent)) {
            state->problems += parent + " has two " + side + " children\n";
        }
        children[parent] = child;
        ++state->parentCount[child];
    } else if (line.starts_with("<rect data-slot=")) {
        if (attribute(line, "data-slot") != std::to_string(state->slots.size())) {
            state->problems += "a slot out of order: " + line + "\n";
        }
        state->slots.push_back(numberIn(attribute(line, "data-value"), &state->problems));
    }
}

// The states of one picture, in order; an empty list when the file is missing.
std::vector<ShownState> readPicture(const std::string& path) {
    std::ifstream in(path);
    std::vector<ShownState> states;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("<g data-state=")) {
            states.emplace_back();
            if (attribute(line, "data-state") != std::to_string(states.size())) {
                states.back().problems += "a state out of order: " + line + "\n";
            }
        } else if (!states.empty()) {
            readLine(line, &states.back());
        }
    }
    return states;
}

std::string childOf(const std::map<std::string, std::string>& children, const std::string& id) {
    auto found = children.find(id);
    return found == children.end() ? "" : found->second;
}

// The id of the one circle that no line leads to, "" for an empty tree; adds
// to `problems` every line that ends in no circle, every circle with two
// parents, and every second root.
std::string rootOf(const ShownState& state, std::string* problems) {
    for (const auto* children : {&state.leftChild, &state.rightChild}) {
        for (const auto& [parent, child] : *children) {
            if (!state.numbers.contains(parent) || !state.numbers.contains(child)) {
                problems->append("a line from ").append(parent).append(" to ").append(child);
                problems->append(" misses a circle\n");
            }
        }
    }
    std::string root;
    for (const auto& [id, number] : state.numbers) {
        auto lines = state.parentCount.find(id);
        if (lines == state.parentCount.end()) {
            if (!root.empty()) {
                problems->append("two circles without a parent: ").append(root);
                problems->append(", ").append(id).append("\n");
            }
            root = id;
        } else if (lines->second > 1) {
            *problems += id + " has two parents\n";
        }
    }
    return root;
}

// Where the shown subtree under `id` ("" for none) and the tree's subtree
// under `node` differ, one line per difference; "" when they are the same
// numbers with the same left and right children.
template <typename TreeNode>
std::string treeDifferences(const ShownState& state, const std::string& id, const TreeNode* node,
                            const std::string& path) {
    if (node == nullptr && id.empty()) {
        return "";
    }
    if (node == nullptr || id.empty()) {
        return "at " + path + ": the picture has " + (id.empty() ? "no node" : id) + ", the tree " +
               (node == nullptr ? "no node" : std::to_string(node->number)) + "\n";
    }
    std::string differences;
    if (state.numbers.at(id) != node->number) {
        differences += "at " + path + ": the picture has " + std::to_string(state.numbers.at(id)) +
                       ", the tree " + std::to_string(node->number) + "\n";
    }
    return differences +
           treeDifferences(state, childOf(state.leftChild, id), node->leftChild, path + "L") +
           treeDifferences(state, childOf(state.rightChild, id), node->rightChild, path + "R");
}

// The same for a heap's implicit tree under `slot`.
std::string heapDifferences(const ShownState& state, const std::string& id,
                            const max_heap::MaxHeap* heap, int slot) {
    const bool inHeap = slot <= heap->lastIndex;
    if (!inHeap && id.empty()) {
        return "";
    }
    if (!inHeap || id.empty()) {
        return "at slot " + std::to_string(slot) + ": " +
               (id.empty() ? "no node in the picture" : "no value in the heap") + "\n";
    }
    std::string differences;
    if (state.numbers.at(id) != heap->slots[slot]) {
        differences += "at slot " + std::to_string(slot) + ": the picture has " +
                       std::to_string(state.numbers.at(id)) + ", the heap " +
                       std::to_string(heap->slots[slot]) + "\n";
    }
    return differences + heapDifferences(state, childOf(state.leftChild, id), heap, 2 * slot + 1) +
           heapDifferences(state, childOf(state.rightChild, id), heap, 2 * slot + 2);
}

template <typename Tree>
std::string treeShowDifferences(const ShownState& state, const Tree* tree) {
    std::string differences = state.problems;
    const std::string root = rootOf(state, &differences);
    if (!state.slots.empty()) {
        differences += "a tree drawn with an array\n";
    }
    return differences + treeDifferences(state, root, tree->root, "the root ");
}

std::string heapShowDifferences(const ShownState& state, const max_heap::MaxHeap* heap) {
    std::string differences = state.problems;
    const std::string root = rootOf(state, &differences);
    if (state.slots != std::vector<int>(heap->slots, heap->slots + heap->lastIndex + 1)) {
        differences += "the array differs from the heap's slots\n";
    }
    return differences + heapDifferences(state, root, heap, 0);
}

class Picture : public testing::TestWithParam<Example> {};

// Every state of the example, reached on the library, is the panel drawn for
// it: the same numbers, links and sides, the heap's array slot by slot.
TEST_P(Picture, ShowsEveryStateTheStructureReaches) {
    const Example& example = GetParam();
    const std::string path = std::string(STRUCTURES_DOCS) + "/" + example.name + ".svg";
    std::vector<ShownState> shown = readPicture(path);
    const int states = examples::stateCount(&example);
    ASSERT_EQ(static_cast<int>(shown.size()), states)
        << path << ": missing or stale; build the pictures target";

    avl::AvlTree* avlTree = avl::AVL_Create();
    bst::BstTree* bstTree = bst::BST_Create();
    max_heap::MaxHeap* heap = max_heap::heapCreate(examples::kHeapSlots);
    ASSERT_TRUE(avlTree != nullptr && bstTree != nullptr && heap != nullptr);
    for (int index = 0; index < states; ++index) {
        const ShownState& state = shown[static_cast<std::size_t>(index)];
        const examples::State& step = example.states[index];
        EXPECT_EQ(state.caption, step.caption) << "state " << index + 1;
        std::string differences;
        switch (example.structure) {
            case examples::Structure::kAvl:
                ASSERT_TRUE(examples::applyAvl(avlTree, step.steps)) << step.steps;
                differences = treeShowDifferences(state, avlTree);
                break;
            case examples::Structure::kBst:
                ASSERT_TRUE(examples::applyBst(bstTree, step.steps)) << step.steps;
                differences = treeShowDifferences(state, bstTree);
                break;
            case examples::Structure::kHeap:
                ASSERT_TRUE(examples::applyHeap(heap, step.steps)) << step.steps;
                differences = heapShowDifferences(state, heap);
                break;
        }
        EXPECT_EQ(differences, "")
            << path << ", state " << index + 1 << " (" << step.caption << ")";
    }
    avl::AVL_Destroy(avlTree);
    bst::BST_Destroy(bstTree);
    max_heap::heapDestroy(heap);
}

INSTANTIATE_TEST_SUITE_P(Docs, Picture,
                         testing::ValuesIn(examples::kExamples,
                                           examples::kExamples + examples::kExampleCount),
                         [](const testing::TestParamInfo<Example>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at != '\0'; ++at) {
                                 if (std::isalnum(static_cast<unsigned char>(*at)) != 0) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

// Draws `panel` into a scratch file and reads it back.
std::vector<ShownState> drawnAndReadBack(const picture::Panel& panel) {
    const std::string path = testing::TempDir() + "pictures_test_reader.svg";
    std::FILE* out = std::fopen(path.c_str(), "w");
    EXPECT_NE(out, nullptr);
    if (out == nullptr) {
        return {};
    }
    picture::Text svg{};
    EXPECT_TRUE(picture::writeSvg(&svg, "reader", &panel, 1));
    EXPECT_EQ(std::fwrite(svg.bytes, 1, svg.length, out), svg.length);
    picture::releaseText(&svg);
    EXPECT_EQ(std::fclose(out), 0);
    std::vector<ShownState> shown = readPicture(path);
    std::remove(path.c_str());
    return shown;
}

// The reader is no reader that sees nothing: a panel with a link moved to
// the other side, a changed number or a lost node reads back as a different
// tree. (60 is the left child of 70 in 50, 30, 70, 60.)
TEST(PictureReader, TellsABrokenTreeFromTheTree) {
    bst::BstTree* tree = bst::BST_Create();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(examples::applyBst(tree, "+50 +30 +70 +60"));
    static picture::Node drawnNodes[picture::kMostNodes];
    picture::Panel drawn =
        picture::emptyPanel(drawnNodes, picture::kMostNodes, picture::Mode::kDocs);
    ASSERT_TRUE(picture::drawBst(&drawn, tree, "50, 30, 70, 60"));
    int sixty = 0;
    while (drawn.nodes[sixty].number != 60) {
        ++sixty;
    }

    struct Case {
        const char* fault;
        void (*breakPanel)(picture::Panel* panel, int sixty);
    };
    const Case cases[] = {
        {"none", [](picture::Panel*, int) {}},
        {"60 drawn as the right child", [](picture::Panel* p, int at) { p->nodes[at].side = 1; }},
        {"60 drawn as 61", [](picture::Panel* p, int at) { p->nodes[at].number = 61; }},
        {"60 drawn below 30", [](picture::Panel* p, int at) { p->nodes[at].parent = 1; }},
        {"60 left out", [](picture::Panel* p, int) { --p->nodeCount; }},
    };
    for (const Case& testCase : cases) {
        // Each case breaks its own copy of the nodes.
        picture::Node nodes[picture::kMostNodes];
        std::copy(drawnNodes, drawnNodes + picture::kMostNodes, nodes);
        picture::Panel panel = drawn;
        panel.nodes = nodes;
        testCase.breakPanel(&panel, sixty);
        std::vector<ShownState> shown = drawnAndReadBack(panel);
        ASSERT_EQ(shown.size(), 1u);
        const bool same = treeShowDifferences(shown[0], tree).empty();
        EXPECT_EQ(same, std::string(testCase.fault) == "none") << testCase.fault;
    }
    bst::BST_Destroy(tree);
}

}  // namespace
