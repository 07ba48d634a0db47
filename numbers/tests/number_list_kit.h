#pragma once
// What the tests and fuzz targets of the number list and numberset share:
// what a list holds and prints, numberset's prompts, and a model of the
// dialogue numberset owes a session, worked out with a std::set and the
// numbers read as "%d" reads them, and of what is left of it when memory
// runs out on the way.

#include <cctype>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "numbers/number_list.h"
#include "testsupport/capture.h"
#include "testsupport/number_model.h"

namespace number_list_kit {

// The numbers of `list`, front to rear.
inline std::vector<int> contents(const number_list::NumberList* list) {
    std::vector<int> numbers;
    for (const auto* node = list->front; node != nullptr; node = node->forward) {
        numbers.push_back(node->number);
    }
    return numbers;
}

// What printList writes for `list`.
inline std::string printed(const number_list::NumberList* list) {
    return testsupport::captureStdout("number_list::printList",
                                      [&] { number_list::printList(list); });
}

// The line printList owes a list of `numbers`: "3->8->12->NULL".
inline std::string listLine(const std::set<int>& numbers) {
    std::string line;
    for (int number : numbers) {
        line += std::to_string(number) + "->";
    }
    return line + "NULL\n";
}

// numberset's prompts: the menu, and the question for each command that
// takes a number.
const std::string kMenu = "Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: ";
const std::string kInsert = "Enter a number to insert: ";
const std::string kDelete = "Enter a number to delete: ";
const std::string kSearch = "Enter a number to retrieve: ";

// What an answer to a number prompt needs memory for: a node for a number
// inserted that is not yet there, or room to keep a refused text long enough
// to make the reading buffer grow.
enum class Needs { Node, Text };

// Whether the answer to the number prompt numbered `prompt` (from 0), which
// needs memory for `needs`, is lost for want of it: the number is not
// inserted, or the refused text is consumed without being quoted.
using Lost = std::function<bool(std::size_t prompt, Needs needs, const std::string& typed)>;

// The dialogue the menu owes a session.
class Model {
public:
    explicit Model(const std::string& session, Lost lost = {})
        : session_(session), lost_(std::move(lost)) {}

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
                    if (!ask(kInsert, &number)) {
                        return out_;
                    }
                    if (asked_) {
                        if (numbers_.count(number) != 0 || !isLost(Needs::Node, read_.text)) {
                            numbers_.insert(number);
                        }
                        print();
                    }
                    break;
                case 'D':
                    if (!ask(kDelete, &number)) {
                        return out_;
                    }
                    if (asked_) {
                        numbers_.erase(number);
                        print();
                    }
                    break;
                case 'S':
                    if (!ask(kSearch, &number)) {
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
        out_ += listLine(numbers_);
    }

    // Whether the answer to the prompt asked last is lost.
    bool isLost(Needs needs, const std::string& typed) const {
        return lost_ && lost_(prompts_ - 1, needs, typed);
    }

    // Writes `label` and the refused text, unless it was lost.
    void refuse(const char* label, const std::string& typed) {
        if (!isLost(Needs::Text, typed)) {
            out_ += label + typed + "\n";
        }
    }

    // Writes the prompt and reads a number. 0 when the input ended first;
    // else 1, with asked_ telling a number from text that was refused.
    int ask(const std::string& prompt, int* number) {
        out_ += prompt;
        ++prompts_;
        read_ = number_model::readNumber(session_, at_);
        at_ = read_.after;
        asked_ = false;
        if (read_.status == text_reader::ReadStatus::End) {
            return 0;
        }
        if (read_.status == text_reader::ReadStatus::NotANumber) {
            std::string rest = number_model::restOfWord(session_, at_);
            at_ += rest.size();
            refuse("Not a number: ", read_.text + rest);
        } else if (read_.status == text_reader::ReadStatus::OutOfRange) {
            refuse("Out of range: ", read_.text);
        } else {
            *number = read_.value;
            asked_ = true;
        }
        return 1;
    }

    const std::string& session_;
    Lost lost_;
    std::size_t at_ = 0;
    std::size_t prompts_ = 0;        // number prompts written so far
    number_model::Expected read_{};  // the answer to the last one
    std::string out_;
    std::set<int> numbers_;
    bool asked_ = false;  // the last prompt got a number
};

}  // namespace number_list_kit
