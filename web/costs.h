#pragma once
// What an operation costs, counted from the steps its module reports: each
// report counts in the categories its row of one table names (costs.cpp),
// so the page, the growth view and the native tool that checks them all
// count alike. A category a structure's reports never count in does not
// apply to it.

#include "common/step_report.h"
#include "web/kinds.h"

namespace costs {

enum Category { kCompared, kFollowed, kRotations, kSwaps };
constexpr int kCategories = 4;

// Each category's name as the page writes it, in the order of Category.
constexpr const char* kNames[kCategories] = {"nodes compared", "links followed", "rotations",
                                             "swaps"};

// Room for every steps::Step; a report of a step past it costs nothing.
constexpr int kMostSteps = 64;

// What one or more operations reported, counted by step: a report costs one
// count, and the table is read only when the cost is (total). Zero: none.
struct Tally {
    int reports[kMostSteps];  // by steps::Step
    int endStops;             // the lists' searches that stopped at the end, at no node
};

// Counts the report of `step` in `tally`. `node` is the node the report
// names (a list's locus, a tree's `where`); null when a list's search
// stopped at the end, where it compared no node.
void add(Tally* tally, steps::Step step, const void* node);

// What the reports counted in `tally` cost in `category`.
int total(const Tally* tally, Category category);

// 1: some report of the structure `kind` counts in `category`.
int applies(kinds::Kind kind, Category category);

// The glue's tallies: the page's last recorded operation, or while the
// growth view measures a structure of its own (growth.cpp), that
// structure's.

// Counts a report in the tally being counted. 1 when that is the growth
// view's: the report is then of a structure the page does not draw.
int count(steps::Step step, const void* node);

// The page's operation begins: its tally is zero.
void restart();

// The page's last recorded operation's tally.
const Tally* last();

// From now on the reports are of the growth view's structure and count into
// `tally`; null: of the page's own again.
void measure(Tally* tally);

}  // namespace costs
