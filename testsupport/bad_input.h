#pragma once
// The bad inputs that every program's table tries, and the check of one row:
// the program ends by itself, with exactly the standard output, standard
// error and status the row names.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/program_runner.h"

namespace testsupport {

// `count` bytes of every value, NUL included, the same for the same seed.
std::string randomBytes(std::size_t count, unsigned seed);

// Words with NUL bytes inside them and between them.
std::string textWithNulBytes();

// Byte sequences that are not UTF-8: stray continuation bytes, truncated and
// overlong sequences, surrogates, and bytes that never occur (0xfe, 0xff).
std::string invalidUtf8();

// One word of ten megabytes, with no separator in it.
std::string tenMegabyteWord();

// What a program meets in one row of its bad-input table, and what it must
// do: end by itself with exactly this standard error and status, and this
// standard output.
struct BadInputCase {
    ProgramRun run = {};    // how the program meets the input
    std::string file = {};  // when not empty: written to a file named first in the arguments
    std::string out = {};   // all of standard output
    std::string err = {};   // all of standard error
    int status = 0;         // the exit status
};

// One row: its name, and the function that makes its case when the row runs
// (so that no test process builds ten-megabyte inputs it does not use).
struct BadInputRow {
    const char* name;
    std::function<BadInputCase()> make;
};

// Names the row in test listings.
void PrintTo(const BadInputRow& row, std::ostream* out);

// Makes the row's case, runs its program and checks it ends as the row says.
void checkBadInput(const BadInputRow& row);

// The table of a program that reads nothing and draws its numbers from the
// clock: with the clock fixed at `clock`, whatever stands on its input or in
// its arguments it writes `out` (what the model gives for that clock), and a
// closed or full output is a write error. `seed` picks the random bytes.
std::vector<BadInputRow> readsNothingRows(const char* program, long clock, unsigned seed,
                                          const std::string& out);

}  // namespace testsupport
