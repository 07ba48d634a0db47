// The planted faults of web/faults/faults.json, built from the modules'
// sources as the page's fault module builds them: for each, its example link
// leaves a structure its checker rejects with the fault planted, while the
// module as written, built the same way, passes every operation of the same
// link. So each fault is one its structure's checker sees, and the build's
// copies of the modules are the modules.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "avl/tests/avl_check.h"
#include "bst/tests/bst_check.h"
#include "heap/tests/max_heap_check.h"
#include "numbers/tests/number_list_check.h"
#include "web/faults/choice.h"
#include "web/kinds.h"
#include "web/tests/replay.h"
#include "web_fault_cases.h"
#include "words/tests/word_list_check.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fault_cases {

// A case as a failure names it: "bst 2 on bst:+5,+5".
void PrintTo(const Case& fault, std::ostream* out) {
    *out << fault.kind << ' ' << fault.number << " on " << fault.example;
}

}  // namespace fault_cases

namespace {

using fault_cases::Case;

// The structure a link names; the table's check (Web.FaultTable) refuses
// any other name.
kinds::Kind kindNamed(const std::string& name) {
    const char* const names[] = {"avl", "bst", "heap", "numbers", "words", "biwords"};
    int kind = kinds::kAvl;
    while (kind < kinds::kBiWords && name != names[kind]) {
        ++kind;
    }
    return static_cast<kinds::Kind>(kind);
}

bool holds(const replay::Structures* made, kinds::Kind kind) {
    switch (kind) {
        case kinds::kAvl:
            return avl_check::checkTree(made->avlTree) != 0;
        case kinds::kBst:
            return bst_check::checkTree(made->bstTree) != 0;
        case kinds::kHeap:
            return max_heap_check::checkHeap(made->heap) != 0;
        case kinds::kNumbers:
            return number_list_check::checkList(made->numbers) != 0;
        case kinds::kWords:
            return word_list_check::checkList(made->words) != 0;
        default:
            return word_list_check::checkList(made->biWords) != 0;
    }
}

// Replays the steps of `link` ("avl:+3,+2,+1") on the structures built with
// `variant` of its structure's module. The place, from 0, of the first
// operation after which the checker rejects the structure; -1 when it
// accepts it after every one.
int firstRejected(const std::string& link, int variant) {
    const std::size_t colon = link.find(':');
    const std::string kindName = link.substr(0, colon);
    const kinds::Kind kind = kindNamed(kindName);
    EXPECT_EQ(faults::choose(kind, variant), 1);
    replay::Structures made{};
    EXPECT_TRUE(replay::makeAll(&made));
    int rejected = -1;
    int operation = 0;
    const std::string steps = link.substr(colon + 1);
    for (std::size_t at = 0; rejected == -1 && at < steps.size(); ++operation) {
        std::size_t end = steps.find(',', at);
        end = end == std::string::npos ? steps.size() : end;
        EXPECT_TRUE(replay::apply(&made, kindName, steps.substr(at, end - at)));
        if (!holds(&made, kind)) {
            rejected = operation;
        }
        at = end + 1;
    }
    // A rejected structure is not released (calls.cpp); the others are.
    replay::releaseAll(&made);
    faults::choose(kind, 0);
    return rejected;
}

class PlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(PlantedFault, ExampleIsRejectedOnlyWithTheFault) {
    const Case& fault = GetParam();
    EXPECT_EQ(firstRejected(fault.example, 0), -1)
        << "the module as written fails the checker on " << fault.example;
#if defined(__SANITIZE_ADDRESS__)
    // A fault may lose nodes, and what it breaks is not released: neither
    // is a leak of the modules.
    __lsan_disable();
#endif
    EXPECT_NE(firstRejected(fault.example, fault.number), -1)
        << "fault " << fault.number << " of " << fault.kind << " passes the checker on "
        << fault.example;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFault, ::testing::ValuesIn(fault_cases::kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.kind) +
                                    std::to_string(info.param.number);
                         });

// A variant past a structure's last fault is refused, the choice kept.
TEST(FaultChoice, RefusesAVariantThereIsNot) {
    EXPECT_EQ(faults::choose(kinds::kHeap, 1), 1);
    EXPECT_EQ(faults::choose(kinds::kHeap, 1000), 0);
    EXPECT_EQ(faults::choose(kinds::kHeap, -1), 0);
    EXPECT_EQ(faults::chosen(kinds::kHeap), 1);
    faults::choose(kinds::kHeap, 0);
}

}  // namespace
