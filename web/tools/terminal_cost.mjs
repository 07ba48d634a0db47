// node web/tools/terminal_cost.mjs [NATIVE_WORDTALLY]: what wordtally costs
// in the page's terminal against the native program, on texts of 100 KB,
// 300 KB and 1 MB given as its standard input. The page's time runs from the
// press of Run to the first frame drawn after the run ended, its output all
// on the screen; the native time from the start of the process to its end.
// Each round makes new texts (their vocabularies and lines drawn afresh, a
// word of the vocabulary for every 100 bytes, so that what the program writes
// grows with its text), and runs the native program and the page on the same
// text one after the other, their order alternating. The rounds run in one
// tab, after its first run, which compiles the program's code for all the
// runs after it. The first run is measured apart, on 100 KB, each round in a
// new tab: from the form (the program chosen, which loads its script and
// compiles its code, half a second before Run is pressed), and from a link
// that runs the program at once, timed from the run's start (the terminal's
// state "starting": the page, opened at the link, starts the run once its
// first frame is drawn, its script loaded and its code compiled while the
// page starts) to the first frame drawn after its end.
// Prints, for each size, the median times, the page's over the native's,
// the growth of each from the size before (3 and 3.3 for a cost linear in
// the text; the native program's is more, each word's search for its place
// in the sorted list growing with the vocabulary), and the longest task the
// browser ran during the page's runs.
//
// The native program is build/release/bin/wordtally unless named; the page
// is build/web/page/index.html unless STRUCTURES_PAGE names another.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch, openPage, pagePath } from '../tests/browser.mjs';
import { formatRun } from '../src/run_fragment.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const native = process.argv[2] ?? path.resolve(here, '../../build/release/bin/wordtally');
if (!fs.existsSync(native)) {
  throw new Error(`${native} is not built (cmake --workflow --preset release)`);
}
const kRounds = 5;
const kSizes = [100_000, 300_000, 1_000_000];

// A small generator of its own, so that every round's texts differ and
// every run of the tool draws the same ones.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  };
}
// A text of `size` bytes in lines of words, with a word for every 100 bytes
// of text in its vocabulary, as a prose's vocabulary grows with it: the
// tally the program writes grows with the text.
function textOf(size, random) {
  const vocabulary = Array.from({ length: Math.floor(size / 100) }, () => Array.from(
    { length: 5 + Math.floor(random() * 6) }, () => String.fromCharCode(97 + Math.floor(random() * 26))).join(''));
  const lines = [];
  let length = 0;
  while (length < size) {
    const line = Array.from({ length: 4 + Math.floor(random() * 9) },
      () => vocabulary[Math.floor(random() * vocabulary.length)]).join(' ');
    lines.push(line);
    length += line.length + 1;
  }
  return `${lines.join('\n')}\n`;
}

function runNative(text) {
  const start = process.hrtime.bigint();
  const ran = spawnSync(native, [], { input: text, maxBuffer: 64 << 20, encoding: 'utf8' });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (ran.status !== 0) {
    throw new Error(`${native} ended with status ${ran.status}: ${ran.stderr}`);
  }
  return { ms, out: ran.stdout };
}

const chromium = await launch();
// A new tab with the program chosen in the form, which loads its script and
// compiles its code, and half a second to do so, as a person takes to give
// the text.
async function formTab() {
  const opened = await openPage(chromium.browser, '#avl:');
  // The longest task since the run started: the observer hears of a task
  // once it has ended, so the one that put the text in the box may come
  // after the run's start, and is not the run's.
  await opened.evaluate(() => {
    window.longest = 0;
    window.runStart = Infinity;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.startTime >= window.runStart) {
          window.longest = Math.max(window.longest, entry.duration);
        }
      }
    }).observe({ type: 'longtask' });
  });
  await opened.select('#program', 'wordtally');
  await new Promise((resolve) => { setTimeout(resolve, 500); });
  return opened;
}

async function runPage(tab, text) {
  await tab.$eval('#program-text', (box, given) => { box.value = given; }, text);
  return tab.evaluate(async () => {
    const screen = document.getElementById('terminal');
    window.longest = 0;
    const start = performance.now();
    window.runStart = start;
    document.getElementById('program-run').click();
    await new Promise((resolve) => {
      const watch = new MutationObserver(() => {
        if (['ended', 'failed'].includes(screen.dataset.state)) {
          watch.disconnect();
          resolve();
        }
      });
      watch.observe(screen, { attributes: true, attributeFilter: ['data-state'] });
    });
    // The frame after the run: its text laid out and painted.
    await new Promise((resolve) => {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(0);
      });
    });
    const ms = performance.now() - start;
    // The long task observer is told of a task once it has ended.
    await new Promise((resolve) => setTimeout(resolve, 50));
    const out = [...screen.querySelectorAll('.out')].map((span) => span.textContent).join('');
    return { ms, out, longest: window.longest, state: screen.dataset.state };
  });
}

// The text's run from a link, in a new tab: ms from the run's start to the
// frame after its end, and what it wrote.
async function runLink(text) {
  const tab = await chromium.browser.newPage();
  await tab.setViewport({ width: 1400, height: 900 });
  // Installed before the page's scripts run: when the terminal's state
  // first became each.
  await tab.evaluateOnNewDocument(() => {
    window.states = {};
    new MutationObserver((changes) => {
      for (const { target } of changes) {
        if (target.id === 'terminal' && window.states[target.dataset.state] === undefined) {
          window.states[target.dataset.state] = performance.now();
        }
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  });
  const link = formatRun({ program: 'wordtally', time: 1800000000, args: [], file: 'text.txt', text, stdin: 'text.txt', input: '' });
  await tab.goto(`${pathToFileURL(pagePath).href}${link}`);
  await tab.waitForFunction(() => ['ended', 'failed'].some((state) => window.states[state] !== undefined), { timeout: 120000 });
  const ran = await tab.evaluate(async () => {
    await new Promise((resolve) => {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(0);
      });
    });
    const screen = document.getElementById('terminal');
    const out = [...screen.querySelectorAll('.out')].map((span) => span.textContent).join('');
    return { ms: performance.now() - window.states.starting, out, state: screen.dataset.state };
  });
  await tab.close();
  return ran;
}

function checked(size, bare, page) {
  if (page.state !== 'ended' || page.out !== bare.out) {
    throw new Error(`the page's wordtally on ${size} bytes did not write what the native one writes`);
  }
}

// Runs `page(text)` and the native program on the text, in the round's
// order; returns both, checked.
async function taking(turn, size, text, page) {
  const bare = turn % 2 === 0 ? runNative(text) : null;
  const ran = await page(text);
  const native = bare ?? runNative(text);
  checked(size, native, ran);
  return { page: ran.ms, native: native.ms };
}

// The tab's first run, each round in a new tab: from the form, and from a
// link that runs the program at once.
const firsts = { form: [], link: [] };
for (let round = 0; round < kRounds; round += 1) {
  const random = generator(900 + round);
  const fresh = await formTab();
  firsts.form.push(await taking(round, kSizes[0], textOf(kSizes[0], random), (text) => runPage(fresh, text)));
  await fresh.close();
  firsts.link.push(await taking(round + 1, kSizes[0], textOf(kSizes[0], random), runLink));
}

// The rounds' tab, its first run not measured.
const tab = await formTab();
await runPage(tab, textOf(kSizes[0], generator(999)));
const measured = kSizes.map(() => ({ page: [], native: [], longest: 0 }));
for (let round = 0; round < kRounds; round += 1) {
  const random = generator(1000 + round);
  for (const [index, size] of kSizes.entries()) {
    const text = textOf(size, random);
    let bare;
    let page;
    if (round % 2 === 0) {
      bare = runNative(text);
      page = await runPage(tab, text);
    } else {
      page = await runPage(tab, text);
      bare = runNative(text);
    }
    checked(size, bare, page);
    measured[index].native.push(bare.ms);
    measured[index].page.push(page.ms);
    measured[index].longest = Math.max(measured[index].longest, page.longest);
  }
}
await chromium.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (value, digits = 2) => value.toFixed(digits).padStart(8);
console.log(`wordtally at the terminal against the native program, median of ${kRounds} rounds`);
const firstOf = (runs) => {
  const page = median(runs.map((run) => run.page));
  const bare = median(runs.map((run) => run.native));
  return `${page.toFixed(0)} ms, native ${bare.toFixed(0)} ms, ${(page / bare).toFixed(2)}`;
};
console.log(`(the first run in a new tab, on ${kSizes[0] / 1000} KB, median of ${kRounds} tabs: from the form, ${firstOf(firsts.form)}; `
  + `from a link that runs it at once, ${firstOf(firsts.link)})`);
console.log('    text   page (ms)   native (ms)   page/native   page growth   native growth   longest task (ms)');
kSizes.forEach((size, index) => {
  const page = median(measured[index].page);
  const bare = median(measured[index].native);
  const grown = (side, value) => (index === 0 ? '       -' : fixed(value / median(measured[index - 1][side])));
  console.log(`${String(size / 1000).padStart(5)} KB    ${fixed(page, 0)}      ${fixed(bare, 0)}      ${fixed(page / bare)}      ${grown('page', page)}        ${grown('native', bare)}            ${fixed(measured[index].longest, 0)}`);
});
