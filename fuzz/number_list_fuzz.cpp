// The number list under a fuzzed sequence of insertions, removals, lookups
// and prints, checked against a std::set after every step. An insertion may
// run with its allocation failing; it must then leave the list as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "numbers/number_list.h"
#include "numbers/tests/number_list_check.h"
#include "numbers/tests/number_list_kit.h"
#include "testsupport/alloc_failure.h"

using fuzz_check::check;
using number_list::NumberList;

namespace {

// Mostly small numbers, so that they meet again; now and then any number,
// the ends of the range included.
int drawNumber(FuzzedDataProvider& input, std::uint8_t op) {
    // Bit 0x40 is apart from the two low bits that choose the operation and from bit 0x80 that
    // fails an allocation, so the choices combine freely: 0xC4 is an insertion of a whole int with
    // its allocation failing.
    return (op & 0x40) ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(-8, 8);
}

// A std::set iterates in ascending order without duplicates, so comparing vectors demands both of
// the list. The count and the emptiness are checked separately because they are answers of their
// own functions.
void checkSameAsModel(const NumberList* list, const std::set<int>& model) {
    check(number_list_check::checkList(list) == 1, "the list invariant holds");
    check(number_list::listCount(list) == static_cast<int>(model.size()), "listCount");
    check(number_list::emptyList(list) == (model.empty() ? 1 : 0), "emptyList");
    check(number_list_kit::contents(list) == std::vector<int>(model.begin(), model.end()),
          "the list holds the model's numbers, in order");
}

}  // namespace

// The list and the set take each step together and are compared after it. When the operation byte
// was the last one, the number is still defined: 0 for a whole int, -8 for the small range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    NumberList* list = number_list::createList();
    check(list != nullptr, "createList succeeds with memory to spare");
    std::set<int> model;

    while (input.remaining_bytes() > 0) {
        const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
        const int number = drawNumber(input, op);
        switch (op % 4) {
            case 0: {
                testsupport::failNthAllocation((op & 0x80) ? 1 : 0);
                int added = number_list::addNode(list, number);
                int failed = testsupport::allocationFailed();
                // Failing ends before the model is touched, since the set's own insertion
                // allocates.
                testsupport::stopFailingAllocations();
                // Presence is tested before failure, so a duplicate must give 1 even while an
                // allocation is set to fail: with 4 held, adding 4 under operation byte 0x80
                // expects 1, not -1. The model grows only in the last branch.
                if (model.contains(number)) {
                    check(added == 1, "a number already there gives 1");
                } else if (failed) {
                    check(added == -1, "a failed allocation gives -1");
                } else {
                    check(added == 0, "a new number gives 0");
                    model.insert(number);
                }
                break;
            }
            case 1: {
                int removed = 12345;
                int result = number_list::removeNode(list, number, &removed);
                // Erasing by value from a set returns 1 or 0, so this one call updates the model
                // and gives the expected result. It stands inside the check, so dropping the check
                // would leave the model out of step.
                check(result == static_cast<int>(model.erase(number)), "removeNode finds it");
                check(removed == (result ? number : 12345), "the removed number, or untouched");
                break;
            }
            case 2: {
                int found = 12345;
                int result = number_list::searchList(list, number, &found);
                check(result == static_cast<int>(model.count(number)), "searchList finds it");
                // Unlike a removal, a search that misses overwrites the place with -1. As -1 can
                // also be a number in the list, the result, not the value, tells a hit from a
                // miss.
                check(found == (result ? number : -1), "the number found, or -1");
                break;
            }
            default: {
                check(number_list_kit::printed(list) == number_list_kit::listLine(model),
                      "printList writes the model's line");
                break;
            }
        }
        checkSameAsModel(list, model);
    }
    // The list is destroyed with whatever numbers remain, so this covers empty and filled lists
    // alike.
    check(number_list::destroyList(list) == 0, "destroyList returns 0");
    return 0;
}
