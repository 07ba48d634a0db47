#pragma once
// Which variant of its module each structure runs in a build with planted
// faults (web/faults/faults.cmake): 0, its source as written, or the n-th
// fault of that structure in faults.json. Every public function of a module
// is then defined in calls.cpp, calling the chosen variant's.

#include <cstddef>

#include "web/kinds.h"

namespace faults {

// The variant chosen for `kind`; 0 until one is chosen.
int chosen(kinds::Kind kind);

// Chooses variant `variant` for `kind`: 1 done; 0 when the structure has no
// such variant, the choice unchanged. The structure made next runs it: one
// made before is to be cleared first.
int choose(kinds::Kind kind, int variant);

// The chosen variant of a function, from the table of its variants.
template <typename Function, std::size_t kCount>
Function* variantOf(kinds::Kind kind, Function* const (&variants)[kCount]) {
    return variants[chosen(kind)];
}

}  // namespace faults
