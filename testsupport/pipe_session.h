#pragma once
// Drives a built program over pipes the way a person at a terminal does: it
// waits until the program has written its reply and prompt, and only then
// types the next answer. A prompt that the program leaves in its output
// buffer never arrives, so the wait runs out and the test fails, where a run
// with all of standard input given at the start would pass.

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct SessionStart {
    std::string program = {};            // the executable's name, e.g. "numberset"
    std::vector<std::string> args = {};  // arguments after the program's name
    long timeIs = 0;                     // what time() returns in the program; 0: the clock
    int waitSeconds = 5;                 // how long each reply may take to arrive
};

// A running program. The session owns the child and both pipe ends; its
// destructor kills and reaps a child still running, so a test that stops
// early leaves no process or descriptor behind.
struct PipeSession {
    pid_t child = -1;        // the program; -1 once reaped
    int toProgram = -1;      // write end of its standard input; -1 once closed
    int fromProgram = -1;    // read end of its standard output; -1 once closed
    std::string errPath;     // the file its standard error goes to
    std::string countsPath;  // where the preloaded test library writes its counts
    int waitSeconds = 5;     // as in SessionStart
    int status = -1;         // exit status once reaped, or -1
    int signal = 0;          // the signal that ended it, or 0
    std::string lastReply;   // what the last awaitReply received

    PipeSession() = default;
    PipeSession(const PipeSession&) = delete;
    PipeSession& operator=(const PipeSession&) = delete;
    ~PipeSession();
};

// Starts the program with its standard input and output on pipes and its
// standard error in a file. 1 on success; 0 when the pipes or the process
// could not be made, nothing then left open.
int startSession(PipeSession* session, const SessionStart& start);

// Reads what the program writes until `expected.size()` bytes have come, the
// bytes stop agreeing with `expected`, or the wait runs out; *text receives
// what came. 1 when that is exactly `expected`: a byte more, come before the
// next answer was typed, is a byte the program should not have written. On a
// timeout the program is killed and reaped.
int awaitReply(PipeSession* session, const std::string& expected, std::string* text);

// Writes `answer` to the program's standard input. 1 when every byte went
// in; 0 when the program is gone or no longer reads.
int typeAnswer(PipeSession* session, const std::string& answer);

// How a session ended.
struct SessionEnd {
    std::string out;      // standard output written after the last reply awaited
    std::string err;      // all of standard error
    int status = -1;      // exit status, or -1 when a signal or the timeout ended it
    int signal = 0;       // the signal that ended it, or 0
    long live = -1;       // blocks of new never deleted when it ended; -1: unknown
    long openFiles = -1;  // descriptors it opened and never closed; -1: unknown
    int timedOut = 0;     // 1 when it was still running at the end of the wait, and killed
};

// Closes the program's standard input, reads its output to the end (within
// the wait), and reaps it; a program still running then is killed. Output
// past kOutputBound stops the test binary at once (see capture.h).
SessionEnd endSession(PipeSession* session);

// One turn of a dialogue: what the person types, and all the program writes
// in return before it waits for the next answer.
struct Exchange {
    std::string answer;
    std::string reply;
};

// Runs a whole dialogue with GoogleTest assertions. The first exchange's
// answer is usually empty: its reply is what the program writes before its
// first prompt. Every reply but the last must have arrived whole before the
// next answer is typed; after the last answer standard input is closed and
// the rest of the output must be the last reply, with nothing on standard
// error, exit status 0, every block of new given back and every descriptor
// it opened closed.
void expectDialogue(const SessionStart& start, const std::vector<Exchange>& dialogue);

// A row of a table of dialogues that stop at a prompt, where the input ends.
struct EndAtPrompt {
    const char* name;
    std::vector<Exchange> dialogue;  // up to the prompt where the input ends
};

// Names the row in test listings.
void PrintTo(const EndAtPrompt& row, std::ostream* out);

// Runs the row's dialogue, then ends the input right at its last prompt: the
// program must end there as expectDialogue's end requires, writing nothing
// more, no prompt again among it.
void expectEndAtPrompt(const SessionStart& start, const EndAtPrompt& row);

}  // namespace testsupport
