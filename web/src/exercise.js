// The prediction mode's exercises: a short sequence of operations, drawn at
// random, that reaches every case of a structure (for the AVL tree the four
// rotation cases, for the search tree the three cases of a deletion, for the
// heap a swap up and a swap down, for a list a search that stops at the
// front, in the middle and at the end). Each sequence drawn is run by the
// structure's own module and kept only when its frames show every case, so
// an exercise reaches what it says by the code, not by a guess made here.

import { perform } from './engine.js';
import { insertionsOf } from './fragment.js';
import { namedFrames, questionsOf } from './predict.js';

const kTries = 200;  // sequences drawn, the shortest kept; each costs about a millisecond

// A whole number from `low` to `high`, from the generator `random`.
const between = (random, low, high) => low + Math.floor(random() * (high - low + 1));

// `count` different numbers from 1 to `most`, in a random order.
function distinct(random, count, most) {
  const drawn = new Set();
  while (drawn.size < count) {
    drawn.add(between(random, 1, most));
  }
  return [...drawn];
}

const words = ['ant', 'bee', 'cat', 'dog', 'eel', 'fox', 'gnu', 'hen', 'jay', 'koi', 'owl', 'yak'];
const encoder = new TextEncoder();

// The case of a list's search, from its 'stop' question's answer: the node
// where it stops is the front (the first box drawn), the end (NULL, in a
// list with nodes) or a node in the middle.
function stopCase(question, frames) {
  const { at, value } = question.answer;
  const first = /<rect data-key="([^"]*)"/.exec(frames[at].svg)?.[1];
  if (value === 'end') {
    return first === undefined ? null : 'end';
  }
  return value === `node ${first}` ? 'front' : 'middle';
}

// For each kind: the cases an exercise must reach, a length short enough
// to stop drawing at, a sequence to try, and the cases an operation's
// frames show.
const plans = {
  avl: {
    cases: ['left-left', 'left-right', 'right-right', 'right-left'],
    short: 10,
    draw: (random) => insertionsOf(distinct(random, 12, 20)),
    reached: (frames, questions) => questions.filter(({ id }) => id === 'rotation case').map(({ answer }) => answer.value),
  },
  bst: {
    cases: ['a leaf', 'one child', 'two children'],
    short: 9,
    draw: (random) => {
      const values = distinct(random, 6, 60);
      const deleted = distinct(random, 4, 6).map((place) => values[place - 1]);
      return [...insertionsOf(values), ...deleted.map((value) => ({ type: 'delete', value }))];
    },
    reached: (frames, questions) => questions.filter(({ id }) => id === 'deletion case').map(({ answer }) => answer.value),
  },
  heap: {
    cases: ['up', 'down'],
    short: 6,
    draw: (random) => [...insertionsOf(distinct(random, 5, 60)), { type: 'take' }, { type: 'take' }],
    reached: (frames) => frames.flatMap(({ name }) => (name === 'kHeapSwappedUp' ? ['up'] : name === 'kHeapSwappedDown' ? ['down'] : [])),
  },
  numbers: {
    cases: ['front', 'middle', 'end'],
    short: 4,
    draw: (random) => insertionsOf(distinct(random, 6, 60)),
    reached: (frames, questions) => questions.filter(({ id }) => id === 'stop').map((question) => stopCase(question, frames)),
  },
};
plans.words = {
  ...plans.numbers,
  draw: (random) => insertionsOf(distinct(random, 6, words.length).map((place) => encoder.encode(words[place - 1]))),
};
plans.biwords = plans.words;

// The cases structure `kind` reaches by `operations`, as its module runs
// them from empty; and how many operations it took to reach them all
// (`length`: undefined when it did not), the operations after that not
// run. The structure is left as they leave it: the caller makes it again.
export function casesReached(engine, kind, operations, stepNames) {
  const plan = plans[kind];
  const reached = new Set();
  let length;
  engine.clear(kind);
  engine.record(true);
  for (const [at, operation] of operations.entries()) {
    perform(engine, kind, operation);
    const frames = namedFrames(engine, stepNames);
    for (const found of plan.reached(frames, questionsOf(frames, ''))) {
      reached.add(found);
    }
    if (plan.cases.every((name) => reached.has(name))) {
      length = at + 1;
      break;
    }
  }
  return { reached, length };
}

// A sequence of operations that reaches every case of `kind`, cut after the
// operation that reaches the last: the first drawn as short as the plan's
// `short`, or else the shortest of kTries; null when none did.
export function drawExercise(engine, kind, random, stepNames) {
  let shortest = null;
  for (let tries = 0; tries < kTries; tries += 1) {
    const operations = plans[kind].draw(random);
    const { length } = casesReached(engine, kind, operations, stepNames);
    if (length !== undefined && (shortest === null || length < shortest.length)) {
      shortest = operations.slice(0, length);
    }
    if (shortest !== null && shortest.length <= plans[kind].short) {
      break;
    }
  }
  return shortest;
}
