// node web/tools/screenshots.mjs [FILE...]: the pictures of the page in the
// README, into docs/: the index, one per structure after a worked example,
// one in dark colours with the text views shown, the legends at an orange
// step, one of an operation of the history, the fault mode, two structures
// side by side, and a tree of a thousand nodes; only the FILEs named, when
// some are.

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, openPage } from '../tests/browser.mjs';

const docs = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs');
// [file, fragment, key pressed first (null: none), colour scheme, text views
// shown, the history's entry pressed first (from 1; none: the last
// operation's steps)]; the index is taken whole, however long.
const shots = [
  ['web-home.png', '', null, 'light', false],
  ['web-avl.png', '#avl:+10,+20,+30,+40,+50,+25', 'Home', 'light', false],
  ['web-bst.png', '#bst:+27,+59,+60,+68,+41,+2,+35,+79,+9,+50,+16,+59,+81,+18,+6,+68,+19,+36,+53,-27', 'Home', 'light', false],
  ['web-heap.png', '#heap:+31,+4,+58,+4,+17,+40,+9,+58', 'Home', 'light', false],
  ['web-avl-dark.png', '#avl:+1,+3,+2', 'Home', 'dark', true],
  ['web-biwords.png', '#biwords:+the,+cat,+saw,+the,+dog,+and,+dog', 'Home', 'light', false],
  ['web-legend.png', '#avl:+1,+2,+3', 'Home', 'light', false],
  ['web-history.png', '#avl:+1,+2,+3,+4,+5,+6,+7', 'Home', 'light', false, 3],
  ['web-fault.png', '#avl:+1,+3,+2;fault=2', 'Home', 'light', false],
  ['web-compare.png', '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7', null, 'light', false],
  ['web-large.png', `#avl:${Array.from({ length: 1000 }, (_, index) => `+${(index * 7919) % 100003}`).join(',')}`, null, 'light', false],
];
// What is done on a shot's tab before it is taken, after the key.
const before = {
  // The fault mode: the step where the planted fault acts, its line in the
  // code, and the fault shown beside the line as written.
  'web-fault.png': async (tab) => {
    await tab.$$eval('#frames button', (buttons) => buttons.find((button) => button.textContent.startsWith('right-left case')).click());
    await tab.click('#fault-show');
    await tab.click('#fault-show');
  },
};
const named = process.argv.slice(2);
const chromium = await launch();
for (const [name, fragment, key, scheme, texts, entry] of shots.filter(([file]) => named.length === 0 || named.includes(file))) {
  const tab = await openPage(chromium.browser, fragment, { width: 1280, height: 820 });
  await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  if (texts) {
    await tab.click('#text-view');
  }
  if (entry !== undefined) {
    await tab.click(`#history li:nth-child(${entry}) button`);
  }
  await tab.focus('body');
  if (key !== null) {
    await tab.keyboard.press(key);
    await tab.keyboard.press('ArrowRight');
  }
  await before[name]?.(tab);
  await new Promise((resolve) => setTimeout(resolve, 400));  // the glide ends
  await tab.screenshot({ path: path.join(docs, name), fullPage: fragment === '' });
  await tab.close();
}
await chromium.close();
