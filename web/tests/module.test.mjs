// The glue and the page's own scripts under node, without a browser: the
// shapes the compiled modules draw after every step, the frames and their
// verdicts and the code each names, allocation failure through the glue's
// hook, and the reading of numbers and fragments.

import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { makeEngine, perform } from '../src/engine.js';
import { formatFragment, parseFragment, parseNumber } from '../src/fragment.js';
import { structures } from '../src/structures.js';
import { expected, loadModule, shapeOfSvg } from './shapes.mjs';

const { module, errors } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

// Does the operations of `fragment` on a cleared structure, the shape after
// each one; the frames are those of the last.
function run(fragment) {
  const { kind, operations, error } = parseFragment(fragment);
  assert.equal(error, undefined);
  assert.ok(engine.clear(kind));
  return operations.map((operation) => {
    perform(engine, kind, operation);
    return shapeOfSvg(engine.stateSvg(kind), kind);
  });
}

const captions = () => engine.frames().map((frame) => frame.caption);

describe('the drawn shape after every step is the native one', () => {
  for (const sequence of expected) {
    test(sequence.name, () => {
      assert.deepEqual(run(sequence.fragment), sequence.shapes);
      const kind = parseFragment(sequence.fragment).kind;
      assert.ok(engine.stateHolds(kind), engine.stateVerdict(kind));
    });
  }
});

describe('an AVL insertion shows its steps as the code takes them', () => {
  const cases = [
    ['#avl:+1,+2,+3', ['3 \u2265 1: right', '3 \u2265 2: right', 'leaf 3 hung in below 2', 'unbalanced at 1: balance -2, breaks (3)', 'right-right case at 1', 'rotate left at 1', 'restored: every node balanced again']],
    ['#avl:+3,+2,+1', ['1 < 3: left', '1 < 2: left', 'leaf 1 hung in below 2', 'unbalanced at 3: balance +2, breaks (3)', 'left-left case at 3', 'rotate right at 3', 'restored: every node balanced again']],
    ['#avl:+1,+3,+2', ['2 \u2265 1: right', '2 < 3: left', 'leaf 2 hung in below 3', 'unbalanced at 1: balance -2, breaks (3)', 'right-left case at 1', 'rotate right at 3', 'rotate left at 1', 'restored: every node balanced again']],
    ['#avl:+3,+1,+2', ['2 < 3: left', '2 \u2265 1: right', 'leaf 2 hung in below 1', 'unbalanced at 3: balance +2, breaks (3)', 'left-right case at 3', 'rotate left at 1', 'rotate right at 3', 'restored: every node balanced again']],
    ['#avl:+10,+20,+30,+40,+50,+25', ['25 \u2265 20: right', '25 < 40: left', '25 < 30: left', 'leaf 25 hung in below 30', 'unbalanced at 20: balance -2, breaks (3)', 'right-left case at 20', 'rotate right at 40', 'rotate left at 20', 'restored: every node balanced again']],
    ['#avl:+2,+1', ['1 < 2: left', 'leaf 1 hung in below 2', 'done: no node out of balance, no rotation']],
    ['#avl:+7', ['leaf 7 hung in as the root', 'done: no node out of balance, no rotation']],
  ];
  for (const [fragment, steps] of cases) {
    test(fragment, () => {
      run(fragment);
      assert.deepEqual(captions(), steps);
    });
  }

  test('the checker names the broken invariant while the tree is out of balance', () => {
    run('#avl:+3,+1,+2');
    // Two frames of the descent come first.
    const frames = engine.frames().slice(2);
    assert.equal(frames[1].verdict, 'checker: (3) balance broken at 3: balance +2');
    assert.equal(frames[1].holds, false);
    // After the inner rotation 3 is still out of balance; the outer one mends it.
    assert.equal(frames[3].verdict, 'checker: (3) balance broken at 3: balance +2');
    assert.ok(frames[4].holds && frames[5].holds);
  });

  test('each node shows its stored height and balance', () => {
    run('#avl:+3,+1');
    const svg = engine.stateSvg('avl');
    assert.match(svg, />h2 b\+1</);
    assert.match(svg, />h1 b\+0</);
  });
});

describe('a deletion and the heap show their steps', () => {
  test('two children: the successor is found and moved up', () => {
    run('#bst:+50,+30,+70,+60,-50');
    assert.deepEqual(captions(), ['found 50: two children, its successor takes its place',
      'successor search: 70 has a left child, so left', 'successor 60 found: the least number right of it',
      '60 copied into the deleted node; its old node goes next', '50 deleted: the successor\'s old node unlinked']);
  });

  test('a heap insertion swaps its way up, the two slots marked', () => {
    run('#heap:+31,+4,+58');
    assert.deepEqual(captions(), ['58 placed in slot 2, the first free one', 'swap slots 0 and 2: 58 moves up', 'heap order restored']);
    assert.equal(engine.frames()[0].verdict, 'checker: heap order broken at slot 2');
    assert.equal((engine.frameSvg(1).match(/data-mark="1"/g) ?? []).length, 4);  // two circles, two boxes
  });

  test('a removal moves the last value to the top, then down', () => {
    run('#heap:+10,+8,+8,+1,-');
    assert.deepEqual(captions(), ['the last value, 1, moved into slot 0', 'swap slots 0 and 2: 1 moves down', 'took out 10; heap order restored']);
  });

  test('unused heap slots are drawn without a value', () => {
    run('#heap:+5');
    const svg = engine.stateSvg('heap');
    assert.equal((svg.match(/<rect data-slot=/g) ?? []).length, 20);
    assert.equal((svg.match(/data-value=/g) ?? []).length, 1);
  });

  test('only the state carries ids and data-number; a step carries neither', () => {
    run('#bst:+2,+1');
    assert.doesNotMatch(engine.frameSvg(0), /data-number|data-parent| id=/);
    assert.match(engine.stateSvg('bst'), /<circle id="s1n0" data-number="2"/);
  });
});

describe('each frame names the step and the module function that made it', async () => {
  const generated = process.env.STRUCTURES_SOURCE_LINES ?? path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/web/source_lines.mjs');
  const { default: sources } = await import(pathToFileURL(generated).href);
  const insert = (call, ...steps) => [...steps.map((step) => [step, call]), [null, call]];
  // Per frame: the step whose report took it (null: the glue took it), and
  // the function the glue had called. A lookup is the fragment's last "?N".
  const cases = [
    ['#avl:+1,+3,+2', insert('avl::AVL_Insert', 'kAvlWentRight', 'kAvlWentLeft', 'kAvlClimbed', 'kAvlBalanceRead', 'kAvlRightLeft', 'kAvlRotateRight', 'kAvlRotateLeft')],
    ['#avl:+3,+1,+2', insert('avl::AVL_Insert', 'kAvlWentLeft', 'kAvlWentRight', 'kAvlClimbed', 'kAvlBalanceRead', 'kAvlLeftRight', 'kAvlRotateLeft', 'kAvlRotateRight')],
    ['#avl:+1,+2,+3', insert('avl::AVL_Insert', 'kAvlWentRight', 'kAvlWentRight', 'kAvlClimbed', 'kAvlBalanceRead', 'kAvlRightRight', 'kAvlRotateLeft')],
    ['#avl:+3,+2,+1', insert('avl::AVL_Insert', 'kAvlWentLeft', 'kAvlWentLeft', 'kAvlClimbed', 'kAvlBalanceRead', 'kAvlLeftLeft', 'kAvlRotateRight')],
    ['#avl:+7', insert('avl::AVL_Insert', null)],
    ['#avl:+7?7', [['kAvlFound', 'avl::AVL_Retrieve'], [null, 'avl::AVL_Retrieve']]],
    ['#avl:+2,+1?3', [['kAvlWentRight', 'avl::AVL_Retrieve'], [null, 'avl::AVL_Retrieve']]],
    ['#avl:+2,+1,+3,-1', [['kAvlWentLeft', 'avl::AVL_Delete'], ['kAvlFound', 'avl::AVL_Delete'],
      ['kAvlRemovalClimbed', 'avl::AVL_Delete'], [null, 'avl::AVL_Delete']]],
    ['#avl:+2,+1,+4,+3,+5,-2', [['kAvlFound', 'avl::AVL_Delete'], ['kAvlSuccessorWalked', 'avl::AVL_Delete'],
      ['kAvlSuccessorFound', 'avl::AVL_Delete'], ['kAvlSuccessorMoved', 'avl::AVL_Delete'],
      ['kAvlRemovalClimbed', 'avl::AVL_Delete'], [null, 'avl::AVL_Delete']]],
    ['#bst:+5', insert('bst::BST_Insert')],
    ['#bst:+5,+3', insert('bst::BST_Insert', 'kBstWentLeft')],
    ['#bst:+5,+3?3', [['kBstWentLeft', 'bst::BST_Retrieve'], ['kBstFound', 'bst::BST_Retrieve'], [null, 'bst::BST_Retrieve']]],
    // The deletion's own search: no look-up before it.
    ['#bst:+50,+30,+70,+60,-50', [['kBstFound', 'bst::BST_Delete'], ['kBstSuccessorWalked', 'bst::BST_Delete'],
      ['kBstSuccessorFound', 'bst::BST_Delete'], ['kBstSuccessorMoved', 'bst::BST_Delete'], [null, 'bst::BST_Delete']]],
    ['#bst:+5,-6', [['kBstWentRight', 'bst::BST_Delete'], [null, 'bst::BST_Delete']]],
    ['#heap:+31,+4,+58', insert('max_heap::heapInsert', 'kHeapPlaced', 'kHeapSwappedUp')],
    ['#heap:+10,+8,+8,+1,-', insert('max_heap::heapDelete', 'kHeapLastToTop', 'kHeapSwappedDown')],
    ['#heap:-', [[null, 'max_heap::heapDelete']]],
    ['#heap:+3?3', [[null, '']]],  // the heap has no search: the glue reads the slots
  ];
  for (const [fragment, expectedFrames] of cases) {
    test(fragment, () => {
      const [operations, lookup] = fragment.split('?');
      run(operations);
      if (lookup !== undefined) {
        engine.lookup(parseFragment(operations).kind, Number(lookup));
      }
      const frames = engine.frames();
      assert.deepEqual(frames.map((frame) => [frame.step < 0 ? null : sources.steps[frame.step], frame.call]), expectedFrames);
      for (const frame of frames) {
        // The code the page would show is there, in the module that was called.
        assert.ok(frame.call === '' || sources.functions[frame.call] !== undefined, frame.call);
        if (frame.step >= 0) {
          const places = sources.reports[sources.steps[frame.step]];
          assert.ok(places.some((place) => place.file === sources.functions[frame.call].file), frame.caption);
        }
      }
    });
  }
});

// The last operation's frames whole: caption, verdict, step, call, drawing
// and print, from a module just loaded. `replayed`: the operations before it
// record nothing, as the page replays a link; otherwise each records its
// own, as when done one by one.
async function lastFrames(fragment, { replayed }) {
  const { kind, operations, error } = parseFragment(fragment);
  assert.equal(error, undefined);
  const fresh = makeEngine((await loadModule()).module);
  assert.ok(fresh.start());
  for (const [index, operation] of operations.entries()) {
    fresh.record(!replayed || index === operations.length - 1);
    perform(fresh, kind, operation);
  }
  // A node's key is its address, which may differ between the two runs:
  // each is named by the order in which the frames first show it.
  const names = new Map();
  const named = (svg) => svg.replace(/data-(key|label)="(\d+)"/g, (_, attribute, key) => {
    names.set(key, names.get(key) ?? names.size);
    return `data-${attribute}="${names.get(key)}"`;
  });
  return fresh.frames().map((frame, index) => ({ ...frame, svg: named(fresh.frameSvg(index)), text: fresh.frameText(index) }));
}

test('an operation after a replay has the frames it has after the same operations done one by one', async () => {
  const fragments = [
    '#avl:+5,+3,+8,+1,+4,+2',
    '#bst:+5,+3,+8,+7,+9,-5,-8',
    '#heap:+3,+9,+4,+7,+1,-,+8,-',
    '#numbers:+4,+1,+3,-1,+2',
    '#words:+b,+a,+b,-a,+c',
    '#biwords:+b,+a,+c,-b,+b',
  ];
  for (const fragment of fragments) {
    assert.deepEqual(await lastFrames(fragment, { replayed: true }), await lastFrames(fragment, { replayed: false }), fragment);
  }
});

describe('an allocation that fails changes nothing', () => {
  for (const kind of ['avl', 'bst']) {
    test(`${kind}: the insertion answers 0, the tree and its checker as before`, () => {
      run(`#${kind}:+5,+3,+8`);
      const before = engine.stateSvg(kind);
      engine.failAllocation(1);
      const outcome = perform(engine, kind, { type: 'insert', value: 4 });
      assert.equal(outcome.done, false);
      assert.match(outcome.message, /Not enough memory/);
      assert.equal(engine.stateSvg(kind), before);
      assert.ok(engine.stateHolds(kind));
      assert.ok(perform(engine, kind, { type: 'insert', value: 4 }).done);  // and the page goes on
    });
  }

  test('heap: a failed creation reports the module\'s message, and a later clear mends it', () => {
    errors.length = 0;
    engine.failAllocation(2);  // the slot array, after the header
    assert.equal(engine.clear('heap'), false);
    assert.deepEqual(errors, ['Error : not enough memory!']);
    assert.equal(perform(engine, 'heap', { type: 'insert', value: 1 }).done, false);
    assert.ok(engine.clear('heap'));
    assert.ok(perform(engine, 'heap', { type: 'insert', value: 1 }).done);
  });

  test('memory running out for real: the tree stops growing and stays whole', () => {
    assert.ok(engine.clear('avl'));
    engine.record(false);
    let inserted = 0;
    while (engine.insert('avl', inserted) === 1) {
      inserted += 1;
    }
    engine.record(true);
    assert.ok(inserted > 100000, `only ${inserted} nodes`);
    assert.equal(engine.count('avl'), inserted);
    assert.ok(engine.stateHolds('avl'));
    assert.ok(engine.clear('avl'));
    assert.equal(engine.insert('avl', 1), 1);
  });
});

describe('a drawing too large for the memory left is refused whole, never cut', () => {
  test('a failed growth of the SVG text, first or later, hands out no drawing', () => {
    engine.record(false);
    assert.ok(engine.clear('avl'));
    for (let value = 0; value < 1000; value += 1) {
      engine.insert('avl', value);
    }
    engine.record(true);
    engine.insert('avl', 1000);
    const whole = engine.stateSvg('avl');
    const step = engine.frameSvg(0);
    // Texts past 64 KB, the first room a text is given: each grows at least twice.
    assert.ok(whole.length > 65536 && step.length > 65536);
    for (const nth of [1, 2]) {
      engine.failSvgGrowth(nth);
      assert.equal(engine.stateSvg('avl'), '', `growth ${nth} of the state's text failing`);
      engine.failSvgGrowth(nth);
      assert.equal(engine.frameSvg(0), '', `growth ${nth} of a step's text failing`);
    }
    engine.failSvgGrowth(0);
    assert.equal(engine.stateSvg('avl'), whole);
    assert.equal(engine.frameSvg(0), step);
    assert.ok(engine.clear('avl'));
  });
});

describe('reading numbers and links', () => {
  test('numbers', () => {
    const cases = [['42', 42], [' -7 ', -7], ['+5', 5], ['2147483647', 2147483647], ['-2147483648', -2147483648], ['007', 7]];
    for (const [text, value] of cases) {
      assert.deepEqual(parseNumber(text), { value }, text);
    }
    for (const text of ['', '  ', 'x', '1.5', '1e3', '12a', '2147483648', '-2147483649', '99999999999999999999', '--5', '0x10']) {
      assert.ok(parseNumber(text).error, text);
    }
  });

  test('fragments', () => {
    assert.deepEqual(parseFragment('#heap:+31,+4,+58,-'), { kind: 'heap', operations: [
      { type: 'insert', value: 31 }, { type: 'insert', value: 4 }, { type: 'insert', value: 58 }, { type: 'take' }] });
    assert.deepEqual(parseFragment('#avl:+-5'), { kind: 'avl', operations: [{ type: 'insert', value: -5 }] });
    assert.deepEqual(parseFragment('#bst:--5'), { kind: 'bst', operations: [{ type: 'delete', value: -5 }] });
    assert.deepEqual(parseFragment(''), { kind: 'avl', operations: [] });
    assert.deepEqual(parseFragment('#bst:'), { kind: 'bst', operations: [] });
    assert.deepEqual(parseFragment('#avl:-3'), { kind: 'avl', operations: [{ type: 'delete', value: 3 }] });
    for (const bad of ['#tree:+1', '#avl:-', '#heap:-3', '#bst:-', '#avl:+x', '#avl:+1,,+2', '#avl:5']) {
      assert.ok(parseFragment(bad).error, bad);
    }
    const fragment = '#bst:+27,+59,+35,-27,+-5,--5';
    assert.equal(formatFragment('bst', parseFragment(fragment).operations), fragment);
  });
});

test('the page\'s table of structures is the glue\'s, in its order', () => {
  assert.deepEqual(structures.map((structure) => structure.kind), engine.kinds);
});

describe('a number step in a link: a sign for a negative number, digits, within range, nothing else', () => {
  // Every structure that takes numbers reads its steps by the same rule.
  const numberKinds = ['avl', 'bst', 'heap', 'numbers'];
  test('the forms taken, and the number each gives', () => {
    const cases = [['+5', 5], ['+-5', -5], ['+0', 0], ['+-0', 0], ['+007', 7], ['+%35', 5],
      ['+2147483647', 2147483647], ['+-2147483648', -2147483648]];
    for (const kind of numberKinds) {
      for (const [step, value] of cases) {
        assert.deepEqual(parseFragment(`#${kind}:${step}`), { kind, operations: [{ type: 'insert', value }] }, `${kind} ${step}`);
      }
    }
    assert.deepEqual(parseFragment('#bst:--5,-5').operations, [{ type: 'delete', value: -5 }, { type: 'delete', value: 5 }]);
    assert.equal(formatFragment('avl', parseFragment('#avl:+-0,+007').operations), '#avl:+0,+7');
  });

  test('every other form is refused, the message naming the step as the link has it decoded', () => {
    const cases = [['++5', '++5'], ['+%205', '+ 5'], ['+5%0A', '+5\n'], ['+5%20', '+5 '], ['+%095', '+\t5'], ['+', '+'],
      ['+-', '+-'], ['+5-', '+5-'], ['+1.5', '+1.5'], ['+1e3', '+1e3'], ['+0x10', '+0x10'], ['+\uff15', '+\uff15'],
      ['+2147483648', '+2147483648'], ['+-2147483649', '+-2147483649'], ['+99999999999999999999', '+99999999999999999999']];
    for (const kind of numberKinds) {
      for (const [step, shown] of cases) {
        const read = parseFragment(`#${kind}:+1,${step}`);
        assert.equal(read.operations, undefined, `${kind} ${step}`);
        assert.equal(read.kind, kind, `${kind} ${step}`);
        assert.ok(read.error.includes(`step "${shown}"`), `${kind} ${step}: ${read.error}`);
      }
    }
    assert.match(parseFragment('#bst:---5').error, /step "---5".*digits/);
    assert.match(parseFragment('#numbers:+2147483648').error, /out of range/);
  });
});

test('heights are drawn on the AVL tree alone, on its state and every frame, one for each node', () => {
  const heights = (svg) => (svg.match(/class="height"/g) ?? []).length;
  const nodes = (svg) => (svg.match(/<circle/g) ?? []).length;
  for (const kind of ['avl', 'bst', 'heap']) {
    run(`#${kind}:+3,+1,+2,+5,+4`);
    const svgs = [engine.stateSvg(kind), ...engine.frames().map((_, index) => engine.frameSvg(index))];
    assert.ok(svgs.length > 1, kind);
    for (const svg of svgs) {
      assert.equal(heights(svg), kind === 'avl' ? nodes(svg) : 0, `${kind}: ${svg}`);
    }
  }
});
