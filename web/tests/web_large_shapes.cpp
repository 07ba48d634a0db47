// web_large_shapes < large_sequences.txt: builds each large structure of the
// page's tests on the native modules, COUNT insertions of
// (index * MULTIPLIER) % MODULUS, and prints one JSON line per structure
// with its shape's length and a 64-bit FNV-1a hash of it, the shape written
// as web_shapes writes it. A shape of twenty thousand nodes is a few hundred
// kilobytes; its hash is what the page's test compares with its own drawing.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "web/tests/replay.h"
#include "web/tests/shape_notation.h"

namespace {

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3U;
    }
    return hash;
}

}  // namespace

int main() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (line[0] == '#' || line[0] == '\n') {
            continue;
        }
        char name[64];
        char kind[16];
        long count = 0;
        long multiplier = 0;
        long modulus = 0;
        if (std::sscanf(line, "%63s %15s %ld %ld %ld", name, kind, &count, &multiplier, &modulus) !=
                5 ||
            modulus <= 0) {
            std::fprintf(stderr, "web_large_shapes: cannot read the line: %s", line);
            return 1;
        }
        replay::Structures made{};
        bool kept = replay::makeAll(&made);
        for (long index = 0; kept && index < count; ++index) {
            char step[32];
            std::snprintf(step, sizeof step, "+%ld", index * multiplier % modulus);
            kept = replay::apply(&made, kind, step);
        }
        std::string shape;
        if (kept) {
            shape_notation::appendShape(&shape, &made, kind);
        }
        replay::releaseAll(&made);
        if (!kept) {
            std::fprintf(stderr, "web_large_shapes: %s could not be built\n", name);
            return 1;
        }
        std::printf("{\"name\":\"%s\",\"kind\":\"%s\",\"length\":%zu,\"hash\":\"%016" PRIx64
                    "\"}\n",
                    name, kind, shape.size(), fnv1a(shape));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
