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

namespace trees {

int start();                    // makes the three anew, empty: 1 when all three could be made
int make(kinds::Kind kind);     // anew and empty: 1 done; 0 memory ran out, the structure absent
int present(kinds::Kind kind);  // 1: the structure exists
int count(kinds::Kind kind);    // the values it holds
int insert(kinds::Kind kind, int value);
int remove(kinds::Kind kind, int value);  // the binary search tree
int take(int* value);                     // the heap's greatest value
int lookup(kinds::Kind kind, int value);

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
