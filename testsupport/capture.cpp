#include "testsupport/capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace testsupport {

namespace {

// The drain of one capture: the read end of its pipe and what came.
struct Drain {
    int fd = -1;
    std::string text;
    std::string call;
};

void drain(Drain* drain) {
    char chunk[65536];
    for (;;) {
        ssize_t got = read(drain->fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        drain->text.append(chunk, static_cast<std::size_t>(got));
        if (drain->text.size() > kOutputBound) {
            stopRunaway(drain->call + " printed more than the output bound of " +
                        std::to_string(kOutputBound) + " bytes (testsupport::kOutputBound)");
        }
    }
}

std::string capture(std::FILE* stream, int target, const std::string& call,
                    const std::function<void()>& print) {
    startingStderr();  // kept before any capture points descriptor 2 elsewhere
    std::fflush(stream);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        stopRunaway("cannot make a pipe to capture what " + call + " prints");
    }
    int saved = fcntl(target, F_DUPFD_CLOEXEC, 3);
    dup2(ends[1], target);
    close(ends[1]);
    Drain output{ends[0], {}, call};
    std::thread reader(drain, &output);
    print();
    std::fflush(stream);
    // Putting the stream back closes the pipe's last write end: the drain
    // then meets the end of its input and returns.
    dup2(saved, target);
    close(saved);
    reader.join();
    close(ends[0]);
    std::clearerr(stream);
    return std::move(output.text);
}

}  // namespace

int startingStderr() {
    static const int fd = fcntl(2, F_DUPFD_CLOEXEC, 3);
    return fd;
}

std::string captureStdout(const std::string& call, const std::function<void()>& print) {
    return capture(stdout, 1, call, print);
}

std::string captureStderr(const std::string& call, const std::function<void()>& print) {
    return capture(stderr, 2, call, print);
}

}  // namespace testsupport
