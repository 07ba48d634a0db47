#pragma once
// Catches in memory what a call prints on standard output or standard error:
// for the time of the call, the stream (stdout or stderr) is one that writes
// into a string, so nothing goes to disk. A call that prints more than
// kOutputBound (one that prints forever) is stopped at once through
// stopRunaway, with a message naming the bound and the call.

#include <functional>
#include <string>

#include "testsupport/output_bound.h"

namespace testsupport {

// All that `print` writes to stdout while it runs. `call` names it in the
// message of a run past the bound.
std::string captureStdout(const std::string& call, const std::function<void()>& print);

// The same for stderr.
std::string captureStderr(const std::string& call, const std::function<void()>& print);

// Ends the process after writing `message` to descriptor 2. The test
// binaries' main names the test, removes its temporary files and exits
// non-zero; the fuzz targets abort, so that libFuzzer keeps the input.
[[noreturn]] void stopRunaway(const std::string& message);

}  // namespace testsupport
