// web_sessions < sessions.txt: runs each session of the page's terminal
// tests through the native program, with its clock fixed at the session's
// time, and prints one JSON line per session: the session itself (command,
// time, file, keys typed) and what the program did (standard output,
// standard error, exit status). The page's tests expect the page's programs
// to write these same bytes.
//
// The keys are given as a terminal's line discipline hands them over: a
// Backspace erases the character before it, a Ctrl-D hands over the line so
// far, and a Ctrl-D on an empty line is the end of input, where the input
// given stops.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Session {
    std::string name;
    std::string command;   // the program and its arguments, maybe "< NAME" after them
    std::string time;      // what time() answers
    std::string fileName;  // empty: no file
    std::string fileText;
    std::string keys;  // as typed: "\x04" a Ctrl-D, "\b" a Backspace
};

struct Outcome {
    std::string out;
    std::string err;
    int status;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char byte : text) {
        if (byte == separator) {
            parts.emplace_back();
        } else {
            parts.back().push_back(byte);
        }
    }
    return parts;
}

// Reads the escapes \n, \t, \\, \b and \xHH.
std::string unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            bytes.push_back(text[at]);
            continue;
        }
        const char kind = text[++at];
        if (kind == 'n') {
            bytes.push_back('\n');
        } else if (kind == 't') {
            bytes.push_back('\t');
        } else if (kind == 'b') {
            bytes.push_back('\b');
        } else if (kind == 'x' && at + 2 < text.size()) {
            bytes.push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
            at += 2;
        } else {
            bytes.push_back(kind);
        }
    }
    return bytes;
}

// What a terminal hands the program for the keys typed.
std::string handedOver(const std::string& keys) {
    std::string given;
    std::string line;
    for (char key : keys) {
        if (key == '\x04') {
            if (line.empty()) {
                break;
            }
            given += line;
            line.clear();
        } else if (key == '\b') {
            if (!line.empty()) {
                line.pop_back();
            }
        } else {
            line.push_back(key);
            if (key == '\n') {
                given += line;
                line.clear();
            }
        }
    }
    return given;
}

int writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0 && written == bytes.size();
}

std::string readFile(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    std::fclose(file);
    return bytes;
}

// Runs the session in a new folder of its own; its streams are files there.
Outcome run(const Session& session) {
    Outcome outcome{"", "", -1};
    char folderTemplate[] = "/tmp/web_sessions.XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr) {
        return outcome;
    }
    const std::string root = folder;
    std::vector<std::string> words = split(session.command, ' ');
    std::string inputPath = root + "/.input";
    if (words.size() >= 2 && words[words.size() - 2] == "<") {
        inputPath = root + "/" + words.back();
        words.resize(words.size() - 2);
    }
    if (!session.fileName.empty()) {
        writeFile(root + "/" + session.fileName, session.fileText);
    }
    writeFile(root + "/.input", handedOver(session.keys));
    const std::string program = std::string(STRUCTURES_PROGRAM_DIR) + "/" + words[0];
    // A sanitizer runtime wants to be loaded first; the preloaded library
    // only replaces operator new and time(), so the order does not matter.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> environment = {
        std::string("LD_PRELOAD=") + STRUCTURES_PRELOAD_PATH, "STRUCTURES_TIME_IS=" + session.time,
        std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inputPath.c_str(), O_RDONLY);
        const int out = open((root + "/.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((root + "/.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(folder) != 0 || dup2(in, 0) < 0 ||
            dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            _exit(127);
        }
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (std::string& setting : environment) {
            envp.push_back(setting.data());
        }
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    outcome.out = readFile(root + "/.out");
    outcome.err = readFile(root + "/.err");
    const std::string remove = "rm -rf '" + root + "'";
    if (std::system(remove.c_str()) != 0) {
        std::fprintf(stderr, "web_sessions: cannot remove %s\n", folder);
    }
    return outcome;
}

// The bytes as a JSON string; bytes from 0x80 up pass as they are, so UTF-8
// text stays text.
std::string json(const std::string& bytes) {
    std::string text = "\"";
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            text.push_back('\\');
            text.push_back(byte);
        } else if (byte == '\n') {
            text += "\\n";
        } else if (byte == '\t') {
            text += "\\t";
        } else if (value < 0x20 || value == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", value);
            text += escaped;
        } else {
            text.push_back(byte);
        }
    }
    return text + "\"";
}

}  // namespace

int main() {
    char chunk[1 << 16];
    std::string line;
    int failed = 0;
    while (std::fgets(chunk, sizeof chunk, stdin) != nullptr) {
        line += chunk;
        if (line.back() != '\n') {
            continue;
        }
        line.pop_back();
        const std::vector<std::string> fields = split(line, '\t');
        line.clear();
        if (fields[0].empty() || fields[0][0] == '#') {
            continue;
        }
        if (fields.size() < 4) {
            std::fprintf(stderr, "web_sessions: session %s has too few fields\n",
                         fields[0].c_str());
            failed = 1;
            continue;
        }
        Session session{fields[0], fields[1], fields[2], "", "", ""};
        if (fields[3] != "-") {
            const std::size_t equals = fields[3].find('=');
            session.fileName = fields[3].substr(0, equals);
            session.fileText = unescape(fields[3].substr(equals + 1));
        }
        if (fields.size() > 4) {
            session.keys = unescape(fields[4]);
        }
        const Outcome outcome = run(session);
        std::printf("{\"name\":%s,\"command\":%s,\"time\":%s,\"file\":", json(session.name).c_str(),
                    json(session.command).c_str(), session.time.c_str());
        if (session.fileName.empty()) {
            std::fputs("null", stdout);
        } else {
            std::printf("{\"name\":%s,\"text\":%s}", json(session.fileName).c_str(),
                        json(session.fileText).c_str());
        }
        std::printf(",\"keys\":%s,\"out\":%s,\"err\":%s,\"status\":%d}\n",
                    json(session.keys).c_str(), json(outcome.out).c_str(),
                    json(outcome.err).c_str(), outcome.status);
    }
    return failed;
}
