// node web/tests/screenshots.mjs: the pictures of the page in the README,
// one per structure after a worked example, into docs/.

import path from 'node:path';

import { launch, openPage } from './browser.mjs';

const docs = path.resolve(import.meta.dirname, '../../docs');
const shots = [
  ['web-avl.png', '#avl:+10,+20,+30,+40,+50,+25', 'Home'],
  ['web-bst.png', '#bst:+27,+59,+60,+68,+41,+2,+35,+79,+9,+50,+16,+59,+81,+18,+6,+68,+19,+36,+53,-27', 'Home'],
  ['web-heap.png', '#heap:+31,+4,+58,+4,+17,+40,+9,+58', 'Home'],
  ['web-biwords.png', '#biwords:+the,+cat,+saw,+the,+dog,+and,+dog', 'Home'],
];
const chromium = await launch();
for (const [name, fragment, key] of shots) {
  const tab = await openPage(chromium.browser, fragment, { width: 1280, height: 820 });
  await tab.focus('body');
  if (key !== null) {
    await tab.keyboard.press(key);
    await tab.keyboard.press('ArrowRight');
  }
  await new Promise((resolve) => setTimeout(resolve, 400));  // the glide ends
  await tab.screenshot({ path: path.join(docs, name) });
  await tab.close();
}
await chromium.close();
