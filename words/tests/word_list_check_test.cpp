// The word lists' invariant checks reject broken lists: each row builds a
// sound list through the operations, breaks it by hand, expects the check to
// say 0, then puts every field back, so the check says 1 again and the list
// is destroyed whole.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "words/tests/word_list_check.h"
#include "words/tests/word_lists_kit.h"

using bi_word_list::BiWordList;
using bi_word_list::BiWordListNode;
using word_entry::WordEntry;
using word_list::WordList;
using word_list::WordListNode;
using word_list_check::checkList;

namespace {

// The fixture's words, in the order the lists keep them.
const char* const kWords[] = {"and", "boat", "gull", "quay", "the"};
char gSmaller[] = "ant";  // sorts between "and" and "boat"

// Every record a list is made of, copied while the list was sound, so a
// row can break any field and the fixture can put it back.
template <typename List, typename Node>
struct Snapshot {
    List header;
    std::vector<std::pair<Node*, Node>> nodes;
    std::vector<std::pair<WordEntry*, WordEntry>> entries;
};

template <typename List, typename Node>
Snapshot<List, Node> take(List* list, std::vector<Node*>* nodes) {
    Snapshot<List, Node> saved{*list, {}, {}};
    for (Node* node = list->front; node != nullptr; node = node->forward) {
        nodes->push_back(node);
        saved.nodes.emplace_back(node, *node);
        saved.entries.emplace_back(node->entry, *node->entry);
    }
    return saved;
}

template <typename List, typename Node>
void restore(List* list, const Snapshot<List, Node>& saved) {
    *list = saved.header;
    for (const auto& [node, fields] : saved.nodes) {
        *node = fields;
    }
    for (const auto& [entry, fields] : saved.entries) {
        *entry = fields;
    }
}

// Corruptions that both lists must be caught with. `n` holds the nodes
// front to rear.
template <typename List, typename Node>
struct Corruption {
    const char* name;
    void (*corrupt)(List* list, const std::vector<Node*>& n);
};

template <typename List, typename Node>
void PrintTo(const Corruption<List, Node>& row, std::ostream* out) {
    *out << row.name;
}

template <typename List, typename Node>
std::vector<Corruption<List, Node>> sharedCorruptions() {
    using Nodes = const std::vector<Node*>&;
    return {
        {"ForwardSkipsANode", [](List*, Nodes n) { n[1]->forward = n[3]; }},
        {"ForwardLinksBack", [](List*, Nodes n) { n[3]->forward = n[1]; }},
        {"LastLinksToTheFront", [](List*, Nodes n) { n[4]->forward = n[0]; }},
        {"LastLinksToItself", [](List*, Nodes n) { n[4]->forward = n[4]; }},
        {"FrontLost", [](List* list, Nodes) { list->front = nullptr; }},
        {"FrontIsTheSecond", [](List* list, Nodes n) { list->front = n[1]; }},
        {"LengthOneTooMany", [](List* list, Nodes) { ++list->length; }},
        {"LengthOneTooFew", [](List* list, Nodes) { --list->length; }},
        {"LengthZero", [](List* list, Nodes) { list->length = 0; }},
        {"WordOutOfOrder", [](List*, Nodes n) { n[2]->entry->word = gSmaller; }},
        {"LastWordOutOfOrder", [](List*, Nodes n) { n[4]->entry->word = gSmaller; }},
        {"DuplicateWord", [](List*, Nodes n) { n[2]->entry->word = n[1]->entry->word; }},
        {"EntryLinkedTwice", [](List*, Nodes n) { n[3]->entry = n[2]->entry; }},
        {"EntriesSwapped", [](List*, Nodes n) { std::swap(n[0]->entry, n[1]->entry); }},
        {"EntryNeverSeen", [](List*, Nodes n) { n[2]->entry->occurrences = 0; }},
        {"EntryMissing", [](List*, Nodes n) { n[2]->entry = nullptr; }},
        {"WordMissing", [](List*, Nodes n) { n[2]->entry->word = nullptr; }},
    };
}

// A sound list of kWords, made through the operations of `Ops`, with a
// snapshot of every record it is made of.
template <typename Ops>
class CheckFixture
    : public ::testing::TestWithParam<Corruption<typename Ops::List, typename Ops::Node>> {
protected:
    void SetUp() override {
        list_ = Ops::create();
        ASSERT_NE(list_, nullptr);
        for (const char* word : {"the", "boat", "and", "the", "quay", "and", "gull", "the"}) {
            ASSERT_GE(word_lists_kit::tally<Ops>(list_, word), 0);
        }
        saved_ = take(list_, &nodes_);
        ASSERT_EQ(nodes_.size(), std::size(kWords));
        for (std::size_t at = 0; at < nodes_.size(); ++at) {
            ASSERT_EQ(std::string(nodes_[at]->entry->word), kWords[at]);
        }
        ASSERT_EQ(checkList(list_), 1);
    }
    void TearDown() override {
        Ops::destroy(list_);
    }
    void breakAndMend() {
        this->GetParam().corrupt(list_, nodes_);
        EXPECT_EQ(checkList(list_), 0) << "the check accepts the corruption";
        restore(list_, saved_);
        EXPECT_EQ(checkList(list_), 1) << "the list was not put back";
    }

    typename Ops::List* list_ = nullptr;
    std::vector<typename Ops::Node*> nodes_;
    Snapshot<typename Ops::List, typename Ops::Node> saved_{};
};

using OneWayCheck = CheckFixture<word_lists_kit::OneWay>;
using TwoWayCheck = CheckFixture<word_lists_kit::TwoWay>;

TEST_P(OneWayCheck, RejectsTheCorruption) {
    breakAndMend();
}

TEST_P(TwoWayCheck, RejectsTheCorruption) {
    breakAndMend();
}

using TwoWayNodes = const std::vector<BiWordListNode*>&;

// What only the two-way list can get wrong: its backward links and `rear`.
std::vector<Corruption<BiWordList, BiWordListNode>> twoWayCorruptions() {
    std::vector<Corruption<BiWordList, BiWordListNode>> rows =
        sharedCorruptions<BiWordList, BiWordListNode>();
    std::vector<Corruption<BiWordList, BiWordListNode>> own = {
        {"BackwardSkipsANode", [](BiWordList*, TwoWayNodes n) { n[3]->backward = n[1]; }},
        {"BackwardToItself", [](BiWordList*, TwoWayNodes n) { n[2]->backward = n[2]; }},
        {"BackwardLost", [](BiWordList*, TwoWayNodes n) { n[4]->backward = nullptr; }},
        {"FrontHasABackward", [](BiWordList*, TwoWayNodes n) { n[0]->backward = n[4]; }},
        {"RearStale", [](BiWordList* list, TwoWayNodes n) { list->rear = n[3]; }},
        {"RearIsTheFront", [](BiWordList* list, TwoWayNodes n) { list->rear = n[0]; }},
        {"RearLost", [](BiWordList* list, TwoWayNodes) { list->rear = nullptr; }},
        // An emptied list whose rear still names the last node it held.
        {"EmptiedButRearKept",
         [](BiWordList* list, TwoWayNodes) {
             list->front = nullptr;
             list->length = 0;
         }},
        // An emptied list that still counts a node.
        {"EmptiedButLengthKept",
         [](BiWordList* list, TwoWayNodes) {
             list->front = nullptr;
             list->rear = nullptr;
             list->length = 1;
         }},
    };
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

// Names each row after its corruption.
const auto kRowName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Corruptions, OneWayCheck,
                         ::testing::ValuesIn(sharedCorruptions<WordList, WordListNode>()),
                         kRowName);

INSTANTIATE_TEST_SUITE_P(Corruptions, TwoWayCheck, ::testing::ValuesIn(twoWayCorruptions()),
                         kRowName);

}  // namespace
