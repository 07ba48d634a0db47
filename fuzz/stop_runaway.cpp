// A fuzz target's end for a call that prints past the output bound: an abort,
// which libFuzzer reports as a crash and keeps the input of.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "testsupport/capture.h"

namespace testsupport {

void stopRunaway(const std::string& message) {
    std::string line = "fuzz check failed: " + message + "\n";
    ssize_t ignored = write(2, line.data(), line.size());
    (void)ignored;
    std::abort();
}

}  // namespace testsupport
