// The growth view and the costs in headless chromium: a run drawn on the
// page counts what the native modules report, and its two downloads hold
// its figures; a long run goes in slices with its progress shown, and Stop
// ends it; each operation's cost is written beside its steps; the view is
// reached from the header and left by the navigation.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { parseGrowth } from '../src/growth.js';
import { closeShared, goTo, openShared } from './browser.mjs';
import { expectedRuns, figuresAt, figuresOfCsv, figuresOfSvg } from './growth_figures.mjs';

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const shown = (id) => tab.$eval(`#${id}`, (element) => !element.hidden && element.getBoundingClientRect().height > 0);
// The text behind a download link. The page's own blob that the test reads
// is no request outside its folder.
async function download(id) {
  const [href, body] = await tab.$eval(`#${id}`, async (link) => [link.href, await (await fetch(link.href)).text()]);
  tab.seen.outside = tab.seen.outside.filter((url) => url !== href);
  return body;
}

test('a run on the page counts what the native modules report, and its downloads hold its figures', async () => {
  const fragment = '#growth:random;n=300;seed=7';
  await goTo(tab, fragment);
  await tab.waitForSelector('#growth[data-state="done"]');
  const svg = await download('growth-svg');
  const drawn = figuresOfSvg(svg);
  for (const native of expectedRuns.get(fragment)) {
    assert.deepEqual(figuresAt(drawn, native), native);
  }
  assert.deepEqual(figuresOfCsv(await download('growth-csv'), parseGrowth(fragment)), drawn);
  assert.equal(await tab.$eval('#growth-svg', (link) => link.download), 'growth-random-300-seed-7.svg');
  assert.equal(await tab.$eval('#growth-figure svg', (figure) => figure.querySelectorAll('polyline[data-figure]').length),
    drawn.size, 'the page shows the drawing downloaded');
});

test('a long run yields to the page, its progress shown, until Stop ends it', async () => {
  await goTo(tab, '#growth:ascending;n=10000');
  await tab.waitForFunction(() => {
    const bar = document.getElementById('growth-progress');
    return bar.value > 0 && bar.value < 1;
  });
  assert.match(await text('#growth-status'), /^Running the modules: \d+ of 60000 insertions\.$/);
  await tab.click('#growth-stop');
  await tab.waitForSelector('#growth[data-state="stopped"]');
  assert.equal(await text('#growth-status'), 'Stopped.');
  assert.equal(await shown('growth-svg'), false, 'a stopped run offers nothing to download');
});

test('a link that names no run is refused, with what it takes', async () => {
  await goTo(tab, '#growth:sideways;n=10');
  assert.equal(await tab.$eval('#growth', (section) => section.dataset.state), 'refused');
  assert.equal(await text('#growth-status'), '"sideways" is no input the growth view knows: ascending, descending, random.');
  assert.equal(await tab.$eval('#growth-figure', (figure) => figure.childElementCount), 0);
});

test('each operation\'s cost is written beside its steps', async () => {
  const cases = [
    ['#avl:+3,+1,+2', /\brotations 2\b/],
    ['#heap:+1,+2,+3,+4,+5,+6,+7', /\bswaps 2\b/],
    ['#numbers:+1,+2,+3', /\bnodes compared 2, links followed 2\b/],
  ];
  for (const [fragment, cost] of cases) {
    await goTo(tab, fragment);
    assert.match(await text('#cost'), cost, fragment);
  }
});

test('the header opens the view, and a structure\'s button leaves it', async () => {
  await goTo(tab, '');
  assert.ok(await shown('growth-link'));
  await tab.evaluate(() => { document.documentElement.dataset.ready = '0'; });
  await tab.click('#growth-link');
  await tab.waitForSelector('html[data-ready="1"]');
  assert.ok(await shown('growth'));
  assert.equal(await shown('home'), false);
  assert.equal(await text('#title'), 'How the cost grows');
  await tab.click('nav [data-kind="bst"]');
  assert.equal(await shown('growth'), false);
  assert.ok(await shown('view'));
  assert.equal(await text('#title'), 'The binary search tree');
});
