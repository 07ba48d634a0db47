// The number list's invariant check rejects broken lists: each row builds a
// sound list through the operations, breaks it by hand, expects the check to
// say 0, then puts every field back, so the check says 1 again and the list
// is destroyed whole.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"

using number_list::NumberList;
using number_list::NumberListNode;
using number_list_check::checkList;

namespace {

using Nodes = const std::vector<NumberListNode*>&;

// A corruption of the list 3->5->8->12->20; `n` holds its nodes in order.
struct Corruption {
    const char* name;
    void (*corrupt)(NumberList* list, Nodes n);
};

void PrintTo(const Corruption& row, std::ostream* out) {
    *out << row.name;
}

class NumberListCheck : public ::testing::TestWithParam<Corruption> {
protected:
    void SetUp() override {
        list_ = number_list::createList();
        ASSERT_NE(list_, nullptr);
        for (int number : {12, 3, 20, 5, 8, 3}) {
            ASSERT_NE(number_list::addNode(list_, number), -1);
        }
        header_ = *list_;
        for (NumberListNode* node = list_->front; node != nullptr; node = node->forward) {
            nodes_.push_back(node);
            fields_.emplace_back(node, *node);
        }
        ASSERT_EQ(nodes_.size(), 5U);
        ASSERT_EQ(checkList(list_), 1);
    }
    void TearDown() override {
        number_list::destroyList(list_);
    }
    // Puts back every field as SetUp left it.
    void restore() {
        *list_ = header_;
        for (const auto& [node, fields] : fields_) {
            *node = fields;
        }
    }

    NumberList* list_ = nullptr;
    NumberList header_{};
    std::vector<NumberListNode*> nodes_;
    std::vector<std::pair<NumberListNode*, NumberListNode>> fields_;
};

TEST_P(NumberListCheck, RejectsTheCorruption) {
    GetParam().corrupt(list_, nodes_);
    EXPECT_EQ(checkList(list_), 0) << "the check accepts the corruption";
    restore();
    EXPECT_EQ(checkList(list_), 1) << "the list was not put back";
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, NumberListCheck,
    ::testing::Values(
        Corruption{"ForwardSkipsANode", [](NumberList*, Nodes n) { n[1]->forward = n[3]; }},
        Corruption{"ForwardLinksBack", [](NumberList*, Nodes n) { n[3]->forward = n[1]; }},
        Corruption{"LastLinksToTheFront", [](NumberList*, Nodes n) { n[4]->forward = n[0]; }},
        Corruption{"LastLinksToItself", [](NumberList*, Nodes n) { n[4]->forward = n[4]; }},
        Corruption{"FrontLost", [](NumberList* list, Nodes) { list->front = nullptr; }},
        Corruption{"FrontIsTheSecond", [](NumberList* list, Nodes n) { list->front = n[1]; }},
        Corruption{"LengthOneTooMany", [](NumberList* list, Nodes) { ++list->length; }},
        Corruption{"LengthOneTooFew", [](NumberList* list, Nodes) { --list->length; }},
        Corruption{"LengthZero", [](NumberList* list, Nodes) { list->length = 0; }},
        // An emptied list that still counts a node.
        Corruption{"EmptiedButLengthKept",
                   [](NumberList* list, Nodes) {
                       list->front = nullptr;
                       list->length = 1;
                   }},
        Corruption{"NumberOutOfOrder", [](NumberList*, Nodes n) { n[2]->number = 4; }},
        Corruption{"FrontOutOfOrder", [](NumberList*, Nodes n) { n[0]->number = 6; }},
        Corruption{"LastOutOfOrder", [](NumberList*, Nodes n) { n[4]->number = -20; }},
        Corruption{"DuplicateOfTheNext", [](NumberList*, Nodes n) { n[2]->number = 12; }},
        Corruption{"DuplicateAtTheEnd", [](NumberList*, Nodes n) { n[4]->number = 12; }}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

}  // namespace
