// pilesort reads nothing, so what stands on its standard input must not
// matter: random bytes, NUL bytes, invalid UTF-8, a ten-megabyte word, a
// closed input or a directory. Closed and full output and stray arguments
// are tried as well.
// Its clock is fixed, so every run draws the same values, and the model
// gives all that each row must write.

#include <gtest/gtest.h>

#include "heap/tests/max_heap_kit.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputRow;

namespace {

class PilesortBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(PilesortBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pilesort, PilesortBadInput,
                         ::testing::ValuesIn(testsupport::readsNothingRows(
                             "pilesort", testsupport::kClock, 5,
                             max_heap_kit::expectedOutput(max_heap_kit::fixedDraw()))),
                         [](const ::testing::TestParamInfo<BadInputRow>& info) {
                             return info.param.name;
                         });

}  // namespace
