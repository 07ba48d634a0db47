// The costs under node, without a browser: the growth view's figures are
// the native modules' counts of the same reports (expected_costs.jsonl,
// written by web_costs through the same table of costs), its SVG and CSV
// hold the same figures, and an operation's cost beside its steps is what
// its reports add up to, its own though the page replays more after it.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { makeEngine, perform, performAll } from '../src/engine.js';
import { parseFragment } from '../src/fragment.js';
import { csvOf, formatGrowth, measure, parseGrowth, valuesOf } from '../src/growth.js';
import { growthSvg } from '../src/growth_view.js';
import { expectedRuns, figuresAt, figuresOfCsv, figuresOfSvg } from './growth_figures.mjs';
import { loadModule } from './shapes.mjs';

const { module } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

// What a run measured: "kind figure" to the count of every n.
const figuresOfRuns = (runs) => new Map(runs.flatMap((run) => [
  ...run.costs.map(([name, counts]) => [`${run.kind} ${name}`, [...counts]]),
  ...(run.heights === null ? [] : [[`${run.kind} height`, [...run.heights]]]),
]));

describe('the growth view counts what the native modules report', () => {
  for (const [fragment, natives] of expectedRuns) {
    test(fragment, async () => {
      const runs = await measure(engine, parseGrowth(fragment));
      assert.deepEqual(runs.map((run) => run.kind), engine.kinds);
      for (const native of natives) {
        assert.deepEqual(figuresAt(figuresOfRuns(runs), native), native);
      }
    });
  }
});

test('the drawing and the CSV hold the same figures, every one of the run', async () => {
  const plan = parseGrowth('#growth:random;n=300;seed=7');
  const runs = await measure(engine, plan);
  const names = engine.costNames;
  const measured = figuresOfRuns(runs);
  assert.deepEqual(figuresOfSvg(growthSvg(plan, runs, names)), measured);
  assert.deepEqual(figuresOfCsv(csvOf(plan, runs, names), plan), measured);
});

test('a run leaves the page\'s structures, their last steps and its cost as they were', async () => {
  const seen = () => engine.kinds.map((kind) => [engine.stateSvg(kind), engine.stateHolds(kind)]);
  for (const fragment of ['#avl:+2,+1,+3', '#heap:+4,+9', '#numbers:+1,+2', '#words:+b,+a', '#biwords:+b,+a', '#bst:+2,+1']) {
    const { kind, operations } = parseFragment(fragment);
    engine.clear(kind);
    operations.forEach((operation) => perform(engine, kind, operation));
  }
  const before = { states: seen(), frames: engine.frames(), cost: engine.cost('bst') };
  await measure(engine, parseGrowth('#growth:random;n=50;seed=2'));
  assert.deepEqual({ states: seen(), frames: engine.frames(), cost: engine.cost('bst') }, before);
});

describe('an operation\'s cost is what its reports add up to', () => {
  // [fragment, the counts of its last operation]; a category left out is
  // not asserted.
  const cases = [
    ['#avl:+1,+2,+3', { rotations: 1 }],
    ['#avl:+3,+1,+2', { rotations: 2 }],
    ['#avl:+2,+1', { rotations: 0 }],
    ['#avl:+2,+1,+4,+3,+5,-1', { rotations: 1 }],
    ['#heap:+1,+2,+3,+4,+5,+6,+7', { swaps: 2 }],
    ['#heap:+7,+6,+5', { swaps: 0 }],
    ['#heap:+5,+4,+3,+2,+1,-', { swaps: 2 }],
    ['#numbers:+1,+2,+3', { 'nodes compared': 2, 'links followed': 2 }],
    ['#numbers:+2,+3,+1', { 'nodes compared': 1, 'links followed': 0 }],
    ['#numbers:+1,+2,+3,-2', { 'nodes compared': 2, 'links followed': 1 }],
    ['#numbers:+1,+1', { 'nodes compared': 1, 'links followed': 0 }],
    ['#numbers:+1', { 'nodes compared': 0, 'links followed': 0 }],
    ['#words:+b,+a,+c,+b', { 'nodes compared': 2, 'links followed': 1 }],
    ['#biwords:+b,+a,+c,-c', { 'nodes compared': 3, 'links followed': 2 }],
  ];
  for (const [fragment, counts] of cases) {
    test(fragment, () => {
      const { kind, operations } = parseFragment(fragment);
      engine.record(false);
      engine.clear(kind);
      for (const operation of operations.slice(0, -1)) {
        perform(engine, kind, operation);
      }
      engine.record(true);
      perform(engine, kind, operations.at(-1));
      const cost = Object.fromEntries(engine.cost(kind));
      assert.deepEqual(Object.fromEntries(Object.keys(counts).map((name) => [name, cost[name]])), counts);
    });
  }
});

describe('the cost shown is the recorded operation\'s own, whatever is replayed after it', () => {
  // Links whose later operations all cost something, so that a count of
  // theirs added to the recorded one's shows. The numbers go in batches,
  // the words one call each, as the page replays them.
  const links = ['#avl:+4,+2,+6,+1,+3,+5,+7,-4', '#bst:+4,+2,+6,+1,-2,+3', '#heap:+1,+2,+3,+4,-,+5,-',
    '#numbers:+1,+2,+3,-2,+4', '#words:+b,+a,+c,+b,+d'];
  // Operation `at` recorded as controller.js's replay records it: those
  // before it unrecorded, then it, then (`rest`) those after it unrecorded.
  const costOf = (kind, operations, at, rest) => {
    engine.record(false);
    engine.clear(kind);
    performAll(engine, kind, operations.slice(0, at));
    engine.record(true);
    perform(engine, kind, operations[at]);
    engine.record(false);
    if (rest) {
      performAll(engine, kind, operations.slice(at + 1));
    }
    engine.record(true);
    return engine.cost(kind);
  };
  for (const link of links) {
    test(link, () => {
      const { kind, operations } = parseFragment(link);
      for (let at = 0; at < operations.length; at += 1) {
        assert.deepEqual(costOf(kind, operations, at, true), costOf(kind, operations, at, false), `operation ${at}`);
        if (at > 0) {
          assert.ok(costOf(kind, operations, at, false).some(([, count]) => count > 0), `operation ${at} costs something`);
        }
      }
    });
  }
});

describe('a growth link names its run', () => {
  const cases = [
    ['#growth', { order: 'ascending', most: 1000, seed: 1 }, '#growth:ascending;n=1000'],
    ['#growth:descending;n=40', { order: 'descending', most: 40, seed: 1 }, '#growth:descending;n=40'],
    ['#growth:random;n=10000;seed=99', { order: 'random', most: 10000, seed: 99 }, '#growth:random;n=10000;seed=99'],
  ];
  for (const [fragment, plan, written] of cases) {
    test(fragment, () => {
      assert.deepEqual(parseGrowth(fragment), plan);
      assert.equal(formatGrowth(plan), written);
    });
  }
  for (const fragment of ['#growth:sideways', '#growth:ascending;n=0', '#growth:ascending;n=10001', '#growth:random;seed=0', '#growth:random;n=1e3']) {
    test(`${fragment} is refused`, () => {
      assert.match(parseGrowth(fragment).error, /^".+" is n/);
    });
  }
});

test('a random run is the same shuffle of 1 to N for the same seed, another for another', () => {
  const one = valuesOf({ order: 'random', most: 500, seed: 3 });
  assert.deepEqual([...one].sort((a, b) => a - b), Array.from({ length: 500 }, (_, at) => at + 1));
  assert.deepEqual(valuesOf({ order: 'random', most: 500, seed: 3 }), one);
  assert.notDeepEqual(valuesOf({ order: 'random', most: 500, seed: 4 }), one);
});
