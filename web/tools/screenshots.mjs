// node web/tools/screenshots.mjs: the pictures of the page in the README,
// into docs/: the index, one per structure after a worked example, one in
// dark colours with the text views shown, and the growth view's run.

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, openPage } from '../tests/browser.mjs';

const docs = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs');
// [file, fragment, key pressed first (null: none), colour scheme, text views
// shown]; the index is taken whole, however long.
const shots = [
  ['web-home.png', '', null, 'light', false],
  ['web-avl.png', '#avl:+10,+20,+30,+40,+50,+25', 'Home', 'light', false],
  ['web-bst.png', '#bst:+27,+59,+60,+68,+41,+2,+35,+79,+9,+50,+16,+59,+81,+18,+6,+68,+19,+36,+53,-27', 'Home', 'light', false],
  ['web-heap.png', '#heap:+31,+4,+58,+4,+17,+40,+9,+58', 'Home', 'light', false],
  ['web-avl-dark.png', '#avl:+1,+3,+2', 'Home', 'dark', true],
  ['web-biwords.png', '#biwords:+the,+cat,+saw,+the,+dog,+and,+dog', 'Home', 'light', false],
  ['web-growth.png', '#growth:ascending;n=2000', null, 'light', false],
];
const chromium = await launch();
for (const [name, fragment, key, scheme, texts] of shots) {
  const tab = await openPage(chromium.browser, fragment, { width: 1280, height: 820 });
  await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  if (texts) {
    await tab.click('#text-view');
  }
  await tab.focus('body');
  if (key !== null) {
    await tab.keyboard.press(key);
    await tab.keyboard.press('ArrowRight');
  }
  if (fragment.startsWith('#growth')) {
    await tab.waitForSelector('#growth[data-state="done"]');
  }
  await new Promise((resolve) => setTimeout(resolve, 400));  // the glide ends
  await tab.screenshot({ path: path.join(docs, name), fullPage: fragment === '' || fragment.startsWith('#growth') });
  await tab.close();
}
await chromium.close();
