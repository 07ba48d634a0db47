// The structures the page shows, one row each, in the order of the glue's
// numbering of them (engine.kinds): what the index says of each, what its
// link and its view are called, and which of the controls it takes. The
// navigation, the index, the link's notation and the controls are all made
// from these rows; a structure the page gains is one more row.
//
// `kind` is its name in a link; `name` heads its card and its button, `noun`
// speaks of it in a sentence; `program` builds it; `line` and `tries` are the
// index's (each try a link in the steps notation with what it shows). `view`
// draws it: 'tree', 'heap' or 'list'. `word` says its values are words, not
// numbers; `deletes` and `takes` that it has a deletion and a "take the
// greatest"; `fill` fills it: from the text box ('text'), or at random as
// its program draws, `count` values from `draw(rand)`, `rand` the programs'
// own rand(); none: no fill.

export const structures = [
  {
    kind: 'avl', name: 'AVL tree', noun: 'AVL tree', program: 'balancetree',
    line: 'A binary search tree that rotates after an insertion or a deletion, so that no node\'s two subtrees differ in height by more than one.',
    tries: [
      ['#avl:+1,+2,+3,+4,+5,+6,+7', 'Insert 1 to 7 in order: the rotations keep the tree perfectly balanced.'],
      ['#bst:+1,+2,+3,+4,+5,+6,+7', 'Then the same into the binary search tree: a chain seven levels tall.'],
      ['#avl:+3,+1,+2', 'Insert 3, 1, 2: one insertion, two rotations (left, then right).'],
      ['#avl:+5,+5,+5,+5,+5,+5', 'Insert 5 six times: an equal number goes right, and rotates up like any other.'],
      ['#avl:+2,+1,+4,+3,+5,-1', 'Delete 1: 2 is left two short, its right child\'s subtrees equally tall, and one left turn mends it.'],
    ],
    view: 'tree', deletes: true,
    // balancetree draws 20 numbers from 1 to 60.
    fill: { count: 20, draw: (rand) => (rand() % 60) + 1 },
  },
  {
    kind: 'bst', name: 'Binary search tree', noun: 'binary search tree', program: 'prunetree',
    line: 'Numbers kept in order without balancing: smaller to the left; a node with two children is deleted by moving its successor up.',
    tries: [
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-20', 'Delete a leaf, 20: it simply goes.'],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-60', 'Delete 60, which has one child: 65 takes its place.'],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-50', 'Delete the root, 50, which has two: 60, the least number right of it, moves up.'],
      ['#bst:+4,+2,+6,+1,+3,+5,+7', 'Insert 4, 2, 6, 1, 3, 5, 7: the same numbers as 1 to 7, but a balanced tree.'],
    ],
    view: 'tree', deletes: true,
    // prunetree draws 19 numbers from 1 to 100.
    fill: { count: 19, draw: (rand) => (rand() % 100) + 1 },
  },
  {
    kind: 'heap', name: 'Max-heap', noun: 'max-heap', program: 'pilesort',
    line: 'A complete binary tree kept in one array of 20 slots, no value above its parent\'s: the greatest always comes out first.',
    tries: [
      ['#heap:+1,+2,+3,+4,+5,+6,+7', 'Insert 1 to 7 in order: each new value climbs to the top.'],
      ['#heap:+31,+4,+58,+4,+17,-,-,-,-,-', 'Take the greatest out until the heap is empty: the values come out in order, greatest first.'],
      ['#heap:+1,+4,+7,+10,+13,+16,+19,+22,+25,+28,+31,+34,+37,+40,+43,+46,+49,+52,+55,+58', 'Fill all 20 slots, then try to insert one more.'],
    ],
    view: 'heap', takes: true,
    // pilesort draws 19 values 1, 4, 7, ... 58.
    fill: { count: 19, draw: (rand) => ((rand() % 20) * 3) + 1 },
  },
  {
    kind: 'numbers', name: 'Number list', noun: 'number list', program: 'numberset',
    line: 'A sorted one-way linked list of distinct integers: each insertion walks from the front to its place.',
    tries: [
      ['#numbers:+5,+3,+9,+5', 'Insert 5, 3, 9, then 5 again: a number already there changes nothing.'],
      ['#numbers:+5,+3,+9,-3', 'Delete the first number: the list\'s front moves on.'],
      ['#numbers:+1,+2,+3,+4,+5,+6', 'Insert 1 to 6 in order: each new number walks the whole list to its end.'],
    ],
    view: 'list', deletes: true,
  },
  {
    kind: 'words', name: 'One-way word list', noun: 'one-way word list', program: 'wordtally',
    line: 'Distinct words with their counts, in a sorted one-way linked list, in byte order.',
    tries: [
      ['#words:+the,+cat,+saw,+the,+dog', 'Add "the" twice: the second time only its count rises.'],
      ['#words:+cat,+bat,+Cat', 'Add cat, bat, Cat: in byte order the capital comes first, at the front.'],
    ],
    view: 'list', word: true, deletes: true,
    fill: 'text',
  },
  {
    kind: 'biwords', name: 'Two-way word list', noun: 'two-way word list', program: 'wordbrowse',
    line: 'The same words in a list linked both ways, so that it prints backward as well as forward.',
    tries: [
      ['#biwords:+the,+cat,+saw,+the,+dog,-cat', 'Delete a word from the middle: the links either side of it close up.'],
      ['#biwords:+m,+z,+a', 'Add m, then z at the end and a at the front: the rear link and the front link each move once.'],
    ],
    view: 'list', word: true, deletes: true,
    fill: 'text',
  },
];

// The row of `kind`; undefined for a name the page does not know.
export const structureOf = (kind) => structures.find((structure) => structure.kind === kind);
