#pragma once
// The most a program under test, or a call printing in the test's own
// process, may write to one stream. The biggest real output of the suite is
// the in-order line of a million-node chain, under 7 MB; the bound stands
// near ten times above it, so only a run that prints without end reaches it,
// and no test can fill the temporary folder or the memory whatever the code
// under test does. A run past it is stopped and fails its test at once.

#include <cstddef>

namespace testsupport {

inline constexpr std::size_t kOutputBound = std::size_t{64} << 20;  // 64 MiB

}  // namespace testsupport
