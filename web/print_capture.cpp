// Catches what a module's print writes to standard output by pointing
// standard output at a file while it runs.

#include "web/print_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace print_capture {

namespace {

// Where standard output goes while a module prints: in the page's build
// every file is in memory, so the detour costs no disk.
constexpr const char* kPrintFile = "/tmp/print.txt";

// Reads the whole of the open file `file` into a string from malloc; null
// when memory ran out or the file could not be read.
char* _readAll(int file) {
    const off_t size = lseek(file, 0, SEEK_END);
    if (size < 0) {
        return nullptr;
    }
    auto* text = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
    if (text == nullptr) {
        return nullptr;
    }
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(size)) {
        const ssize_t read =
            pread(file, text + got, static_cast<std::size_t>(size) - got, static_cast<off_t>(got));
        if (read <= 0) {
            std::free(text);
            return nullptr;
        }
        got += static_cast<std::size_t>(read);
    }
    text[got] = '\0';
    return text;
}

}  // namespace

char* capture(void (*print)(const void* structure), const void* structure) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(kPrintFile, O_CREAT | O_TRUNC | O_RDWR, 0600);
    char* text = nullptr;
    if (saved >= 0 && file >= 0 && dup2(file, STDOUT_FILENO) >= 0) {
        print(structure);
        const int flushed = std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        text = flushed == 0 ? _readAll(file) : nullptr;
    }
    if (file >= 0) {
        close(file);
    }
    if (saved >= 0) {
        close(saved);
    }
    return text;
}

}  // namespace print_capture
