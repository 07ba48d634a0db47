// node web/tools/screenshots.mjs [FILE...]: the pictures of the page in the
// README, into docs/ (those named, or all): the index, one per structure
// after a worked example, one in dark colours with the text views shown, and
// a program's run on a phone's screen.

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, openPage } from '../tests/browser.mjs';

const docs = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs');
// [file, fragment, key pressed first (null: none), colour scheme, text views
// shown, and the screen's size when it is not 1280 by 820]; the index is
// taken whole, however long.
const phone = { width: 390, height: 844 };
const shots = [
  ['web-home.png', '', null, 'light', false],
  ['web-avl.png', '#avl:+10,+20,+30,+40,+50,+25', 'Home', 'light', false],
  ['web-bst.png', '#bst:+27,+59,+60,+68,+41,+2,+35,+79,+9,+50,+16,+59,+81,+18,+6,+68,+19,+36,+53,-27', 'Home', 'light', false],
  ['web-heap.png', '#heap:+31,+4,+58,+4,+17,+40,+9,+58', 'Home', 'light', false],
  ['web-avl-dark.png', '#avl:+1,+3,+2', 'Home', 'dark', true],
  ['web-biwords.png', '#biwords:+the,+cat,+saw,+the,+dog,+and,+dog', 'Home', 'light', false],
  ['web-phone.png', '#run:prunetree;time=1800000000;input=50%0A97%0A',
    null, 'light', false, phone],
];
const named = process.argv.slice(2);
const chromium = await launch();
for (const [name, fragment, key, scheme, texts, size = { width: 1280, height: 820 }] of shots) {
  if (named.length > 0 && !named.includes(name)) {
    continue;
  }
  const tab = await openPage(chromium.browser, fragment, size);
  await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  if (texts) {
    await tab.click('#text-view');
  }
  await tab.focus('body');
  if (key !== null) {
    await tab.keyboard.press(key);
    await tab.keyboard.press('ArrowRight');
  }
  // A run is taken as it waits for the keys, its caret shown.
  if (fragment.startsWith('#run:')) {
    await tab.waitForSelector('#terminal[data-state="waiting"]');
    await tab.focus('#terminal');
  }
  await new Promise((resolve) => setTimeout(resolve, 400));  // the glide ends
  await tab.screenshot({ path: path.join(docs, name), fullPage: fragment === '' });
  await tab.close();
}
await chromium.close();
