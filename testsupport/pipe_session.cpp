/*
 * Holds a conversation with a child program over two pipes, checking each reply against the
 * expected text before the next answer goes in. A start forks the child and fills the session;
 * answers and awaited replies then alternate; the end closes the child's input, drains its output
 * and reaps it. The session carries the child's id and both descriptors between these steps, each
 * reset to -1 once released, so cleanup may run again from a timeout, the end or the destructor.
 * Waits for output share one chunk reader that works against a fixed deadline.
 */
#include "testsupport/pipe_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "testsupport/capture.h"
#include "testsupport/program_runner.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The -1 makes a second call do nothing; closing the old number again could hit an unrelated
// descriptor that has since received it.
void closeDescriptor(int* fd) {
    if (*fd >= 0) {
        close(*fd);
        *fd = -1;
    }
}

// Waits for the child to end and keeps how it ended.
void reap(PipeSession* session) {
    if (session->child < 0) {
        return;
    }
    int wstatus = 0;
    while (waitpid(session->child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // Forgotten as soon as it is reaped: the system may reuse the id, and a later kill must not
    // reach another process.
    session->child = -1;
    // Only one of the two fields changes: exit 3 gives status 3 and signal 0, a SIGKILL leaves
    // status -1 and gives signal 9.
    if (WIFEXITED(wstatus)) {
        session->status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        session->signal = WTERMSIG(wstatus);
    }
}

// Stops a child that is still running, reaps it and closes both pipes.
void killAndReap(PipeSession* session) {
    // kill() with 0 or -1 would signal a whole group of processes, so only a real id may pass.
    if (session->child > 0) {
        kill(session->child, SIGKILL);
    }
    reap(session);
    // The child may have exited by itself just before the signal; its exit status is dropped so
    // that a killed session reports -1 either way.
    session->status = -1;
    closeDescriptor(&session->toProgram);
    closeDescriptor(&session->fromProgram);
}

// Reads one chunk of the program's output into `text`, waiting until
// `deadline` at most. 1 when bytes came; 0 at the end of the output;
// -1 when the deadline passed first.
int readChunk(PipeSession* session, Clock::time_point deadline, std::string* text) {
    for (;;) {
        // Recomputed on each round, so interrupted calls do not lengthen the wait. The cast drops
        // fractions: 0.6 ms left becomes 0 and counts as expired. A negative value must not reach
        // poll, which would then wait without limit.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return -1;
        }
        pollfd ready{session->fromProgram, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return -1;
        }
        char chunk[4096];
        // Returns what is there without waiting to fill the chunk. A hang-up also wakes poll, and
        // read then gives 0, the end of the output.
        ssize_t got = read(session->fromProgram, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return 0;
        }
        text->append(chunk, static_cast<std::size_t>(got));
        return 1;
    }
}

// In the child: the pipes become standard input and output, standard error
// goes to its file, and the child becomes the program. Every other
// descriptor of the session was opened close-on-exec.
[[noreturn]] void becomeProgram(int input, int output, const std::string& errPath,
                                const std::string& executable, char** argv, char** envp) {
    // The copies made by dup2 do not carry close-on-exec, so 0 and 1 survive execve while the
    // original pipe ends close.
    dup2(input, 0);
    dup2(output, 1);
    int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (err < 0) {
        // _exit skips the exit handlers and stdio buffers that the child inherited from the test
        // process.
        _exit(126);
    }
    dup2(err, 2);
    close(err);
    // Standard error, a file, stays under the bound of every run.
    limitChild();
    execve(executable.c_str(), argv, envp);
    _exit(127);
}

}  // namespace

PipeSession::~PipeSession() {
    killAndReap(this);
}

int startSession(PipeSession* session, const SessionStart& start) {
    session->errPath = temporaryFile("");
    session->countsPath = temporaryFile("");
    session->waitSeconds = start.waitSeconds;
    std::vector<std::string> env = preloadedEnvironment({
        "STRUCTURES_COUNT_NEW_TO=" + session->countsPath,
        "STRUCTURES_TIME_IS=" + std::to_string(start.timeIs),
    });
    std::vector<std::string> args = {programPath(start.program)};
    args.insert(args.end(), start.args.begin(), start.args.end());
    // These arrays point into the strings of `args` and `env`, which must stay unchanged until the
    // fork.
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(env);

    int input[2];
    int output[2];
    // Without close-on-exec the program would inherit the write end of its own input and never see
    // that input end.
    if (pipe2(input, O_CLOEXEC) != 0) {
        return 0;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return 0;
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        becomeProgram(input[0], output[1], session->errPath, args.front(), argv.data(),
                      envp.data());
    }
    // The child's ends are its own now; the parent keeps only the other two.
    close(input[0]);
    // While the parent held this write end, the output pipe would never report its end to
    // endSession.
    close(output[1]);
    if (child < 0) {
        close(input[1]);
        close(output[0]);
        return 0;
    }
    // Set only on success, so after a failed start the destructor finds nothing to kill or close.
    session->child = child;
    session->toProgram = input[1];
    session->fromProgram = output[0];
    return 1;
}

int awaitReply(PipeSession* session, const std::string& expected, std::string* text) {
    text->clear();
    if (session->fromProgram < 0) {
        return 0;
    }
    // One deadline covers the whole reply, however many chunks it comes in.
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(session->waitSeconds);
    // With "Size: " expected, "Si" reads on, while "Sx" stops at once instead of waiting out the
    // deadline. An empty `expected` reads nothing and succeeds.
    while (text->size() < expected.size() && expected.compare(0, text->size(), *text) == 0) {
        int read = readChunk(session, deadline, text);
        if (read == 0) {
            break;
        }
        if (read < 0) {
            // lastReply is left alone here, so it still names the previous prompt, while *text
            // holds the partial reply.
            killAndReap(session);
            return 0;
        }
    }
    session->lastReply = *text;
    // A chunk can bring more than was asked for: "> x" against "> " fails here.
    return *text == expected;
}

int typeAnswer(PipeSession* session, const std::string& answer) {
    if (session->toProgram < 0) {
        return 0;
    }
    // A program that has gone would raise SIGPIPE in this process; for the
    // length of the write it is ignored, so the write fails with EPIPE.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t written = 0;
    // A pipe may take only part of a long answer, so the rest is offered again from `written`.
    while (written < answer.size()) {
        ssize_t put = write(session->toProgram, answer.data() + written, answer.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return written == answer.size();
}

SessionEnd endSession(PipeSession* session) {
    SessionEnd end;
    closeDescriptor(&session->toProgram);
    if (session->fromProgram >= 0) {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(session->waitSeconds);
        int read = 1;
        while (read > 0) {
            read = readChunk(session, deadline, &end.out);
            if (end.out.size() > kOutputBound) {
                // Killed first, because stopRunaway ends the test binary and no destructor can be
                // counted on after it.
                killAndReap(session);
                stopRunaway("a session wrote more than the output bound of " +
                            std::to_string(kOutputBound) +
                            " bytes (testsupport::kOutputBound) after its input was closed; the "
                            "last prompt seen: " +
                            ::testing::PrintToString(session->lastReply));
            }
        }
        if (read < 0) {
            killAndReap(session);
            end.timedOut = 1;
        }
    }
    // Does nothing after a timeout, where killAndReap has already recorded the end.
    reap(session);
    closeDescriptor(&session->fromProgram);
    end.status = session->status;
    end.signal = session->signal;
    end.err = readFile(session->errPath);
    long allocations = 0;
    std::istringstream counts(readFile(session->countsPath));
    // The first number is read only to get past it. If the file is still empty, the extraction
    // fails and `live` and `openFiles` keep their -1.
    counts >> allocations >> end.live >> end.openFiles;
    return end;
}

void expectDialogue(const SessionStart& start, const std::vector<Exchange>& dialogue) {
    PipeSession session;
    ASSERT_EQ(startSession(&session, start), 1) << "cannot start " << start.program;
    // Written as `turn + 1` because size() - 1 would wrap around on an empty dialogue. Of three
    // exchanges, turns 0 and 1 run here; the last reply is checked after the input closes.
    for (std::size_t turn = 0; turn + 1 < dialogue.size(); ++turn) {
        ASSERT_EQ(typeAnswer(&session, dialogue[turn].answer), 1)
            << start.program << " stopped reading before answer " << turn;
        std::string text;
        ASSERT_EQ(awaitReply(&session, dialogue[turn].reply, &text), 1)
            << (session.signal == SIGKILL
                    ? "no reply within " + std::to_string(start.waitSeconds) + " s, killed: "
                    : std::string())
            << "after answer " << turn << " (" << ::testing::PrintToString(dialogue[turn].answer)
            << ") " << start.program << " wrote " << ::testing::PrintToString(text)
            << " (the last prompt seen: " << ::testing::PrintToString(session.lastReply) << ")"
            << " before it was answered, where the reply is "
            << ::testing::PrintToString(dialogue[turn].reply);
    }
    if (!dialogue.empty()) {
        ASSERT_EQ(typeAnswer(&session, dialogue.back().answer), 1)
            << start.program << " stopped reading before its last answer";
    }
    std::string lastPrompt = session.lastReply;
    SessionEnd end = endSession(&session);
    // From here on the checks are EXPECTs, so one run reports everything wrong with the ending.
    EXPECT_EQ(end.timedOut, 0) << start.program << " was still running " << start.waitSeconds
                               << " s after its input was closed, and was killed; the last "
                                  "prompt seen: "
                               << ::testing::PrintToString(lastPrompt)
                               << "; what it wrote since: " << ::testing::PrintToString(end.out);
    EXPECT_EQ(end.out, dialogue.empty() ? "" : dialogue.back().reply);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.live, 0) << start.program << " ended with blocks of new never deleted";
    EXPECT_EQ(end.openFiles, 0) << start.program << " ended with descriptors it opened still open";
}

void PrintTo(const EndAtPrompt& row, std::ostream* out) {
    *out << row.name;
}

void expectEndAtPrompt(const SessionStart& start, const EndAtPrompt& row) {
    SCOPED_TRACE(row.name);
    std::vector<Exchange> dialogue = row.dialogue;
    // The added exchange types nothing and expects nothing. It makes the row's own last exchange
    // an inner one, whose prompt must arrive before the input is closed.
    dialogue.push_back({"", ""});
    expectDialogue(start, dialogue);
}

}  // namespace testsupport
