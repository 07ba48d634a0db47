// balancetree reads nothing, so what stands on its standard input must not
// matter: random bytes, NUL bytes, invalid UTF-8, a ten-megabyte word, a
// closed input or a directory. Closed and full output and stray arguments
// are tried as well.
// Its clock is fixed, so every run draws the same numbers, and the model
// gives all that each row must write.

#include <gtest/gtest.h>

#include "avl/tests/avl_model.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputRow;

namespace {

const long kClock = 1800000000;

class BalancetreeBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(BalancetreeBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Balancetree, BalancetreeBadInput,
    ::testing::ValuesIn(testsupport::readsNothingRows("balancetree", kClock, 4,
                                                      avl_model::run(avl_model::drawnAt(kClock),
                                                                     avl_model::drawnAt(kClock)))),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace
