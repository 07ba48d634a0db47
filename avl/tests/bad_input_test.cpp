// balancetree reads nothing, so what stands on its standard input must not
// matter: random bytes, NUL bytes, invalid UTF-8, a ten-megabyte word, a
// closed input or a directory. Closed and full output and stray arguments
// are tried as well.
// Its clock is fixed, so every run draws the same numbers, and the model
// gives all that each row must write.

#include <gtest/gtest.h>

#include "avl/tests/avl_kit.h"
#include "testsupport/bad_input.h"

using testsupport::BadInputRow;

namespace {

class BalancetreeBadInput : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(BalancetreeBadInput, EndsAsTheRowSays) {
    testsupport::checkBadInput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Balancetree, BalancetreeBadInput,
                         ::testing::ValuesIn(testsupport::readsNothingRows(
                             "balancetree", testsupport::kClock, 4,
                             avl_kit::run(avl_kit::fixedDraw(), avl_kit::fixedDraw()))),
                         [](const ::testing::TestParamInfo<BadInputRow>& info) {
                             return info.param.name;
                         });

}  // namespace
