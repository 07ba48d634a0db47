// node web/tools/screenshots.mjs [FILE...]: the pictures of the page in the
// README, into docs/ (those named, or all): the index, one per structure
// after a worked example, one in dark colours with the text views shown, the
// legends at an orange step, an operation of the history, the fault mode,
// the prediction mode, a tree of a thousand nodes, two trees side by side, a
// program's run on a phone's screen and the growth view's run.

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, openPage } from '../tests/browser.mjs';

const docs = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs');
const phone = { width: 390, height: 844 };
const thousand = Array.from({ length: 1000 }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
// Each picture: its file and fragment, and what differs from a light page of
// 1280 by 820 taken as it opens: `key` pressed first (then the right arrow:
// a worked example's first step), the colour `scheme`, the text views shown
// (`texts`), the history's `entry` pressed first (from 1), the screen's
// `size`, what is done `before` it is taken, and the page taken whole
// (`full`). The index is taken whole, however long.
const shots = [
  { file: 'web-home.png', fragment: '', full: true },
  { file: 'web-avl.png', fragment: '#avl:+10,+20,+30,+40,+50,+25', key: 'Home' },
  { file: 'web-bst.png', fragment: '#bst:+27,+59,+60,+68,+41,+2,+35,+79,+9,+50,+16,+59,+81,+18,+6,+68,+19,+36,+53,-27', key: 'Home' },
  { file: 'web-heap.png', fragment: '#heap:+31,+4,+58,+4,+17,+40,+9,+58', key: 'Home' },
  { file: 'web-avl-dark.png', fragment: '#avl:+1,+3,+2', key: 'Home', scheme: 'dark', texts: true },
  { file: 'web-biwords.png', fragment: '#biwords:+the,+cat,+saw,+the,+dog,+and,+dog', key: 'Home' },
  { file: 'web-legend.png', fragment: '#avl:+1,+2,+3', key: 'Home' },
  { file: 'web-history.png', fragment: '#avl:+1,+2,+3,+4,+5,+6,+7', key: 'Home', entry: 3 },
  {
    file: 'web-fault.png',
    fragment: '#avl:+1,+3,+2;fault=2',
    key: 'Home',
    // The step where the planted fault acts, its line in the code, and the
    // fault shown beside the line as written.
    before: async (tab) => {
      await tab.$$eval('#frames button', (buttons) => buttons.find((button) => button.textContent.startsWith('right-left case')).click());
      await tab.click('#fault-show');
      await tab.click('#fault-show');
    },
  },
  {
    file: 'web-predict.png',
    fragment: '#avl:+3,+1,+2;predict=0/0.3/3',
    // The walk down of 2 answered, its second way wrong, and judged.
    before: async (tab) => {
      await tab.click('[data-role="predict-choices"] button[data-answer="left"]');
      await tab.click('#predict-next');
      await tab.click('[data-role="predict-choices"] button[data-answer="left"]');
    },
  },
  { file: 'web-large.png', fragment: `#avl:${thousand}` },
  { file: 'web-compare.png', fragment: '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7' },
  {
    file: 'web-phone.png',
    fragment: '#run:prunetree;time=1800000000;input=50%0A97%0A',
    size: phone,
    // A run is taken as it waits for the keys, its caret shown.
    before: async (tab) => {
      await tab.waitForSelector('#terminal[data-state="waiting"]');
      await tab.focus('#terminal');
    },
  },
  {
    file: 'web-growth.png',
    fragment: '#growth:ascending;n=2000',
    full: true,
    before: (tab) => tab.waitForSelector('#growth[data-state="done"]'),
  },
];
const named = process.argv.slice(2);
const chromium = await launch();
for (const shot of shots.filter(({ file }) => named.length === 0 || named.includes(file))) {
  const tab = await openPage(chromium.browser, shot.fragment, shot.size ?? { width: 1280, height: 820 });
  await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: shot.scheme ?? 'light' }]);
  if (shot.texts) {
    await tab.click('#text-view');
  }
  if (shot.entry !== undefined) {
    await tab.click(`#history li:nth-child(${shot.entry}) button`);
  }
  await tab.focus('body');
  if (shot.key !== undefined) {
    await tab.keyboard.press(shot.key);
    await tab.keyboard.press('ArrowRight');
  }
  await shot.before?.(tab);
  await new Promise((resolve) => setTimeout(resolve, 400));  // the glide ends
  await tab.screenshot({ path: path.join(docs, shot.file), fullPage: shot.full ?? false });
  await tab.close();
}
await chromium.close();
