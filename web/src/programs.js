// The programs the page runs at its terminal, one row each, in the order the
// index and the program menu list them: the index's line on each, the menu's
// words for its command line, what to type to it, and how the form gives it
// the text typed ("argument": a file named on its command line; "stdin": that
// file as its standard input, when there is a text; none: the text is not
// its). A program that takes a file has a `sample` of one, which the index's
// link to it gives, so that it opens on its menu. The build
// compiles each from `source` with `libraries` into a script whose factory
// is `factory` (web/programs/CMakeLists.txt reads this table), so the table
// is written as JSON: double quotes, no comment or trailing comma inside it.
// A program the page gains is one more row.

export const programs = [
  {
    "name": "wordtally", "usage": "wordtally", "text": "stdin", "factory": "createWordtally",
    "source": "words/wordtally.cpp", "libraries": ["word_list", "text_reader", "run_status"],
    "line": "Every distinct word of its input with its count, in byte order.",
    "type": "Type words, as many lines as you like, then Ctrl-D on a line of its own: the tally follows."
  },
  {
    "name": "wordbrowse", "usage": "wordbrowse FILE", "text": "argument", "factory": "createWordbrowse",
    "source": "words/wordbrowse.cpp", "libraries": ["bi_word_list", "text_reader", "run_status"],
    "line": "The words of a file, then a menu: print forward, print backward, delete a word, quit.",
    "type": "Type F or B to print the list forward or backward, D and then a word to delete it, Q to quit; Enter after each.",
    "sample": { "name": "pets.txt", "text": "the cat saw the dog\nand the dog saw the cat\n" }
  },
  {
    "name": "numberset", "usage": "numberset", "text": null, "factory": "createNumberset",
    "source": "numbers/numberset.cpp", "libraries": ["number_list", "text_reader", "run_status"],
    "line": "A menu over a set of integers: insert, delete, search, print, quit.",
    "type": "Type I, D or S and Enter, then a number and Enter; P prints the list, Q quits."
  },
  {
    "name": "prunetree", "usage": "prunetree", "text": null, "factory": "createPrunetree",
    "source": "bst/prunetree.cpp", "libraries": ["bst", "text_reader", "run_status"],
    "line": "19 random numbers in order and as a sideways tree, then deletes the numbers you type.",
    "type": "Type a number and Enter to delete it; anything else, such as Q, ends the run."
  },
  {
    "name": "balancetree", "usage": "balancetree", "text": null, "factory": "createBalancetree",
    "source": "avl/balancetree.cpp", "libraries": ["avl", "run_status"],
    "line": "20 random numbers in a height-balanced tree: in order, sideways, its height and size.",
    "type": "Nothing to type: it runs to its end at once."
  },
  {
    "name": "pilesort", "usage": "pilesort", "text": null, "factory": "createPilesort",
    "source": "heap/pilesort.cpp", "libraries": ["max_heap", "run_status"],
    "line": "19 random values into a heap and out again, greatest first, with the array after each step.",
    "type": "Nothing to type: it runs to its end at once."
  }
];

// The row of the program called `name`; undefined for one the page does not run.
export const programOf = (name) => programs.find((program) => program.name === name);
