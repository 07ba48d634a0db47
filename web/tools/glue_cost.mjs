// node web/tools/glue_cost.mjs [structures_bench]: what the page's build
// costs over the native modules when nothing is recorded, as a replay of a
// long link does its operations: 100,000 AVL insertions into an empty tree,
// and 100,000 insert-and-take pairs on the heap, kept 10 deep. The page's
// side goes through the glue as the page's replay calls it (engine.js's
// performAll: each 256 operations of the list copied into the glue's batch
// from the list's pairs, and a call), with recording off, measured twice:
// the time spent in the glue's calls alone (web_replay, the batch already
// written), and the whole, with the writing of the batches. A list's pairs
// are made once, at its first replay (history.js), here in the warm-up;
// what that costs is shown apart, after the table. Apart too, one call for
// each operation as a person's clicks make them. The native side is
// bench/page_ops_bench.cpp in the benchmark binary (`cmake --workflow
// --preset bench`), given here or found in build/bench. All take the same
// shuffles, which the checksums show.
//
// The sides take turns within each round, each going first in turn, so that
// all meet the same load from elsewhere on the machine; every round is
// shown, then each side's median over the rounds and its ratio to the
// native median.

import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeEngine, performAll } from '../src/engine.js';
import { pairsOf } from '../src/history.js';
import { loadModule } from '../tests/shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const native = process.argv[2] ?? path.resolve(here, '../../build/bench/bin/structures_bench');

const kOperations = 100000;
const kSets = 8;  // as page_ops_bench.cpp has them
const kHeapDepth = 10;
const kRounds = 7;

// The shuffle of 0 to n-1 that `seed` gives, as page_ops_bench.cpp draws it.
function shuffle(n, seed) {
  const numbers = Array.from({ length: n }, (_, at) => at);
  let state = (Math.imul(seed, 2654435761) + 1) >>> 0;
  for (let at = n - 1; at > 0; at -= 1) {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    const other = state % (at + 1);
    [numbers[at], numbers[other]] = [numbers[other], numbers[at]];
  }
  return numbers;
}
const sets = Array.from({ length: kSets }, (_, index) => Int32Array.from(shuffle(kOperations, index + 1)));

const { module } = await loadModule();
const engine = makeEngine(module);
engine.start();
engine.record(false);
// The same module, its web_replay timed: the milliseconds spent in the
// glue's calls, the batches written before each.
let inReplay = 0;
const timedEngine = makeEngine(Object.assign(Object.create(module), {
  _web_replay: (kind, count) => {
    const start = performance.now();
    const done = module._web_replay(kind, count);
    inReplay += performance.now() - start;
    return done;
  },
}));

const kBatch = 256;  // as controller.js replays a link
// The operations done in batches of kBatch, as the page's replay does them.
function inBatches(kind, operations, by = engine) {
  for (let at = 0; at < operations.length; at += kBatch) {
    performAll(by, kind, operations, at, Math.min(at + kBatch, operations.length));
  }
}
// The operations as a link's history holds them, made before any pass.
const avlInserts = sets.map((numbers) => Array.from(numbers, (number) => ({ type: 'insert', value: number })));
const heapPairs = sets.map((numbers) => Array.from(numbers).flatMap((number) => [{ type: 'insert', value: number }, { type: 'take' }]));

// One pass of each, on the page's build, through `by`; the checksum as the
// native side's.
const batched = (by) => ({
  'PageOps/AvlInsert': (numbers, set) => {
    by.clear('avl');
    inBatches('avl', avlInserts[set], by);
    return by.count('avl');
  },
  'PageOps/HeapInsertTake': (numbers, set) => {
    by.clear('heap');
    for (let at = 0; at < kHeapDepth; at += 1) {
      by.insert('heap', numbers[at]);
    }
    inBatches('heap', heapPairs[set], by);
    // The values taken are not handed out one by one: what the heap holds
    // at the end stands for them.
    return by.stateText('heap');
  },
});
const work = batched(engine);
const timedWork = batched(timedEngine);
// The same, one call of the glue for each operation.
const workByCall = {
  'PageOps/AvlInsert': (numbers) => {
    engine.clear('avl');
    for (const number of numbers) {
      engine.insert('avl', number);
    }
    return engine.count('avl');
  },
  'PageOps/HeapInsertTake': (numbers) => {
    engine.clear('heap');
    for (let at = 0; at < kHeapDepth; at += 1) {
      engine.insert('heap', numbers[at]);
    }
    let sum = 0;
    for (const number of numbers) {
      engine.insert('heap', number);
      engine.take('heap');
      sum = (sum + engine.taken()) >>> 0;
    }
    return { sum, held: engine.stateText('heap') };
  },
};

// The page's milliseconds a pass, the median over the sets, and set 0's checksum.
function pagePass(name, by = work) {
  const times = sets.map((numbers, set) => {
    const start = performance.now();
    by[name](numbers, set);
    return performance.now() - start;
  });
  return { ms: median(times), checksum: by[name](sets[0], 0) };
}

// The same passes, of which only the milliseconds in web_replay count.
function replayPass(name) {
  const times = sets.map((numbers, set) => {
    inReplay = 0;
    timedWork[name](numbers, set);
    return inReplay;
  });
  return { ms: median(times), checksum: timedWork[name](sets[0], 0) };
}

function nativePass(name) {
  const report = JSON.parse(execFileSync(native, [`--benchmark_filter=^${name}$`, '--benchmark_format=json'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  const [run] = report.benchmarks;
  return { ms: run.real_time, checksum: run.checksum };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The page's build warmed up first, as a page that has done a few
// operations is.
for (const name of Object.keys(work)) {
  pagePass(name);
  replayPass(name);
  pagePass(name, workByCall);
}
const sides = {
  alone: replayPass,
  batches: (name) => pagePass(name),
  calls: (name) => pagePass(name, workByCall),
  native: nativePass,
};
const ratio = (ms, native) => (ms / native).toFixed(2);
console.log('| operations (100,000) | round | web_replay alone (ms) | in batches, written (ms) | a call each (ms) '
  + '| native (ms) | alone / native | batches / native | a call each / native | same result |');
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const name of Object.keys(work)) {
  const rounds = [];
  for (let round = 0; round < kRounds; round += 1) {
    // The sides take turns at going first.
    const order = Object.keys(sides);
    const turned = [...order.slice(round % order.length), ...order.slice(0, round % order.length)];
    const measured = {};
    for (const side of turned) {
      measured[side] = sides[side](name);
    }
    rounds.push(measured);
  }
  // The AVL tree's count is the native checksum on every side; the heap's
  // sum of values taken is on the call-each side, and the batches end
  // holding what it holds.
  const same = (round) => (name === 'PageOps/AvlInsert'
    ? [round.alone, round.batches, round.calls].every((side) => side.checksum === round.native.checksum)
    : round.calls.checksum.sum === round.native.checksum
      && [round.alone, round.batches].every((side) => side.checksum === round.calls.checksum.held));
  const row = (label, ms, agree) => console.log(`| ${name} | ${label} | ${ms.alone.toFixed(2)} | ${ms.batches.toFixed(2)} `
    + `| ${ms.calls.toFixed(2)} | ${ms.native.toFixed(2)} | ${ratio(ms.alone, ms.native)} | ${ratio(ms.batches, ms.native)} `
    + `| ${ratio(ms.calls, ms.native)} | ${agree ? 'yes' : 'NO'} |`);
  rounds.forEach((round, at) => row(`${at + 1}`, Object.fromEntries(Object.keys(sides).map((side) => [side, round[side].ms])), same(round)));
  row('median', Object.fromEntries(Object.keys(sides).map((side) => [side, median(rounds.map((round) => round[side].ms))])),
    rounds.every(same));
}

// The pairs of a list made at its first replay: each list read afresh (a
// copy of it, made before the clock starts), the median over the sets.
const encoding = (lists) => median(lists.map((list) => {
  const fresh = [...list];
  const start = performance.now();
  pairsOf(fresh);
  return performance.now() - start;
}));
console.log(`\nA list's pairs, made once at its first replay: ${encoding(avlInserts).toFixed(2)} ms for the AVL tree's `
  + `${kOperations.toLocaleString('en')} operations, ${encoding(heapPairs).toFixed(2)} ms for the heap's `
  + `${(2 * kOperations).toLocaleString('en')}.`);
