// node web/tools/glue_cost.mjs [structures_bench]: what the page's build
// costs over the native modules when nothing is recorded, as a replay of a
// long link does its operations: 100,000 AVL insertions into an empty tree,
// and 100,000 insert-and-take pairs on the heap, kept 10 deep. The page's
// side goes through the glue's exports as the page calls them (engine.js),
// with recording off; the native side is bench/page_ops_bench.cpp in the
// benchmark binary (`cmake --workflow --preset bench`), given here or found
// in build/bench. Both take the same shuffles, which the checksums show.
//
// The two sides take turns, a round each, so that both meet the same load
// from elsewhere on the machine; each side's time is the median of its
// rounds, and the ratio's range is that of the ratios within each round.

import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeEngine } from '../src/engine.js';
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

const engine = makeEngine((await loadModule()).module);
engine.start();
engine.record(false);

// One pass of each, on the page's build; the checksum as the native side's.
const work = {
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
    return sum;
  },
};

// The page's milliseconds a pass, the median over the sets, and set 0's checksum.
function pagePass(name) {
  const times = sets.map((numbers) => {
    const start = performance.now();
    work[name](numbers);
    return performance.now() - start;
  });
  return { ms: median(times), checksum: work[name](sets[0]) };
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
}
console.log('| operations (100,000) | page (ms) | native (ms) | page / native | range over rounds | checksums |');
console.log('|---|---|---|---|---|---|');
for (const name of Object.keys(work)) {
  const rounds = [];
  for (let round = 0; round < kRounds; round += 1) {
    // Each side goes first in every other round.
    const first = round % 2 === 0 ? pagePass : nativePass;
    const second = round % 2 === 0 ? nativePass : pagePass;
    const [one, two] = [first(name), second(name)];
    rounds.push(round % 2 === 0 ? { page: one, native: two } : { page: two, native: one });
  }
  const page = median(rounds.map((round) => round.page.ms));
  const nativeMs = median(rounds.map((round) => round.native.ms));
  const ratios = rounds.map((round) => round.page.ms / round.native.ms);
  const same = rounds.every((round) => round.page.checksum === round.native.checksum);
  console.log(`| ${name} | ${page.toFixed(2)} | ${nativeMs.toFixed(2)} | ${(page / nativeMs).toFixed(2)} `
    + `| ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)} | ${same ? 'equal' : 'DIFFER'} |`);
}
