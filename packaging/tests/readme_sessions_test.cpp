// The sessions that the README shows are real runs, as a reader repeats them
// from the top folder of the source after the tour: each runs a program of
// build/tour/bin on files of the repository, each file that a "$ cat FILE"
// session shows is that file, and each session of a program whose output
// does not hang on the clock is run again and must give the same bytes. A
// session typed at a terminal is replayed from what was typed after its
// prompts.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/program_runner.h"

using testsupport::ProgramResult;
using testsupport::ProgramRun;
using testsupport::readFile;
using testsupport::runProgram;

namespace {

// One "$ ..." line of a console block and the lines shown after it.
struct Session {
    std::string command;  // what follows "$ "
    std::string shown;    // the lines after it, each ending in a newline
};

// Where the tour leaves the programs, from the top folder of the source.
const std::string kToursPrograms = "build/tour/bin/";

// The programs that draw from a clock-seeded generator: their sessions show
// one run and cannot be repeated.
const std::set<std::string> kDrawingPrograms = {"prunetree", "balancetree", "pilesort"};

// The prompts after which a terminal session shows what was typed.
const std::vector<std::string> kPrompts = {
    "Select Q)uit, F)orward print, B)ackward print, D)elete: ",
    "Input a string to delete: ",
    "Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: ",
    "Enter a number to insert: ",
    "Enter a number to delete: ",
    "Enter a number to retrieve: ",
    "Input a number to delete: ",
};

std::vector<Session> readmeSessions() {
    std::ifstream readme(STRUCTURES_README);
    std::vector<Session> sessions;
    std::string line;
    bool inConsole = false;
    while (std::getline(readme, line)) {
        if (!inConsole) {
            inConsole = line == "```console";
        } else if (line == "```") {
            inConsole = false;
        } else if (line.starts_with("$ ")) {
            sessions.push_back({line.substr(2), ""});
        } else if (!sessions.empty()) {
            sessions.back().shown += line + "\n";
        }
    }
    return sessions;
}

std::vector<std::string> words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

// Splits a terminal session into what was typed and what the program wrote:
// a line that starts with a prompt holds, after it, a typed line.
void replay(const std::string& transcript, std::string* typed, std::string* written) {
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        bool prompted = false;
        for (const std::string& prompt : kPrompts) {
            if (line.starts_with(prompt)) {
                *written += prompt;
                *typed += line.substr(prompt.size()) + "\n";
                prompted = true;
                break;
            }
        }
        if (!prompted) {
            *written += line + "\n";
        }
    }
}

void PrintTo(const Session& session, std::ostream* out) {
    *out << "$ " << session.command;
}

// The program a session's command runs ("wordtally" for
// "build/tour/bin/wordtally"), or "" for a command that is not one of the
// tour's programs.
std::string programOf(const std::vector<std::string>& command) {
    if (command.empty() || !command[0].starts_with(kToursPrograms)) {
        return "";
    }
    return command[0].substr(kToursPrograms.size());
}

bool isCat(const std::vector<std::string>& command) {
    return command.size() == 2 && command[0] == "cat";
}

// A file of the repository, by its path from the top folder.
std::string inRepository(const std::string& path) {
    return std::string(STRUCTURES_SOURCE_DIR) + "/" + path;
}

class ReadmeSession : public testing::TestWithParam<Session> {};

TEST_P(ReadmeSession, RunsAgainAsShown) {
    const Session& session = GetParam();
    std::vector<std::string> command = words(session.command);
    ProgramRun run;
    run.program = programOf(command);
    ASSERT_NE(run.program, "") << "not a program of " << kToursPrograms;
    std::string expected;
    if (command.size() == 3 && command[1] == "<") {
        run.inputPath = inRepository(command[2]);
        ASSERT_NE(readFile(run.inputPath), "") << command[2] << " is not in the repository";
        expected = session.shown;
    } else {
        for (std::size_t index = 1; index < command.size(); ++index) {
            run.args.push_back(inRepository(command[index]));
            ASSERT_NE(readFile(run.args.back()), "")
                << command[index] << " is not in the repository";
        }
        replay(session.shown, &run.input, &expected);
    }

    ProgramResult result = runProgram(run);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The sessions to run again: not a "cat", which shows a file that later
// sessions read, nor a session of a program that draws.
std::vector<Session> repeatableSessions() {
    std::vector<Session> repeatable;
    for (const Session& session : readmeSessions()) {
        std::vector<std::string> command = words(session.command);
        if (!isCat(command) && !kDrawingPrograms.contains(programOf(command))) {
            repeatable.push_back(session);
        }
    }
    return repeatable;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeSession, testing::ValuesIn(repeatableSessions()),
                         [](const testing::TestParamInfo<Session>& info) {
                             std::string name;
                             for (char letter : info.param.command) {
                                 if (std::isalnum(static_cast<unsigned char>(letter)) != 0) {
                                     name += letter;
                                 }
                             }
                             return name + std::to_string(info.index);
                         });

// Every session is a "cat" of a file of the repository, showing it byte for
// byte, or runs one of the tour's programs; and every program has one.
TEST(ReadmeSessions, ShowTheRepositorysFilesAndEveryProgram) {
    std::set<std::string> shown;
    for (const Session& session : readmeSessions()) {
        std::vector<std::string> command = words(session.command);
        if (isCat(command)) {
            EXPECT_EQ(readFile(inRepository(command[1])), session.shown) << "$ " << session.command;
        } else {
            EXPECT_NE(programOf(command), "") << "$ " << session.command;
            shown.insert(programOf(command));
        }
    }
    for (const char* program :
         {"wordtally", "wordbrowse", "numberset", "prunetree", "balancetree", "pilesort"}) {
        EXPECT_TRUE(shown.contains(program)) << program;
    }
}

}  // namespace
