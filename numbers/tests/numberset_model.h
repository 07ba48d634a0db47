#pragma once
// What numberset owes a session, for tests and fuzz targets: its whole
// dialogue, worked out with a std::set and the numbers read as "%d" reads
// them.

#include <cctype>
#include <cstddef>
#include <set>
#include <string>

#include "common/tests/number_model.h"

namespace numberset_model {

const std::string kMenu = "Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: ";

// The dialogue the menu owes a session.
class Model {
public:
    explicit Model(const std::string& session) : session_(session) {}

    std::string dialogue() {
        out_ = kMenu;
        while (at_ < session_.size()) {
            int number = 0;
            switch (std::toupper(static_cast<unsigned char>(session_[at_++]))) {
                case 'Q':
                    return out_;
                case 'P':
                    print();
                    break;
                case 'I':
                    if (!ask("Enter a number to insert: ", &number)) {
                        return out_;
                    }
                    if (asked_) {
                        numbers_.insert(number);
                        print();
                    }
                    break;
                case 'D':
                    if (!ask("Enter a number to delete: ", &number)) {
                        return out_;
                    }
                    if (asked_) {
                        numbers_.erase(number);
                        print();
                    }
                    break;
                case 'S':
                    if (!ask("Enter a number to retrieve: ", &number)) {
                        return out_;
                    }
                    if (asked_) {
                        out_ += (numbers_.count(number) ? "Found: " : "Not found: ") +
                                std::to_string(number) + "\n";
                    }
                    break;
                default:
                    continue;
            }
            out_ += kMenu;
        }
        return out_;  // the end of input quits
    }

private:
    void print() {
        for (int number : numbers_) {
            out_ += std::to_string(number) + "->";
        }
        out_ += "NULL\n";
    }

    // Writes the prompt and reads a number. 0 when the input ended first;
    // else 1, with asked_ telling a number from text that was refused.
    int ask(const char* prompt, int* number) {
        out_ += prompt;
        number_model::Expected read = number_model::readNumber(session_, at_);
        at_ = read.after;
        asked_ = false;
        if (read.status == text_reader::ReadStatus::End) {
            return 0;
        }
        if (read.status == text_reader::ReadStatus::NotANumber) {
            std::string rest = number_model::restOfWord(session_, at_);
            at_ += rest.size();
            out_ += "Not a number: " + read.text + rest + "\n";
        } else if (read.status == text_reader::ReadStatus::OutOfRange) {
            out_ += "Out of range: " + read.text + "\n";
        } else {
            *number = read.value;
            asked_ = true;
        }
        return 1;
    }

    const std::string& session_;
    std::size_t at_ = 0;
    std::string out_;
    std::set<int> numbers_;
    bool asked_ = false;  // the last prompt got a number
};

}  // namespace numberset_model
