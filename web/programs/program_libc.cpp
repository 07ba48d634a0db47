// What a program built for the page takes from here instead of the C
// library: the clock, which the page sets (the time of the run, kept in its
// link so that the run can be replayed), and srand and rand, which draw the
// native C library's sequence rather than the page's C library's own. Linked
// into the programs' web builds alone.

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "web/export.h"
#include "web/programs/native_rand.h"

namespace {

std::time_t clockSeconds = 0;  // what time() answers; set by the page before main
native_rand::Generator generator;
int seeded = 0;  // 0 until srand: rand() then draws as after srand(1)

}  // namespace

// The time of the run, in whole seconds since the epoch: from 0 to 2^53 - 1,
// the whole numbers a double holds exactly (the page refuses any other). The
// page's time_t has 32 bits where the native one has 64, so it keeps the
// clock's low 32 bits, wrapping past 2^31: all that a program's
// srand((unsigned) time(NULL)) sees of the native clock, which it cuts to
// 32 bits the same way.
WEB_EXPORT void program_set_time(double seconds) {
    const auto whole = static_cast<std::uint64_t>(seconds);
    clockSeconds = static_cast<std::time_t>(static_cast<std::uint32_t>(whole));
}

extern "C" {

std::time_t time(std::time_t* result) {
    if (result != nullptr) {
        *result = clockSeconds;
    }
    return clockSeconds;
}

void srand(unsigned int seed) {
    native_rand::seed(&generator, seed);
    seeded = 1;
}

int rand() {
    if (!seeded) {
        srand(1);
    }
    return native_rand::next(&generator);
}

}  // extern "C"
