// Preloaded into a program under test (LD_PRELOAD), this replaces operator
// new and delete and the clock, and can stand in for one input stream.
// STRUCTURES_FAIL_NEW_AT=N makes the N-th nothrow allocation of the run
// return null, and with STRUCTURES_FAIL_LATER_TOO=1 every later one as well;
// STRUCTURES_COUNT_NEW_TO=PATH writes, when the program ends, how many
// nothrow allocations were attempted, how many blocks of any form of new
// were never deleted, how many descriptors the program opened and never
// closed, and how many reads the stood-in stream made; STRUCTURES_TIME_IS=T
// makes time() return T, so a program that seeds its random numbers from
// the clock draws the same ones in every run.
// STRUCTURES_READS_OF=input (standard input) or =file (the first file the
// program opens with fopen) puts a stream of this library's in place of that
// one: it reads the same bytes, at most STRUCTURES_READ_CHUNK=C of them per
// read when C is set, and with STRUCTURES_FAIL_READ_AT=N its N-th read and
// every later one fail with EIO. The programs read no environment variable:
// only this test library does.

#include <dirent.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "testsupport/counted_new.h"

namespace {

long attempted = 0;  // nothrow allocations attempted in the run

long _numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atol(text) : 0L;
}

bool _shouldFail() {
    static const long failAt = _numberFromEnvironment("STRUCTURES_FAIL_NEW_AT");
    static const long laterToo = _numberFromEnvironment("STRUCTURES_FAIL_LATER_TOO");
    ++attempted;
    return failAt != 0 && (attempted == failAt || (laterToo != 0 && attempted > failAt));
}

// Descriptors are counted from the process's own table (/proc/self/fd)
// rather than by replacing open and close: the C library opens the
// descriptor of a stream inside fopen, past any replacement, and the table
// sees every call that makes one (open, pipe, dup, a stream's own). Those
// open when the program starts (its standard streams, whatever its parent
// left open, a memcheck log) are its parent's business; any other one still
// open when it ends was opened by the program and never closed. memcheck
// keeps descriptors of its own at or above the limit it shows the program,
// which the program cannot open, so those are not counted. A descriptor is
// known by its number and the file it stands for, so that one the program
// closed and opened again on another file counts too.
struct OpenFile {
    int fd;
    dev_t device;
    ino_t inode;
};

constexpr int kStartDescriptors = 1024;
OpenFile openAtStart[kStartDescriptors];
int startCount = 0;

OpenFile _openFile(int fd) {
    struct stat status {};
    fstat(fd, &status);
    return OpenFile{fd, status.st_dev, status.st_ino};
}

// Calls `visit` with every descriptor open in the process below the limit
// on open files, but the one that the listing itself holds. 0 when the
// table cannot be read.
template <typename Visit>
int _forEachDescriptor(Visit visit) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    DIR* table = opendir("/proc/self/fd");
    if (table == nullptr) {
        return 0;
    }
    while (dirent* entry = readdir(table)) {
        long fd = std::atol(entry->d_name);
        if (entry->d_name[0] != '.' && fd != dirfd(table) &&
            static_cast<rlim_t>(fd) < limit.rlim_cur) {
            visit(static_cast<int>(fd));
        }
    }
    closedir(table);
    return 1;
}

int _openAtStart(int fd) {
    const OpenFile now = _openFile(fd);
    for (int i = 0; i < startCount; ++i) {
        const OpenFile& then = openAtStart[i];
        if (then.fd == fd && then.device == now.device && then.inode == now.inode) {
            return 1;
        }
    }
    return 0;
}

// Descriptors open now that were not open at the start, `ignored` aside;
// -1 when the table cannot be read.
long _descriptorsOpened(int ignored) {
    long opened = 0;
    int read = _forEachDescriptor([&](int fd) {
        if (fd != ignored && !_openAtStart(fd)) {
            ++opened;
        }
    });
    return read ? opened : -1;
}

// The stream that stands in for standard input or the program's file: it
// reads the descriptor underneath in reads of at most `chunk` bytes, and from
// the `failAt`-th read on it fails. It is a stream of the C library's own
// making (fopencookie) rather than a replaced read(): getc and fread fill
// their buffer through calls inside the library, which no replacement sees,
// while a stream's read function is called for every fill.
struct StandIn {
    int fd;               // the descriptor read
    std::FILE* original;  // the stream it stands for; closed with it when a file
};

long readsMade = 0;  // reads of the stand-in so far, the failed ones included
StandIn inputStandIn{0, nullptr};
StandIn fileStandIn{-1, nullptr};
std::FILE* originalStdin = nullptr;  // standard input as the C library made it
bool runEnded = false;               // the counts are being written: no stand-in now

ssize_t _readStandIn(void* cookie, char* bytes, std::size_t size) {
    static const long failAt = _numberFromEnvironment("STRUCTURES_FAIL_READ_AT");
    static const long chunk = _numberFromEnvironment("STRUCTURES_READ_CHUNK");
    ++readsMade;
    if (failAt != 0 && readsMade >= failAt) {
        errno = EIO;
        return -1;
    }
    if (chunk > 0 && size > static_cast<std::size_t>(chunk)) {
        size = static_cast<std::size_t>(chunk);
    }
    ssize_t got = -1;
    do {
        got = read(static_cast<StandIn*>(cookie)->fd, bytes, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

int _closeStandIn(void* cookie) {
    auto* standIn = static_cast<StandIn*>(cookie);
    return standIn->original != nullptr ? std::fclose(standIn->original) : 0;
}

std::FILE* _openStandIn(StandIn* standIn) {
    cookie_io_functions_t functions{};
    functions.read = _readStandIn;
    functions.close = _closeStandIn;
    return fopencookie(standIn, "r", functions);
}

const char* _standInFor() {
    const char* which = std::getenv("STRUCTURES_READS_OF");
    return which != nullptr ? which : "";
}

// Runs before the program's own code: notes the descriptors it was given
// and puts the stand-in in place of standard input when asked to.
__attribute__((constructor)) void _startRun() {
    _forEachDescriptor([](int fd) {
        if (startCount < kStartDescriptors) {
            openAtStart[startCount++] = _openFile(fd);
        }
    });
    if (std::strcmp(_standInFor(), "input") == 0) {
        if (std::FILE* standIn = _openStandIn(&inputStandIn)) {
            originalStdin = stdin;
            stdin = standIn;
        }
    }
}

// Runs after main has returned and the program has released what it owns:
// every block still live then was never given back, and every descriptor
// opened since the start never closed.
__attribute__((destructor)) void _writeCount() {
    runEnded = true;
    if (originalStdin != nullptr) {
        // Its block is malloc's, and memcheck would find it still held.
        std::fclose(stdin);
        stdin = originalStdin;
    }
    const char* path = std::getenv("STRUCTURES_COUNT_NEW_TO");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%ld %ld %ld %ld\n", attempted, counted_new::counts().liveBlocks,
                     _descriptorsOpened(fileno(file)), readsMade);
        std::fclose(file);
    }
}

}  // namespace

// The hook of the replaced operator new (testsupport/counted_new.cpp).
bool counted_new::failNothrowNew() {
    return _shouldFail();
}

// The program's first file, read through the stand-in when asked to; the
// stand-in closes it.
extern "C" std::FILE* fopen(const char* path, const char* mode) {
    using Open = std::FILE* (*)(const char*, const char*);
    static const Open realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    std::FILE* file = realOpen(path, mode);
    if (file == nullptr || runEnded || fileStandIn.original != nullptr ||
        std::strcmp(_standInFor(), "file") != 0) {
        return file;
    }
    fileStandIn = StandIn{fileno(file), file};
    std::FILE* standIn = _openStandIn(&fileStandIn);
    if (standIn == nullptr) {
        std::fclose(file);
        fileStandIn = StandIn{-1, nullptr};
    }
    return standIn;
}

extern "C" std::time_t time(std::time_t* result) noexcept {
    static const long fixed = _numberFromEnvironment("STRUCTURES_TIME_IS");
    std::time_t now = fixed;
    if (fixed == 0) {
        // The coarse clock, as the C library's own time() reads it: the
        // precise one can be a tick ahead, past the second that a test reads
        // with time() after the run.
        struct timespec clock;
        clock_gettime(CLOCK_REALTIME_COARSE, &clock);
        now = clock.tv_sec;
    }
    if (result != nullptr) {
        *result = now;
    }
    return now;
}
