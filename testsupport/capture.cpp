#include "testsupport/capture.h"

#include <cstdio>

namespace testsupport {

namespace {

// What one capture has caught so far.
struct Caught {
    std::string text;
    const std::string* call;
};

// The write function of the capturing stream: each buffer the stream flushes
// lands here, so the bound is checked at least once per buffer.
ssize_t keep(void* cookie, const char* bytes, std::size_t size) {
    Caught* caught = static_cast<Caught*>(cookie);
    caught->text.append(bytes, size);
    if (caught->text.size() > kOutputBound) {
        stopRunaway(*caught->call + " printed more than the output bound of " +
                    std::to_string(kOutputBound) + " bytes (testsupport::kOutputBound)");
    }
    return static_cast<ssize_t>(size);
}

std::string capture(std::FILE*& stream, const std::string& call,
                    const std::function<void()>& print) {
    Caught caught{{}, &call};
    cookie_io_functions_t functions = {nullptr, keep, nullptr, nullptr};
    std::FILE* memory = fopencookie(&caught, "w", functions);
    if (memory == nullptr) {
        stopRunaway("cannot make a stream to capture what " + call + " prints");
    }
    std::fflush(stream);
    std::FILE* saved = stream;
    stream = memory;
    print();
    stream = saved;
    std::fclose(memory);  // hands over what is still buffered
    return std::move(caught.text);
}

}  // namespace

std::string captureStdout(const std::string& call, const std::function<void()>& print) {
    return capture(stdout, call, print);
}

std::string captureStderr(const std::string& call, const std::function<void()>& print) {
    return capture(stderr, call, print);
}

}  // namespace testsupport
