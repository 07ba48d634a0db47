// node web/tools/page_bench.mjs [--rounds N] [--parts P,...] [--kinds K,...]: the page measured from
// outside, on this machine, beside the native build where there is one, in
// one table of ratios and growth (never a pass or a fail):
//
// 1. The modules' operations per operation, the page's build against the
//    native one: 100,000 AVL insertions and heap insert-and-take pairs, the
//    modules alone (modules_alone.cpp, compiled here with em++), and
//    through the glue's batches as a replay does them (timed in web_replay
//    alone, and with the batches written) and one call each as clicks do
//    them, every round shown (glue_cost.mjs, run as a part).
// 2. Each structure's link of 10, 100, 1,000 and 10,000 operations, in
//    chromium: opened in a new tab (the page loaded, the link replayed and
//    drawn), and followed in an open one (replayed and drawn), with the
//    longest task the browser ran meanwhile and the growth from the length
//    before (10 for a cost linear in the link); and at 10,000 operations
//    the memory the page's modules hold then (the link replayed under node
//    in a fresh module) and the page's JavaScript heap.
// 3. One insertion into a structure of 100 to 20,000 nodes: from the press
//    of Insert to the frame that shows it, the longest task, and the growth
//    from the size before.
// 4. A run's link of typed keys replayed at the terminal (numberset's and
//    prunetree's, 100 and 1,000 lines): from the address to the run's end,
//    and the longest task; then wordtally at the terminal against the
//    native program on 100 KB to 1 MB (terminal_cost.mjs, run as a part).
//
// Each measure takes the median of its rounds (3 unless --rounds says),
// the rounds of the page and of the native build taking turns, so that both
// meet the same load from elsewhere on the machine. The native builds are
// build/bench/bin/structures_bench (cmake --workflow --preset bench) and
// build/release/bin/wordtally (--preset release); the page is
// build/web/page/index.html (--preset web) unless STRUCTURES_PAGE names one.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { makeEngine, performAll } from '../src/engine.js';
import { parseFragment } from '../src/fragment.js';
import { formatRun } from '../src/run_fragment.js';
import { launch, openPage, pagePath } from '../tests/browser.mjs';
import { loadModule } from '../tests/shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const roundsAt = process.argv.indexOf('--rounds');
const kRounds = roundsAt > 0 ? Number(process.argv[roundsAt + 1]) : 3;
// --parts names the parts measured, of modules, links, insertions, runs and
// wordtally (all unless told).
const partsAt = process.argv.indexOf('--parts');
const parts = partsAt > 0 ? process.argv[partsAt + 1].split(',') : ['modules', 'links', 'insertions', 'runs', 'wordtally'];
const measured = (name) => parts.includes(name);
// --kinds names the structures whose links and insertions are measured (all unless told).
const kindsAt = process.argv.indexOf('--kinds');
const chosen = (kind) => kindsAt < 0 || process.argv[kindsAt + 1].split(',').includes(kind);
const kLengths = [10, 100, 1000, 10000];
const kSizes = [100, 1000, 5000, 20000];
const kInsertions = 5;  // insertions at each size, each into the structure of that size

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (value, digits = 1) => (value === undefined ? '-' : value.toFixed(digits));

// Each structure's link of `length` operations: numbers spread over a range
// (the search trees then about balanced), the heap kept half full with a
// take after each insertion once it is, words drawn from a vocabulary of
// half the link's length.
function linkOf(kind, length) {
  const number = (at) => (at * 7919) % 100003;
  const steps = [];
  for (let at = 0; steps.length < length; at += 1) {
    if (kind === 'heap') {
      steps.push(`+${number(at)}`);
      if (at >= 10 && steps.length < length) {
        steps.push('-');
      }
    } else if (kind === 'words' || kind === 'biwords') {
      steps.push(`+w${(number(at) % Math.max(1, length / 2)).toString(36)}`);
    } else {
      steps.push(`+${number(at)}`);
    }
  }
  return `#${kind}:${steps.join(',')}`;
}

// Resolves in the page once the next frame has been drawn: a task posted
// from a requestAnimationFrame callback runs after that frame's layout and
// paint.
const kFrameDrawn = `new Promise((resolve) => requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = resolve;
  channel.port2.postMessage(0);
}))`;

// Notes the page's long tasks (over 50 ms) as they end, from the start.
function noteTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    window.longTasks.push(...list.getEntries().map((entry) => ({ start: entry.startTime, end: entry.startTime + entry.duration })));
  }).observe({ type: 'longtask', buffered: true });
}
// The longest task since the last call, and the longest of those that
// ended before the moment `at` (a link's replay, before the task that draws
// its state, in which the page becomes ready); 0 for none over 50 ms.
const longest = (tab, at = -1) => tab.evaluate(async (moment) => {
  // The observer hears of a task once it has ended.
  await new Promise((resolve) => { setTimeout(resolve, 30); });
  const tasks = window.longTasks.splice(0);
  const most = (list) => Math.max(0, ...list.map((task) => task.end - task.start));
  return { all: most(tasks), before: most(tasks.filter((task) => task.end < moment)) };
}, at);

// The bytes the page's modules hold from their allocator once the link is
// replayed, in a fresh module, over what they held empty.
async function memoryOf(link) {
  const { kind, operations } = parseFragment(link);
  const { module } = await loadModule();
  const engine = makeEngine(module);
  engine.start();
  engine.record(false);
  engine.clear(kind);
  const before = module._web_memory_in_use();
  performAll(engine, kind, operations);
  return module._web_memory_in_use() - before;
}

// A new tab opened at the link: ms from the start of its navigation to the
// frame that shows the state, and the longest task meanwhile.
async function load(browser, link) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1400, height: 900 });
  await tab.evaluateOnNewDocument(noteTasks);
  await tab.goto(`${pathToFileURL(pagePath).href}${link}`);
  await tab.waitForSelector('html[data-ready="1"]', { timeout: 120000 });
  const ms = await tab.evaluate(`${kFrameDrawn}.then(() => performance.now())`);
  const task = (await longest(tab)).all;
  await tab.close();
  return { ms, task };
}

// The link followed in the open tab: ms from the change of address to the
// frame that shows the state, the longest task meanwhile, and the longest
// of the replay, before the task that draws the state.
async function follow(tab, link) {
  await tab.evaluate(() => new Promise((resolve) => {
    window.location.hash = '#avl:';
    requestAnimationFrame(() => setTimeout(resolve, 0));
  }));
  await longest(tab);
  const { ms, ready } = await tab.evaluate(`new Promise((resolve) => {
    const root = document.documentElement;
    const start = performance.now();
    root.dataset.ready = '0';
    const watch = new MutationObserver(() => {
      if (root.dataset.ready === '1') {
        watch.disconnect();
        const ready = performance.now();
        ${kFrameDrawn}.then(() => resolve({ ms: performance.now() - start, ready }));
      }
    });
    watch.observe(root, { attributes: true, attributeFilter: ['data-ready'] });
    window.location.hash = ${JSON.stringify(link)};
  })`);
  const { JSHeapUsedSize } = await tab.metrics();
  const tasks = await longest(tab, ready);
  return { ms, task: tasks.all, replayTask: tasks.before, heap: JSHeapUsedSize };
}

// Insertions into the structure the tab shows, each of a number not in it:
// ms from the press of Insert to the frame that shows it, each.
async function insertions(tab, values) {
  const times = [];
  for (const value of values) {
    await tab.$eval('#value', (box, typed) => { box.value = typed; }, String(value));
    // A drawing put in over several turns is shown once whole, its box no
    // longer busy.
    times.push(await tab.evaluate(`new Promise((resolve) => {
      const start = performance.now();
      document.getElementById('insert').click();
      const drawn = () => ${kFrameDrawn}.then(() => (document.querySelector('.drawing[aria-busy="true"]') === null
        ? resolve(performance.now() - start) : drawn()));
      drawn();
    })`));
    // The glide of the nodes in sight ends before the next, as a person's next click would come.
    await tab.evaluate(() => new Promise((resolve) => { setTimeout(resolve, 400); }));
  }
  return times;
}

// The modules alone, compiled to WebAssembly as the page's build compiles
// them but with neither glue nor step reports (modules_alone.cpp), against
// the native benchmark's same work, round by round.
function modulesAlone() {
  const root = path.resolve(here, '../..');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'modules-alone-'));
  const script = path.join(folder, 'alone.js');
  execFileSync('em++', ['-O3', '-std=c++20', `-I${root}`, '-sENVIRONMENT=node', '-sSINGLE_FILE=1',
    '-sALLOW_MEMORY_GROWTH=1', '-sMAXIMUM_MEMORY=64MB', path.join(here, 'modules_alone.cpp'),
    path.join(root, 'avl/avl.cpp'), path.join(root, 'heap/max_heap.cpp'), '-o', script],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, NODE_PATH: process.env.NODE_PATH ?? '/usr/share/nodejs' } });
  const bench = path.resolve(root, 'build/bench/bin/structures_bench');
  const names = ['PageOps/AvlInsert', 'PageOps/HeapInsertTake'];
  const rounds = [];
  for (let round = 0; round < kRounds; round += 1) {
    const wasm = () => JSON.parse(execFileSync(process.execPath, [script], { encoding: 'utf8' }));
    const native = () => Object.fromEntries(JSON.parse(execFileSync(bench, ['--benchmark_filter=^PageOps/', '--benchmark_format=json'],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })).benchmarks.map((run) => [run.name, { ms: run.real_time, checksum: run.checksum }]));
    rounds.push(round % 2 === 0 ? { wasm: wasm(), native: native() } : { native: native(), wasm: wasm() });
  }
  fs.rmSync(folder, { recursive: true, force: true });
  const lines = ['| operations (100,000), the modules alone | WebAssembly (ms) | native (ms) | WebAssembly / native | same checksum |', '|---|---|---|---|---|'];
  for (const name of names) {
    const wasmMs = median(rounds.map((round) => round.wasm[name].ms));
    const nativeMs = median(rounds.map((round) => round.native[name].ms));
    const same = rounds.every((round) => round.wasm[name].checksum === round.native[name].checksum);
    lines.push(`| ${name} | ${fixed(wasmMs, 2)} | ${fixed(nativeMs, 2)} | ${fixed(wasmMs / nativeMs, 2)} | ${same ? 'yes' : 'NO'} |`);
  }
  return lines.join('\n');
}

function part(tool, args = []) {
  return execFileSync(process.execPath, [path.join(here, tool), ...args],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 16 << 20 })
    .split('\n').filter((line) => !line.startsWith('chromium runs')).join('\n');
}

if (measured('modules')) {
  console.log('## The modules, per operation: the page\'s build against the native one\n');
  console.log(modulesAlone());
  console.log('');
  console.log(part('glue_cost.mjs'));
}

const chromium = await launch();
const kinds = ['avl', 'bst', 'heap', 'numbers', 'words', 'biwords'].filter(chosen);
const links = {};
for (const kind of kinds) {
  for (const length of kLengths) {
    links[`${kind} ${length}`] = { loads: [], follows: [], tasks: [], loadTasks: [], replayTasks: [] };
  }
}
// The tabs opened afresh are another browser's, so that their tasks are
// never counted in the open tab's.
const opener = await launch();
const tab = await openPage(chromium.browser, '#avl:');
await tab.evaluate(noteTasks);
if (measured('links')) {
  for (let round = 0; round < kRounds; round += 1) {
    for (const kind of kinds) {
      for (const length of kLengths) {
        const link = linkOf(kind, length);
        const row = links[`${kind} ${length}`];
        // Which of the two goes first changes every round.
        const both = round % 2 === 0
          ? [await load(opener.browser, link), await follow(tab, link)]
          : [...[await follow(tab, link), await load(opener.browser, link)].reverse()];
        row.loads.push(both[0].ms);
        row.follows.push(both[1].ms);
        row.loadTasks.push(both[0].task);
        row.tasks.push(both[1].task);
        row.replayTasks.push(both[1].replayTask);
        row.heap = both[1].heap;
      }
    }
  }
  console.log('\n## A link opened and followed, by its length\n');
  console.log('| structure | operations | opened (ms) | longest task opening (ms) | followed (ms) | growth of followed '
    + '| longest task following (ms) | before the page is ready (ms) |');
  console.log('|---|---|---|---|---|---|---|---|');
  for (const kind of kinds) {
    for (const [index, length] of kLengths.entries()) {
      const row = links[`${kind} ${length}`];
      const before = index === 0 ? undefined : median(links[`${kind} ${kLengths[index - 1]}`].follows);
      const followed = median(row.follows);
      console.log(`| ${kind} | ${length.toLocaleString('en')} | ${fixed(median(row.loads), 0)} | ${fixed(Math.max(...row.loadTasks), 0)} `
        + `| ${fixed(followed)} | ${before === undefined ? '-' : fixed(followed / before, 2)} | ${fixed(Math.max(...row.tasks), 0)} `
        + `| ${fixed(Math.max(...row.replayTasks), 0)} |`);
    }
  }
  console.log(`\n| structure, ${kLengths.at(-1).toLocaleString('en')} operations | modules' memory (KB) | per operation (bytes) | page's JavaScript heap (MB) |`);
  console.log('|---|---|---|---|');
  for (const kind of kinds) {
    const memory = await memoryOf(linkOf(kind, kLengths.at(-1)));
    console.log(`| ${kind} | ${fixed(memory / 1024, 0)} | ${fixed(memory / kLengths.at(-1), 1)} | ${fixed(links[`${kind} ${kLengths.at(-1)}`].heap / 2 ** 20)} |`);
  }
}

if (measured('insertions')) {
  console.log('\n## One insertion, by the size of the structure\n');
  console.log('| structure | nodes | insertion (ms) | growth | longest task (ms) |');
  console.log('|---|---|---|---|---|');
  for (const kind of ['avl', 'bst', 'numbers'].filter(chosen)) {
    let before;
    for (const size of kSizes) {
      // The page takes up to 20,000 nodes: the largest structure leaves room
      // for the insertions, which the page would refuse past it.
      const link = linkOf(kind, Math.min(size, 20000 - kInsertions));
      await follow(tab, link);
      const times = [];
      let task = 0;
      for (let round = 0; round < kRounds; round += 1) {
        // Odd numbers above the link's range: each one new, each at the right.
        const fresh = Array.from({ length: kInsertions }, (_, at) => 100003 + 2 * (round * kInsertions + at) + 1);
        await follow(tab, link);
        times.push(...await insertions(tab, fresh));
        task = Math.max(task, (await longest(tab)).all);
      }
      const ms = median(times);
      console.log(`| ${kind} | ${size.toLocaleString('en')} | ${fixed(ms)} | ${before === undefined ? '-' : fixed(ms / before, 2)} | ${fixed(task, 0)} |`);
      before = ms;
    }
  }
}

if (measured('runs')) {
  // The keys of a run's link: numberset inserting numbers spread over a
  // range, prunetree deleting numbers mostly not in its tree, a line each.
  function keysOf(program, lines) {
    const numbers = Array.from({ length: lines }, (_, at) => (at * 7919) % 100003);
    return program === 'numberset'
      ? `${numbers.slice(0, lines / 2).map((number) => `i\n${number}\n`).join('')}q\n`
      : `${numbers.map((number) => `${number % 100}\n`).join('')}`;
  }
  console.log('\n## A run\'s link of typed keys, replayed at the terminal\n');
  console.log('| program | lines typed | to the end (ms) | growth | longest task (ms) |');
  console.log('|---|---|---|---|---|');
  for (const program of ['numberset', 'prunetree']) {
    let before;
    for (const lines of [100, 1000]) {
      const link = formatRun({ program, time: 1800000000, args: [], file: null, text: '', stdin: null, input: keysOf(program, lines) });
      const times = [];
      let task = 0;
      for (let round = 0; round < kRounds; round += 1) {
        await tab.evaluate(() => new Promise((resolve) => {
          window.location.hash = '#avl:';
          requestAnimationFrame(() => setTimeout(resolve, 0));
        }));
        await longest(tab);
        times.push(await tab.evaluate(`new Promise((resolve) => {
          const screen = document.getElementById('terminal');
          const start = performance.now();
          const watch = new MutationObserver(() => {
            if (['ended', 'failed'].includes(screen.dataset.state)
              || (screen.dataset.state === 'waiting' && ${program === 'prunetree'})) {
              watch.disconnect();
              ${kFrameDrawn}.then(() => resolve(performance.now() - start));
            }
          });
          watch.observe(screen, { attributes: true, attributeFilter: ['data-state'] });
          window.location.hash = ${JSON.stringify(link)};
        })`));
        task = Math.max(task, (await longest(tab)).all);
      }
      const ms = median(times);
      console.log(`| ${program} | ${lines.toLocaleString('en')} | ${fixed(ms, 0)} | ${before === undefined ? '-' : fixed(ms / before, 2)} | ${fixed(task, 0)} |`);
      before = ms;
    }
  }
}

await tab.close();
await chromium.close();
await opener.close();

if (measured('wordtally')) {
  console.log('\n## wordtally at the terminal against the native program\n');
  console.log(part('terminal_cost.mjs'));
}
