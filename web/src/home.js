// The learner's index, shown when the address has no fragment: the six
// structures and the six programs, each with a line on what it shows and a
// link, the worked examples of docs/ (read from the modules' own table of
// them, so they are the pictures' steps exactly), and a few things to try on
// each structure. Every entry of the index is a row of the two tables below;
// a structure or a program the page gains is one more row.

// `kind` is the fragment's name of the structure; `tries` are links in the
// steps notation, each with what it shows.
export const structures = [
  {
    kind: 'avl',
    name: 'AVL tree',
    program: 'balancetree',
    line: 'A binary search tree that rotates after an insertion, so that no node\'s two subtrees differ in height by more than one.',
    tries: [
      ['#avl:+1,+2,+3,+4,+5,+6,+7', 'Insert 1 to 7 in order: the rotations keep the tree perfectly balanced.'],
      ['#bst:+1,+2,+3,+4,+5,+6,+7', 'Then the same into the binary search tree: a chain seven levels tall.'],
      ['#avl:+3,+1,+2', 'Insert 3, 1, 2: one insertion, two rotations (left, then right).'],
      ['#avl:+5,+5,+5,+5,+5,+5', 'Insert 5 six times: an equal number goes right, and rotates up like any other.'],
    ],
  },
  {
    kind: 'bst',
    name: 'Binary search tree',
    program: 'prunetree',
    line: 'Numbers kept in order without balancing: smaller to the left; a node with two children is deleted by moving its successor up.',
    tries: [
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-20', 'Delete a leaf, 20: it simply goes.'],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-60', 'Delete 60, which has one child: 65 takes its place.'],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-50', 'Delete the root, 50, which has two: 60, the least number right of it, moves up.'],
      ['#bst:+4,+2,+6,+1,+3,+5,+7', 'Insert 4, 2, 6, 1, 3, 5, 7: the same numbers as 1 to 7, but a balanced tree.'],
    ],
  },
  {
    kind: 'heap',
    name: 'Max-heap',
    program: 'pilesort',
    line: 'A complete binary tree kept in one array of 20 slots, no value above its parent\'s: the greatest always comes out first.',
    tries: [
      ['#heap:+1,+2,+3,+4,+5,+6,+7', 'Insert 1 to 7 in order: each new value climbs to the top.'],
      ['#heap:+31,+4,+58,+4,+17,-,-,-,-,-', 'Take the greatest out until the heap is empty: the values come out in order, greatest first.'],
      ['#heap:+1,+4,+7,+10,+13,+16,+19,+22,+25,+28,+31,+34,+37,+40,+43,+46,+49,+52,+55,+58', 'Fill all 20 slots, then try to insert one more.'],
    ],
  },
  {
    kind: 'numbers',
    name: 'Number list',
    program: 'numberset',
    line: 'A sorted one-way linked list of distinct integers: each insertion walks from the front to its place.',
    tries: [
      ['#numbers:+5,+3,+9,+5', 'Insert 5, 3, 9, then 5 again: a number already there changes nothing.'],
      ['#numbers:+5,+3,+9,-3', 'Delete the first number: the list\'s front moves on.'],
      ['#numbers:+1,+2,+3,+4,+5,+6', 'Insert 1 to 6 in order: each new number walks the whole list to its end.'],
    ],
  },
  {
    kind: 'words',
    name: 'One-way word list',
    program: 'wordtally',
    line: 'Distinct words with their counts, in a sorted one-way linked list, in byte order.',
    tries: [
      ['#words:+the,+cat,+saw,+the,+dog', 'Add "the" twice: the second time only its count rises.'],
      ['#words:+cat,+bat,+Cat', 'Add cat, bat, Cat: in byte order the capital comes first, at the front.'],
    ],
  },
  {
    kind: 'biwords',
    name: 'Two-way word list',
    program: 'wordbrowse',
    line: 'The same words in a list linked both ways, so that it prints backward as well as forward.',
    tries: [
      ['#biwords:+the,+cat,+saw,+the,+dog,-cat', 'Delete a word from the middle: the links either side of it close up.'],
      ['#biwords:+m,+z,+a', 'Add m, then z at the end and a at the front: the rear link and the front link each move once.'],
    ],
  },
];

export const programs = [
  { name: 'wordtally', line: 'Every distinct word of its input with its count, in byte order.' },
  { name: 'wordbrowse', line: 'The words of a file, then a menu: print forward, print backward, delete a word, quit.' },
  { name: 'numberset', line: 'A menu over a set of integers: insert, delete, search, print, quit.' },
  { name: 'prunetree', line: '19 random numbers in order and as a sideways tree, then deletes the numbers you type.' },
  { name: 'balancetree', line: '20 random numbers in a height-balanced tree: in order, sideways, its height and size.' },
  { name: 'pilesort', line: '19 random values into a heap and out again, greatest first, with the array after each step.' },
];

// True when `fragment` asks for the index: no fragment at all.
export function isHome(fragment) {
  return String(fragment).replace(/^#/, '') === '';
}

function element(document, tag, properties = {}, children = []) {
  const made = document.createElement(tag);
  Object.assign(made, properties);
  made.append(...children);
  return made;
}

// A list of links, each [href, text], or [href, text, example] for a worked
// example, whose picture's name the link keeps in data-example.
function linkList(document, links) {
  return element(document, 'ul', {}, links.map(([href, text, example]) => {
    const anchor = element(document, 'a', { href }, [text]);
    if (example !== undefined) {
      anchor.dataset.example = example;
    }
    return element(document, 'li', {}, [anchor]);
  }));
}

// Fills `container` with the index. `examples` are the modules' worked
// examples, {title, kind, fragment}; each is listed under its structure, its
// title less the structure's name before the first colon.
export function drawHome(container, examples) {
  const document = container.ownerDocument;
  const cards = structures.map((structure) => {
    const own = examples.filter((example) => example.kind === structure.kind)
      .map((example) => [example.fragment, example.title.replace(/^[^:]*: /, ''), example.name]);
    const parts = [
      element(document, 'h3', {}, [element(document, 'a', { href: `#${structure.kind}:` }, [structure.name])]),
      element(document, 'p', {}, [`${structure.line} Its program: `, element(document, 'code', {}, [structure.program]), '.']),
    ];
    if (own.length > 0) {
      parts.push(element(document, 'h4', {}, ['The pictures\' worked examples']), linkList(document, own));
    }
    parts.push(element(document, 'h4', {}, ['What to try']), linkList(document, structure.tries));
    return element(document, 'li', { className: 'card', id: `home-${structure.kind}` }, parts);
  });
  const runs = programs.map((program) => element(document, 'li', {}, [
    element(document, 'a', { href: `#run:${program.name}` }, [element(document, 'code', {}, [program.name])]),
    ` ${program.line}`,
  ]));
  container.replaceChildren(
    element(document, 'p', { className: 'intro' }, ['Six classic data structures, each built by a small command-line program. '
      + 'Open a structure to insert and delete numbers and watch every step the code takes, checked as it goes; '
      + 'open a program to run it as on a terminal. Every link below can be bookmarked: the address holds what was done.']),
    element(document, 'h2', { id: 'home-structures' }, ['Six structures']),
    element(document, 'ul', { className: 'cards' }, cards),
    element(document, 'h2', { id: 'home-programs' }, ['Six programs']),
    element(document, 'ul', { className: 'programs' }, runs),
  );
}

// Shows the index, or the structure's view, in place of the other.
export function showHome(document, shown) {
  document.getElementById('home').hidden = !shown;
  document.getElementById('view').hidden = shown;
  document.body.classList.toggle('home', shown);
  if (shown) {
    document.getElementById('title').textContent = 'Terminal structures, step by step';
  }
}

export function homeShown(document) {
  return !document.getElementById('home').hidden;
}
