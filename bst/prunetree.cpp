// prunetree: fills a binary search tree with random numbers from 1 to 100,
// shows it in order and as a sideways picture, then deletes the numbers typed
// on standard input, showing the picture after each, until the input is not
// a number.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bst/bst.h"
#include "common/run_status.h"
#include "common/text_reader.h"

using bst::BstTree;
using run_status::RunStatus;
using text_reader::ReadStatus;
using text_reader::TextBuffer;

namespace {

const int kDrawCount = 19;
const char kPrompt[] = "Input a number to delete: ";

// Draws the numbers, writing each as it comes, and stores them. A number that
// no node can hold is left out of the tree and noted.
void fillTree(BstTree* tree, RunStatus* run) {
    std::fputs("Inserting: ", stdout);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int count = 1; count <= kDrawCount; ++count) {
        int number = std::rand() % 100 + 1;
        std::printf("%d ", number);
        if (!bst::BST_Insert(tree, number)) {
            run_status::reportOutOfMemory(run);
        }
    }
    std::putchar('\n');
}

void showTree(const BstTree* tree) {
    std::fputs("Tree representation:\n", stdout);
    bst::printTree(tree);
}

// Prompts for numbers and deletes them, showing the tree after each, until
// the input ends or is not a number. Returns the run's status: kExitIoError
// when standard input failed.
int pruneTree(BstTree* tree, TextBuffer* buffer, RunStatus* run) {
    for (;;) {
        run_status::writePrompt(run, kPrompt);
        int number = 0;
        switch (text_reader::readNumber(stdin, buffer, &number)) {
            case ReadStatus::Ok:
                if (!bst::BST_Delete(tree, number)) {
                    std::printf("%d not found\n", number);
                }
                break;
            case ReadStatus::OutOfRange:
                // No node can hold it, and it is never wrapped into range.
                std::printf("%s not found\n", buffer->text);
                break;
            case ReadStatus::NoMemory:
                // Out of range, with more digits than memory could keep.
                run_status::reportOutOfMemory(run);
                break;
            case ReadStatus::End:
            case ReadStatus::NotANumber:
                return run_status::kExitOk;
            case ReadStatus::Error:
                run_status::reportReadError(run, "standard input");
                return run_status::kExitIoError;
        }
        showTree(tree);
    }
}

// Fills the tree and shows it, then prunes it as the input asks. Returns the
// run's status, as pruneTree does.
int showAndPrune(BstTree* tree, TextBuffer* buffer, RunStatus* run) {
    fillTree(tree, run);
    std::fputs("Inorder traversal: ", stdout);
    bst::BST_Traverse(tree);
    std::putchar('\n');
    showTree(tree);
    return pruneTree(tree, buffer, run);
}

}  // namespace

int main() {
    RunStatus run;
    run_status::startRun(&run, "prunetree");

    // What the run holds is released in one place below, whatever failed:
    // the tree may be null and the buffer empty.
    BstTree* tree = bst::BST_Create();
    TextBuffer buffer{};
    int status = run_status::kExitOk;
    if (tree == nullptr) {
        std::fputs("Cannot create tree\n", stdout);
        status = run_status::kExitNoMemory;
    } else if (!text_reader::createBuffer(&buffer, text_reader::kInitialCapacity)) {
        run_status::reportOutOfMemory(&run);
        status = run_status::kExitNoMemory;
    } else {
        status = showAndPrune(tree, &buffer, &run);
    }

    text_reader::releaseBuffer(&buffer);
    bst::BST_Destroy(tree);
    return run_status::finishRun(&run, status);
}
