#include "web/faults/choice.h"

#include "web/export.h"
#include "web_fault_variants.h"

namespace faults {

namespace {

int variants[] = {0, 0, 0, 0, 0, 0};  // the one chosen for each kind

}  // namespace

int chosen(kinds::Kind kind) {
    return variants[kind];
}

int choose(kinds::Kind kind, int variant) {
    if (variant < 0 || variant >= kVariants[kind]) {
        return 0;
    }
    variants[kind] = variant;
    return 1;
}

}  // namespace faults

// The page's choice of the variant that the structure numbered `kind` runs
// from its next clearing on: 1 done; 0 when there is no such structure or
// variant.
WEB_EXPORT int web_fault_choose(int kind, int variant) {
    return kinds::isKind(kind) && faults::choose(static_cast<kinds::Kind>(kind), variant);
}
