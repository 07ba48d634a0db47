// What the page says of each structure under node, without a browser: the
// caption of a chosen frame of an operation, for every step kind, equal
// values, misses and each deletion's case; and the node count and the
// message after an operation, with an allocation failing or not.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { makeEngine, perform } from '../src/engine.js';
import { parseFragment } from '../src/fragment.js';
import { loadModule } from './shapes.mjs';

const { module } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

const bytes = (text) => new TextEncoder().encode(text);

// Does the operations of `fragment` on a cleared structure; "#heap:+9,+7?7"
// looks 7 up last. The outcome of the last operation, with the frames of
// the last call recorded.
function run(fragment) {
  const [operations, lookup] = fragment.split('?');
  const { kind, operations: list, error } = parseFragment(operations);
  assert.equal(error, undefined);
  assert.ok(engine.clear(kind));
  let outcome;
  for (const operation of list) {
    outcome = perform(engine, kind, operation);
  }
  if (lookup !== undefined) {
    engine.lookup(kind, kind === 'numbers' || !engine.lists.includes(kind) ? Number(lookup) : bytes(lookup));
  }
  return { kind, outcome };
}

describe('each frame is captioned as its step is', () => {
  // [fragment, frame, caption]; a negative frame counts from the last.
  const tables = {
    avl: [
      // The descent: each node compared, the way it goes and why.
      ['#avl:+1,+2,+3', 0, '3 \u2265 1: right'],
      ['#avl:+1,+2,+3', 1, '3 \u2265 2: right'],
      ['#avl:+1,+2,+3', 2, 'leaf 3 hung in below 2'],
      ['#avl:+1,+2,+3', 3, 'unbalanced at 1: balance -2, breaks (3)'],
      ['#avl:+3,+1', 0, '1 < 3: left'],
      ['#avl:+7', 0, 'leaf 7 hung in as the root'],
      // An equal number goes right, below the one it equals.
      ['#avl:+5,+5', 0, '5 \u2265 5: right'],
      ['#avl:+5,+5', 1, 'leaf 5 hung in below 5'],
      ['#avl:+5,+3,+5', -1, 'done: no node out of balance, no rotation'],
      ['#avl:+5,+5,+5', -2, 'rotate left at 5'],
      ['#avl:+5,+5,+5', -1, 'restored: every node balanced again'],
      // A search stops at an equal number, so its right is "greater".
      ['#avl:+1?1', 0, '1 = 1: found'],
      ['#avl:+1?1', -1, 'found 1'],
      ['#avl:+1?2', 0, '2 > 1: right'],
      ['#avl:+1?2', -1, '2 not found'],
      ['#avl:+2,+1?1', 0, '1 < 2: left'],
      // A deletion: each case, the two that only a deletion meets among them.
      ['#avl:+2,+1,+4,+3,+5,-1', 0, '1 < 2: left'],
      ['#avl:+2,+1,+4,+3,+5,-1', 1, 'found 1: a leaf, it goes'],
      ['#avl:+2,+1,+4,+3,+5,-1', 2, '1 unlinked below 2'],
      ['#avl:+2,+1,+4,+3,+5,-1', 3, 'unbalanced at 2: balance -2, breaks (3)'],
      ['#avl:+2,+1,+4,+3,+5,-1', 4, 'right-even case at 2'],
      ['#avl:+2,+1,+4,+3,+5,-1', 5, 'rotate left at 2'],
      ['#avl:+2,+1,+4,+3,+5,-1', -1, '1 deleted: every node balanced again'],
      ['#avl:+4,+2,+5,+1,+3,-5', 0, '5 > 4: right'],
      ['#avl:+4,+2,+5,+1,+3,-5', 4, 'left-even case at 4'],
      ['#avl:+4,+2,+5,+1,+3,-5', 5, 'rotate right at 4'],
      ['#avl:+3,+2,+4,+1,-4', 4, 'left-left case at 3'],
      ['#avl:+2,+1,+3,+4,-1', 4, 'right-right case at 2'],
      ['#avl:+3,+1,+4,+2,-4', 4, 'left-right case at 3'],
      ['#avl:+2,+1,+4,+3,-1', 4, 'right-left case at 2'],
      ['#avl:+2,+1,+3,-2', 0, 'found 2: two children, its successor takes its place'],
      ['#avl:+2,+1,+3,-2', 1, 'successor 3 found: the least number right of it'],
      // Two nodes hold 3 until the old one is unlinked: the caption says so.
      ['#avl:+2,+1,+3,-2', 2, '3 copied into the deleted node; its old node goes next'],
      ['#avl:+2,+1,+3,-2', 3, 'the successor\'s old node unlinked below 3'],
      ['#avl:+2,+1,+3,-2', -1, '2 deleted: no node out of balance, no rotation'],
      // The successor's search goes left from the right child while it can.
      ['#avl:+2,+1,+4,+3,+5,-2', 1, 'successor search: 4 has a left child, so left'],
      ['#avl:+2,+1,+4,+3,+5,-2', 2, 'successor 3 found: the least number right of it'],
      ['#avl:+2,+1,-2', 0, 'found 2: one child, which takes its place'],
      ['#avl:+5,-4', 0, '4 < 5: left'],
      ['#avl:+5,-4', -1, '4 not found: nothing to delete'],
    ],
    bst: [
      ['#bst:+5,+5', 0, '5 \u2265 5: right'],
      ['#bst:+5,+5', 1, 'leaf 5 hung in'],
      ['#bst:+5,+3', 0, '3 < 5: left'],
      ['#bst:+50,+30,+70,-30', 0, '30 < 50: left'],
      ['#bst:+50,+30,+70,-30', 1, 'found 30: a leaf, it goes'],
      ['#bst:+50,+30,+20,-30', 1, 'found 30: one child, which takes its place'],
      ['#bst:+50,+30,+40,-30', 1, 'found 30: one child, which takes its place'],
      ['#bst:+50,+30,+70,+60,-50', 0, 'found 50: two children, its successor takes its place'],
      ['#bst:+50,+30,+70,+60,-50', 1, 'successor search: 70 has a left child, so left'],
      ['#bst:+50,+30,+70,+60,-50', 2, 'successor 60 found: the least number right of it'],
      ['#bst:+50,+30,+70,+60,-50', 3, '60 copied into the deleted node; its old node goes next'],
      ['#bst:+50,+30,+70,+60,-50', -1, '50 deleted: the successor\'s old node unlinked'],
      ['#bst:+50,+30,+70,-30', -1, '30 deleted'],
      ['#bst:+5,-4', 0, '4 < 5: left'],
      ['#bst:+5,-4', -1, '4 not found: nothing to delete'],
      ['#bst:+5,-6', 0, '6 > 5: right'],
      ['#bst:+2?1', -1, '1 not found'],
      ['#bst:+2,+1?1', 0, '1 < 2: left'],
      ['#bst:+2,+1?1', 1, '1 = 1: found'],
      ['#bst:+2,+1?1', -1, 'found 1'],
      ['#bst:+2?3', 0, '3 > 2: right'],
    ],
    heap: [
      ['#heap:+31,+4,+58', 0, '58 placed in slot 2, the first free one'],
      ['#heap:+31,+4,+58', 1, 'swap slots 0 and 2: 58 moves up'],
      // A value equal to its parent stays where it was placed.
      ['#heap:+5,+5', 1, 'heap order restored'],
      ['#heap:+5,+3,+5', 1, 'heap order restored'],
      ['#heap:+9,+5,+5,-', 0, 'the last value, 5, moved into slot 0'],
      // Equal to the greater child: no swap down.
      ['#heap:+9,+5,+5,-', 1, 'took out 9; heap order restored'],
      ['#heap:+10,+8,+8,+1,-', 1, 'swap slots 0 and 2: 1 moves down'],
      ['#heap:-', 0, 'the heap is empty: nothing to take'],
      // Every used slot is read, the last one too.
      ['#heap:+9,+5,+7?7', 0, 'found 7 in slot 2'],
      ['#heap:+9,+5,+7?9', 0, 'found 9 in slot 0'],
      ['#heap:+9,+5,+7?8', 0, '8 not found'],
    ],
    numbers: [
      ['#numbers:+1,+3?2', 1, 'the search stops at 3, not less than 2: 2 is not in the list'],
      ['#numbers:+1,+3?2', 2, '2 not found'],
      ['#numbers:+1,+3?3', 2, 'found 3'],
      ['#numbers:+1,+3,-2', -1, '2 is not in the list: nothing to delete'],
      ['#numbers:+4,+4', -1, '4 is there already: the list is unchanged'],
      ['#numbers:+3,-3', 1, '3 unlinked: the front is now the node after it'],
    ],
    words: [
      ['#words:+a,+a', 0, 'the search stops at "a": it is there'],
      ['#words:+a,+a', 1, '"a" was there: its count is now 2'],
      ['#words:+a,+a', 2, '"a" counted once more'],
      ['#words:+b,+a', 1, '"a" linked in at the front'],
      ['#words:+a,-b', -1, '"b" is not in the list: nothing to delete'],
    ],
    biwords: [
      ['#biwords:+b,+a,+b', 2, '"b" was there: its count is now 2'],
      ['#biwords:+b,+a,+b,+b', 2, '"b" was there: its count is now 3'],
      ['#biwords:+a,+b?c', 2, 'the search stops at the end: "c" is not in the list'],
      ['#biwords:+a,+b?c', 3, '"c" not found'],
      ['#biwords:+a,-a', 1, '"a" unlinked: the front is now the node after it'],
      ['#biwords:+a,+b,-b', 2, '"b" unlinked: "a" now links past it'],
    ],
  };
  for (const [kind, cases] of Object.entries(tables)) {
    test(kind, () => {
      for (const [fragment, at, caption] of cases) {
        run(fragment);
        const frames = engine.frames();
        assert.equal(frames.at(at)?.caption, caption, `${fragment}, frame ${at}: ${JSON.stringify(frames.map((frame) => frame.caption))}`);
      }
    });
  }

  // The frames from the leaf's on: those before it are the descent's, which
  // mark the node compared.
  test('an equal number inserted in either tree marks the new leaf, right of the one it equals', () => {
    for (const fragment of ['#avl:+5,+5', '#avl:+5,+3,+5', '#bst:+5,+5', '#bst:+5,+3,+5']) {
      run(fragment);
      const frames = engine.frames();
      const leaf = frames.findIndex((frame) => frame.caption.startsWith('leaf '));
      assert.ok(leaf > 0, `${fragment}: ${JSON.stringify(frames.map((frame) => frame.caption))}`);
      frames.forEach((frame, index) => {
        if (index < leaf) {
          return;
        }
        const circles = [...engine.frameSvg(index).matchAll(/<circle [^>]*?(data-mark="1" )?cx="(\d+)" cy="(\d+)"/g)]
          .map((match) => ({ marked: match[1] !== undefined, x: Number(match[2]), y: Number(match[3]) }));
        const root = circles.reduce((top, circle) => (circle.y < top.y ? circle : top));
        const marked = circles.filter((circle) => circle.marked);
        assert.equal(marked.length, 1, `${fragment}, frame ${index}`);
        assert.ok(marked[0].y > root.y && marked[0].x > root.x, `${fragment}, frame ${index}: the leaf, not the root`);
      });
    }
  });
});

describe('the node count and the message after each operation', () => {
  const full = Array.from({ length: 20 }, (_, index) => `+${index}`).join(',');
  // [fragment, the allocation of its last operation that fails (0: none),
  // {done, message, count}].
  const cases = [
    ['#avl:+5,+3', 0, { done: true, count: 2 }],
    ['#avl:+5,+3,+8,-5', 0, { done: true, count: 2 }],
    ['#avl:+5,+5,-5', 0, { done: true, count: 1 }],
    ['#avl:+5,-4', 0, { done: false, message: '4 is not in the tree: nothing was deleted.', count: 1 }],
    ['#avl:+5,+3', 1, { done: false, message: 'Not enough memory for a node: 3 was not inserted, the tree is unchanged.', count: 1 }],
    ['#bst:+5,+3', 1, { done: false, message: 'Not enough memory for a node: 3 was not inserted, the tree is unchanged.', count: 1 }],
    ['#bst:+50,+30,+70,-30', 0, { done: true, count: 2 }],
    ['#bst:+50,+30,+20,-30', 0, { done: true, count: 2 }],
    ['#bst:+50,+30,+70,+60,-50', 0, { done: true, count: 3 }],
    ['#bst:+5,+5,-5', 0, { done: true, count: 1 }],
    ['#bst:+5,-4', 0, { done: false, message: '4 is not in the tree: nothing was deleted.', count: 1 }],
    ['#heap:+9,+5,-', 0, { done: true, taken: 9, count: 1 }],
    ['#heap:-', 0, { done: false, message: 'The heap is empty: there is nothing to take out.', count: 0 }],
    [`#heap:${full},+20`, 0, { done: false, message: 'The heap is full: all 20 slots are used. Take the greatest out first.', count: 20 }],
    [`#heap:${full},-`, 0, { done: true, taken: 19, count: 19 }],
    ['#numbers:+1,+1', 0, { done: false, steps: true, message: '1 is in the list already: nothing changed.', count: 1 }],
    ['#numbers:+1,+2', 1, { done: false, message: 'Not enough memory for a node: 2 was not inserted, the list is unchanged.', count: 1 }],
    ['#numbers:+1,+2,-1', 0, { done: true, count: 1 }],
    ['#numbers:+1,-2', 0, { done: false, steps: true, message: '2 is not in the list: nothing was deleted.', count: 1 }],
    ['#words:+a,+a', 0, { done: true, count: 1 }],
    ['#words:+a,+b', 1, { done: false, message: 'Not enough memory for an entry or a node: "b" was not inserted, the list is unchanged.', count: 1 }],
    ['#words:+a,+b', 2, { done: false, message: 'Not enough memory for an entry or a node: "b" was not inserted, the list is unchanged.', count: 1 }],
    ['#biwords:+a,+b', 2, { done: false, message: 'Not enough memory for an entry or a node: "b" was not inserted, the list is unchanged.', count: 1 }],
    ['#biwords:+a,+a', 1, { done: false, message: 'Not enough memory for an entry or a node: "a" was not inserted, the list is unchanged.', count: 1 }],
    ['#biwords:+a,+b,-a', 0, { done: true, count: 1 }],
    ['#biwords:+a,-b', 0, { done: false, steps: true, message: '"b" is not in the list: nothing was deleted.', count: 1 }],
  ];
  for (const [fragment, failing, expected] of cases) {
    test(`${fragment}${failing > 0 ? `, allocation ${failing} failing` : ''}`, () => {
      const { kind, operations } = parseFragment(fragment);
      assert.ok(engine.clear(kind));
      operations.slice(0, -1).forEach((operation) => perform(engine, kind, operation));
      engine.failAllocation(failing);
      const outcome = perform(engine, kind, operations.at(-1));
      engine.failAllocation(0);
      assert.deepEqual({ ...outcome, count: engine.count(kind) }, expected);
      assert.ok(engine.stateHolds(kind), engine.stateVerdict(kind));
    });
  }
});

describe('a fill from a pasted text with an allocation failing', () => {
  // The text's words are read, then inserted one by one as the page fills a
  // list: every allocation of the fill fails in turn. The reader's failing
  // yields no words; an insertion's failing is said, and leaves the list
  // without that word and whole.
  for (const kind of ['words', 'biwords']) {
    test(kind, () => {
      const text = bytes('the cat saw the dog');
      const words = engine.split(text);
      let allocations = 0;
      for (let failing = 1; ; failing += 1) {
        assert.ok(engine.clear(kind));
        engine.failAllocation(failing);
        const read = engine.split(text);
        const outcomes = read === null ? [] : read.map((word) => perform(engine, kind, { type: 'insert', value: word }));
        engine.failAllocation(0);
        const refused = outcomes.filter((outcome) => !outcome.done);
        if (read !== null && refused.length === 0) {
          allocations = failing - 1;
          break;
        }
        assert.ok(read === null || refused.length === 1, `allocation ${failing}: one refusal`);
        if (read !== null) {
          const at = outcomes.findIndex((outcome) => !outcome.done);
          assert.match(refused[0].message, /^Not enough memory for an entry or a node: "\w+" was not inserted/);
          const kept = new Set(words.filter((_, index) => index !== at).map((word) => new TextDecoder().decode(word)));
          assert.equal(engine.count(kind), kept.size, `allocation ${failing}`);
        } else {
          assert.equal(engine.count(kind), 0);
        }
        assert.ok(engine.stateHolds(kind));
      }
      // The reader's buffer, then an entry for each word and a node for each new one.
      assert.ok(allocations >= 1 + words.length + 4, `${allocations} allocations`);
    });
  }
});
