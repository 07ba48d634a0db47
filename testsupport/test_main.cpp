// The main of every test binary: GoogleTest's, with two bounds kept around
// each test.
// - Time: a test still running after its time (STRUCTURES_TEST_SECONDS, set
//   where the test is registered, or 60 s for a binary run by hand; ten
//   times longer under memcheck) is stopped by a watchdog thread, which
//   names it and exits non-zero, well before ctest's own timeout would kill
//   the binary.
// - Disk: TMPDIR points into a folder of this binary's own, emptied when each
//   test ends and removed when the binary ends, also when the watchdog or the
//   output bound stops it. The folders of binaries that were killed (their
//   process is gone) are removed by the next binary that starts.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "testsupport/capture.h"
#include "testsupport/program_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFolderPrefix = "structures-tests-";

// The test that is running and when its time is up. The watchdog thread
// outlives main's statics, so this record is never destroyed.
struct Watchdog {
    std::mutex mutex;
    std::condition_variable changed;
    std::string test;  // the running test, "Suite.Name"; empty between tests
    Clock::time_point deadline;
    int seconds = 60;  // what each test is given
};

Watchdog& watchdog() {
    static Watchdog* const record = new Watchdog;
    return *record;
}

std::string& temporaryFolder() {
    static std::string* const folder = new std::string;
    return *folder;
}

void removeTemporaryFolder() {
    std::error_code ignored;
    if (!temporaryFolder().empty()) {
        std::filesystem::remove_all(temporaryFolder(), ignored);
    }
}

void emptyTemporaryFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryFolder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// Writes `message` to descriptor 2 (a capture replaces the stderr stream,
// never the descriptor), removes the temporary folder and ends the binary
// with status 1.
[[noreturn]] void stop(const std::string& message) {
    std::string line = "\n" + message + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        ssize_t put = write(2, line.data() + written, line.size() - written);
        if (put <= 0) {
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    removeTemporaryFolder();
    _exit(1);
}

// The folders under `base` of test binaries whose process has ended.
void removeFoldersOfEndedBinaries(const std::string& base) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) {
            continue;
        }
        long pid =
            std::strtol(name.c_str() + std::char_traits<char>::length(kFolderPrefix), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

// Makes this binary's folder under TMPDIR and points TMPDIR at it, for the
// tests and for every program they run.
void makeTemporaryFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    removeFoldersOfEndedBinaries(base);
    std::string pattern = base + "/" + kFolderPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary folder under %s\n", base.c_str());
        std::exit(1);
    }
    temporaryFolder() = pattern;
    setenv("TMPDIR", pattern.c_str(), 1);
}

void watch() {
    Watchdog& dog = watchdog();
    std::unique_lock<std::mutex> lock(dog.mutex);
    for (;;) {
        if (dog.test.empty()) {
            dog.changed.wait(lock);
        } else if (dog.changed.wait_until(lock, dog.deadline) == std::cv_status::timeout &&
                   !dog.test.empty() && Clock::now() >= dog.deadline) {
            stop(dog.test + " has not ended within " + std::to_string(dog.seconds) +
                 " s, the time it is given (STRUCTURES_TEST_SECONDS): stopped");
        }
    }
}

// Arms the watchdog as each test starts and empties the temporary folder as
// it ends.
class TestBounds : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        Watchdog& dog = watchdog();
        std::lock_guard<std::mutex> lock(dog.mutex);
        dog.test = std::string(info.test_suite_name()) + "." + info.name();
        dog.deadline = Clock::now() + std::chrono::seconds(dog.seconds);
        dog.changed.notify_one();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        {
            Watchdog& dog = watchdog();
            std::lock_guard<std::mutex> lock(dog.mutex);
            dog.test.clear();
            dog.changed.notify_one();
        }
        emptyTemporaryFolder();
    }
};

}  // namespace

namespace testsupport {

void stopRunaway(const std::string& message) {
    std::string test;
    {
        Watchdog& dog = watchdog();
        std::lock_guard<std::mutex> lock(dog.mutex);
        test = dog.test;
    }
    stop((test.empty() ? "" : test + ": ") + message + ": stopped");
}

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    makeTemporaryFolder();
    const char* seconds = std::getenv("STRUCTURES_TEST_SECONDS");
    watchdog().seconds = (seconds != nullptr ? std::atoi(seconds) : 60) * testsupport::slowdown();
    std::thread(watch).detach();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestBounds);
    int status = RUN_ALL_TESTS();
    removeTemporaryFolder();
    return status;
}
