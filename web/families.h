#pragma once
// The two families of structures the page holds, one of each structure, and
// what each gives the glue's calls (glue.cpp) and the recorder (frames.cpp):
// the trees and the heap (tree_steps.cpp), the lists (list_steps.cpp). Each
// family's file also turns its modules' reports into frames. An operation
// answers the module's own result, or kinds::kNoStructure when the
// structure is absent or has no such operation.

#include "web/drawing.h"
#include "web/frames.h"
#include "web/kinds.h"

// An operation of a batch (glue.cpp's web_batch), as the page writes it: its
// type, numbered as web_operations names them, and its value. The page reads
// the result of a refused one in place of its type.
namespace batch {

struct Operation {
    int type;
    int value;
};

enum OperationType { kInsert, kDelete, kTake };

}  // namespace batch

namespace trees {

int start();                    // makes the three anew, empty: 1 when all three could be made
int make(kinds::Kind kind);     // anew and empty: 1 done; 0 memory ran out, the structure absent
int present(kinds::Kind kind);  // 1: the structure exists
int count(kinds::Kind kind);    // the values it holds
int insert(kinds::Kind kind, int value);
int remove(kinds::Kind kind, int value);  // the binary search tree
int take(int* value);                     // the heap's greatest value
int lookup(kinds::Kind kind, int value);
// Does the first `count` operations of a batch on `kind`, as insert, remove
// and take do them, until one is refused: the number done before it, whose
// result then stands in place of its type; count when none was. A heap
// insertion is not tried on a full heap, as the page does not try it; the
// value a take gave is in `taken`.
int replay(kinds::Kind kind, batch::Operation* operations, int count, int* taken);

int draw(kinds::Kind kind, drawing::Drawing* drawing, picture::Mode mode, const char* caption);
void mark(drawing::Drawing* drawing, const frames::Marks& marks);
int verdict(kinds::Kind kind, char* text);  // 1: the checker accepts it; its words in `text`
char* printed(kinds::Kind kind);            // from malloc; null when it could not be had

}  // namespace trees

// A list's operation is about `number` (the number list) or `word` (the
// word lists).
namespace lists {

int start();
int make(kinds::Kind kind);
int present(kinds::Kind kind);
int count(kinds::Kind kind);
int insert(kinds::Kind kind, int number, const char* word);
int remove(kinds::Kind kind, int number, const char* word);
int lookup(kinds::Kind kind, int number, const char* word);

int draw(kinds::Kind kind, drawing::Drawing* drawing, picture::Mode mode, const char* caption);
void mark(drawing::Drawing* drawing, const frames::Marks& marks);
int verdict(kinds::Kind kind, char* text);
char* printed(kinds::Kind kind);

}  // namespace lists
