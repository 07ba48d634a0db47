#pragma once
// The time the tests give the programs that draw random numbers (through
// ProgramRun::timeIs, SessionStart::timeIs, or a fuzz target's own time()),
// so that every run of a program draws the same numbers and a model can tell
// all that it owes.

namespace testsupport {

inline constexpr long kClock = 1800000000;

}  // namespace testsupport
