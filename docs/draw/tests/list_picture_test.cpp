// A list's picture shows the links the list holds, not the ones it should
// hold: a two-way list's backward links and `rear` are drawn as they are, so
// a reader of the drawing sees a broken link where there is one.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    EXPECT_EQ(picture::writeListSvg(out, "title", &panel), 1);
    std::fclose(out);
    std::string svg(text, size);
    std::free(text);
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

}  // namespace
