// node web/tools/measure.mjs: how long the page takes, in the browser, to
// compute and draw one operation's frames on a tree of 1,000 nodes: from the
// press of the button (the modules' work, every frame's snapshot and verdict,
// the drawing of the state and of the step shown) to the frame that shows the
// change. A requestAnimationFrame callback runs before that frame's style,
// layout and paint, so the time is read in a task posted from it, which runs
// once the frame is done.
//
// Each insertion takes a number not met before, spread over the range of the
// tree's numbers, so no two runs repeat the same path and each moves the part
// of the drawing right of the new node, as a person's insertion would; each
// deletion takes out a number of the tree, as spread. The box is scrolled to
// the middle of the drawing, so the nodes in sight glide when they move. Each
// operation starts once the nodes of the one before have glided to their
// places, as a person's next click would; "gliding" is the longest time
// between two frames while they glide (0 when none moved in sight). Then
// the time to show an insertion's first step and the one after it. Prints
// the median and the spread of each.

import { goTo, launch, openPage } from '../tests/browser.mjs';

const kRounds = 31;
const kSettle = 500;  // ms from one operation to the next, more than a glide
const kSpan = 100003;  // the tree's numbers are below this
const held = Array.from({ length: 1000 }, (_, index) => (index * 7919) % kSpan);
const taken = new Set(held);
const fresh = [];
for (let at = 1; fresh.length < kRounds; at += 1) {
  const value = (at * 35317 + 4649) % kSpan;
  if (!taken.has(value)) {
    taken.add(value);
    fresh.push(value);
  }
}
const runs = [
  { kind: 'avl', button: 'insert', values: fresh },
  { kind: 'bst', button: 'insert', values: fresh },
  { kind: 'bst', button: 'delete', values: held.filter((_, index) => index % 31 === 7).slice(0, kRounds) },
];

// Prints the median and the range of `times`, in ms, after `what`.
function printSpread(what, times) {
  const list = [...times].sort((a, b) => a - b);
  console.log(`${what}: median ${list[Math.floor(list.length / 2)].toFixed(1)} ms, `
    + `range ${list[0].toFixed(1)} to ${list[list.length - 1].toFixed(1)} ms`);
}

const chromium = await launch();
const tab = await openPage(chromium.browser);
// window.drawn() resolves once the next frame has been produced, the
// drawing's work in it. The page keeps it from one fragment to the next.
await tab.evaluate(() => {
  window.drawn = () => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    });
  });
});
for (const { kind, button, values } of runs) {
  await goTo(tab, `#${kind}:${held.map((value) => `+${value}`).join(',')}`);
  const times = await tab.evaluate(async (pressed, typed, kSettle) => {
    const { drawn } = window;
    const box = document.getElementById('state');
    box.scrollLeft = (box.scrollWidth - box.clientWidth) / 2;
    // Resolves once the nodes have glided to their places, with the longest
    // time between two frames meanwhile.
    const glided = async () => {
      let longest = 0;
      let last = performance.now();
      while (document.getAnimations().length > 0) {
        const now = await new Promise(requestAnimationFrame);
        longest = Math.max(longest, now - last);
        last = now;
      }
      return longest;
    };
    const measured = [];
    for (const value of typed) {
      await drawn();
      document.getElementById('value').value = String(value);
      const start = performance.now();
      document.getElementById(pressed).click();
      const computed = performance.now();
      await drawn();
      const done = performance.now();
      measured.push({ computed: computed - start, drawn: done - start, gliding: await glided() });
      // Each operation starts as long after the one before as the slowest
      // glide takes, whether anything glided or not, as a person's next click
      // would come: a page that has been idle answers more slowly.
      await new Promise((resolve) => { setTimeout(resolve, start + kSettle - performance.now()); });
    }
    return measured;
  }, button, values, kSettle);
  for (const key of ['computed', 'drawn', 'gliding']) {
    printSpread(`${kind} ${button} at 1,000 nodes, ${key}`, times.map((time) => time[key]));
  }
}
// Stepping through a large tree's steps: each insertion's first step, drawn
// into the empty box, then the next one, changed in place.
await goTo(tab, `#avl:${held.map((value) => `+${value}`).join(',')}`);
const steps = await tab.evaluate(async (typed, kSettle) => {
  const { drawn } = window;
  const settle = () => new Promise((resolve) => { setTimeout(resolve, kSettle); });
  const press = async (key) => {
    const start = performance.now();
    document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    await drawn();
    const time = performance.now() - start;
    await settle();
    return time;
  };
  const measured = [];
  for (const value of typed) {
    document.getElementById('value').value = String(value);
    document.getElementById('insert').click();
    await drawn();
    await settle();
    measured.push({ first: await press('Home'), next: await press('ArrowRight') });
  }
  return measured;
}, fresh.slice(0, 15), kSettle);
for (const key of ['first', 'next']) {
  printSpread(`avl step at 1,000 nodes, ${key}`, steps.map((time) => time[key]));
}
await chromium.close();
