// node web/tests/measure.mjs: how long the page takes, in the browser, to
// compute and draw one operation's frames on a structure of 1,000 nodes:
// from the press of the button (the modules' work, every frame's snapshot
// and verdict, the state's and the first frame's drawing) to the frame that
// shows the change. A requestAnimationFrame callback runs before that frame's
// style, layout and paint, so the time is read in a task posted from it,
// which runs once the frame is done. Each insertion takes a number not met before, so no two
// runs repeat the same path. Prints the median and the spread.

import { goTo, launch, openPage } from './browser.mjs';

const kinds = { avl: 'insert', bst: 'insert' };
const chromium = await launch();
const tab = await openPage(chromium.browser);
for (const kind of Object.keys(kinds)) {
  // A random-looking order, so that the binary search tree is not a chain.
  const steps = Array.from({ length: 1000 }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
  await goTo(tab, `#${kind}:${steps}`);
  const times = await tab.evaluate(async (rounds) => {
    // Resolves once the next frame has been produced, the drawing's work in it.
    const drawn = () => new Promise((resolve) => {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(0);
      });
    });
    const measured = [];
    for (let round = 0; round < rounds; round += 1) {
      await drawn();
      document.getElementById('value').value = String(200000 + round * 37);
      const start = performance.now();
      document.getElementById('insert').click();
      const computed = performance.now();
      await drawn();
      measured.push({ computed: computed - start, drawn: performance.now() - start });
    }
    return measured;
  }, 30);
  const sorted = (key) => times.map((time) => time[key]).sort((a, b) => a - b);
  for (const key of ['computed', 'drawn']) {
    const list = sorted(key);
    console.log(`${kind} at 1,000 nodes, ${key}: median ${list[15].toFixed(1)} ms, range ${list[0].toFixed(1)} to ${list[29].toFixed(1)} ms`);
  }
}
await chromium.close();
