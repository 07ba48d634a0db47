// A list's picture shows the links the list holds, not the ones it should
// hold: a two-way list's backward links and `rear` are drawn as they are, so
// a reader of the drawing sees a broken link where there is one.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "docs/draw/picture.h"
#include "words/bi_word_list.h"
#include "words/word_entry.h"

namespace {

using bi_word_list::BiWordList;
using bi_word_list::BiWordListNode;
using word_entry::WordEntry;

// The SVG of the list, drawn as the page's state or as one of its steps.
std::string svgOf(const BiWordList* list, picture::Mode mode) {
    picture::ListItem items[4];
    picture::ListPanel panel{};
    panel.items = items;
    panel.itemCapacity = 4;
    panel.mode = mode;
    EXPECT_EQ(picture::drawBiWordList(&panel, list, "caption"), 1);
    panel.predecessor = 0;
    panel.locus = 1;
    picture::Text text{};
    EXPECT_EQ(picture::writeListSvg(&text, "title", &panel), 1);
    std::string svg(text.bytes, text.length);
    picture::releaseText(&text);
    return svg;
}

// Three nodes a, "b,c", d, linked both ways; the tests break a link by hand.
struct ThreeNodes : ::testing::Test {
    char wordA[2] = "a";
    char wordB[4] = "b,c";
    char wordD[2] = "d";
    WordEntry entries[3] = {{wordA, 1}, {wordB, 2}, {wordD, 3}};
    BiWordListNode nodes[3] = {{&entries[0], nullptr, &nodes[1]},
                               {&entries[1], &nodes[0], &nodes[2]},
                               {&entries[2], &nodes[1], nullptr}};
    BiWordList list{3, &nodes[0], &nodes[2]};
};

TEST_F(ThreeNodes, StateNamesEveryNodeAndLinkBothWays) {
    const std::string svg = svgOf(&list, picture::Mode::kPageState);
    for (const char* expected :
         {"id=\"s1n1\" data-word=\"b%2Cc\" data-count=\"2\"",
          "data-link=\"front\" data-from=\"s1front\" data-to=\"s1n0\"",
          "data-link=\"next\" data-from=\"s1n2\" data-to=\"s1null\"",
          "data-link=\"back\" data-from=\"s1n2\" data-to=\"s1n1\"",
          "data-link=\"rear\" data-from=\"s1rear\" data-to=\"s1n2\"", ">b,c</text>"}) {
        EXPECT_NE(svg.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(svg.find("data-from=\"s1n0\" data-to=\"s1null\""), std::string::npos)
        << "the front's null backward link is no link";
}

TEST_F(ThreeNodes, BrokenBackwardLinkAndRearAreDrawnAsTheyAre) {
    nodes[2].backward = &nodes[0];
    list.rear = &nodes[1];
    const std::string svg = svgOf(&list, picture::Mode::kPageState);
    EXPECT_NE(svg.find("data-link=\"back\" data-from=\"s1n2\" data-to=\"s1n0\""),
              std::string::npos);
    EXPECT_NE(svg.find("data-link=\"rear\" data-from=\"s1rear\" data-to=\"s1n1\""),
              std::string::npos);
    nodes[1].backward = nullptr;
    list.rear = nullptr;
    const std::string cut = svgOf(&list, picture::Mode::kPageState);
    EXPECT_EQ(cut.find("data-link=\"back\" data-from=\"s1n1\""), std::string::npos)
        << "a null backward link is drawn as none";
    EXPECT_NE(cut.find("data-link=\"rear\" data-from=\"s1rear\" data-to=\"s1null\""),
              std::string::npos);
}

TEST_F(ThreeNodes, StepCarriesMarksButNoIdsOrValues) {
    const std::string svg = svgOf(&list, picture::Mode::kPageStep);
    EXPECT_NE(svg.find("data-mark=\"predecessor\""), std::string::npos);
    EXPECT_NE(svg.find("data-mark=\"locus\""), std::string::npos);
    for (const char* absent : {" id=", "data-word", "data-count", "data-from", "data-to"}) {
        EXPECT_EQ(svg.find(absent), std::string::npos) << absent;
    }
}

// The numbers are written as printf writes them, at the ends of their
// types too: a node's number (%d), key (%lu) and a word's count (%lld).
TEST(ListPicture, NumbersAreWrittenAsPrintfWritesThem) {
    const int numbers[] = {0, 7, 10, -1, -10, 1234567, INT_MAX, INT_MIN};
    picture::ListItem items[2 * std::size(numbers)];
    picture::ListPanel panel{};
    panel.caption = "";
    panel.items = items;
    panel.mode = picture::Mode::kPageState;
    panel.predecessor = -1;
    panel.locus = -1;
    panel.rear = -1;
    char word[] = "w";
    for (const int number : numbers) {
        items[panel.itemCount++] = {nullptr, number, 1, static_cast<unsigned long>(number), -1};
        items[panel.itemCount++] = {word, 0, static_cast<std::int64_t>(number) * INT_MAX, ULONG_MAX,
                                    -1};
    }
    panel.itemCapacity = panel.itemCount;
    picture::Text text{};
    ASSERT_EQ(picture::writeListSvg(&text, "title", &panel), 1);
    const std::string svg(text.bytes, text.length);
    picture::releaseText(&text);
    for (const int number : numbers) {
        char expected[3][96];
        std::snprintf(expected[0], sizeof expected[0], " data-number=\"%d\" data-key=\"%lu\"",
                      number, static_cast<unsigned long>(number));
        std::snprintf(expected[1], sizeof expected[1], "\">%d</text>", number);
        std::snprintf(expected[2], sizeof expected[2], " data-count=\"%lld\" data-key=\"%lu\"",
                      static_cast<long long>(number) * INT_MAX, ULONG_MAX);
        for (const char* shown : expected) {
            EXPECT_NE(svg.find(shown), std::string::npos) << shown;
        }
    }
}

// How the texts below grow: as realloc, but the growth `failingGrowth`
// counts down to fails.
int failingGrowth = 0;
void* growUntilFailing(void* bytes, std::size_t size) {
    return --failingGrowth == 0 ? nullptr : std::realloc(bytes, size);
}

// A drawing whose text cannot grow is no shorter drawing: the writer says
// so, and what the text holds is the start of the drawing, nothing written
// past the growth that failed. A thousand nodes take the text through
// several growths; the first and a later one fail.
TEST(ListPicture, TextThatCannotGrowFailsTheDrawing) {
    std::vector<picture::ListItem> items(1000);
    picture::ListPanel panel{};
    panel.caption = "";
    panel.items = items.data();
    panel.itemCapacity = static_cast<int>(items.size());
    panel.mode = picture::Mode::kPageState;
    panel.predecessor = -1;
    panel.locus = -1;
    panel.rear = -1;
    for (picture::ListItem& item : items) {
        item = {nullptr, panel.itemCount, 1, static_cast<unsigned long>(panel.itemCount), -1};
        ++panel.itemCount;
    }
    picture::Text whole{};
    ASSERT_EQ(picture::writeListSvg(&whole, "title", &panel), 1);
    const std::string drawn(whole.bytes, whole.length);
    picture::releaseText(&whole);
    for (const int nth : {1, 3}) {
        picture::Text text{};
        text.grow = growUntilFailing;
        failingGrowth = nth;
        EXPECT_EQ(picture::writeListSvg(&text, "title", &panel), 0) << "growth " << nth;
        EXPECT_EQ(text.failed, 1);
        EXPECT_LT(text.length, drawn.size());
        EXPECT_EQ(std::string(text.bytes == nullptr ? "" : text.bytes, text.length),
                  drawn.substr(0, text.length))
            << "growth " << nth;
        picture::releaseText(&text);
    }
}

}  // namespace
