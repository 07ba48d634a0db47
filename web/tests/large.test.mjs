// Large structures on the page: what one operation changes in a large
// drawing, the largest structure the page takes, and the views that make a
// large one readable (zoom, fit, the numbers shown where they can be read).

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { closeShared, goTo, openShared, typeAndPress } from './browser.mjs';

let chromium;
let tab;
before(async () => {
  ({ chromium, tab } = await openShared());
});
after(() => closeShared({ chromium, tab }));

const spread = (count) => Array.from({ length: count }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
const ascending = (count) => Array.from({ length: count }, (_, index) => `+${2 * index}`).join(',');

describe('one operation changes a large drawing where it changed, not everywhere after', () => {
  // What the state's elements undergo while `value` is inserted, as a
  // MutationObserver sees it: the elements put in, taken out, and changed
  // (an attribute or a text) among those there before.
  const insertionSeen = (value) => tab.evaluate((typed) => {
    const state = document.querySelector('[data-role="state"]');
    const records = [];
    const observer = new MutationObserver((found) => records.push(...found));
    observer.observe(state, { childList: true, subtree: true, attributes: true, characterData: true });
    document.getElementById('value').value = typed;
    document.getElementById('insert').click();
    records.push(...observer.takeRecords());
    observer.disconnect();
    const added = new Set(records.flatMap((record) => [...record.addedNodes]));
    const changed = new Set(records.filter((record) => record.type !== 'childList')
      .map((record) => (record.type === 'characterData' ? record.target.parentNode : record.target)));
    return {
      added: added.size,
      removed: records.reduce((count, record) => count + record.removedNodes.length, 0),
      changed: [...changed].filter((element) => !added.has(element)).map((element) => element.tagName).sort(),
    };
  }, String(value));

  // The greatest number goes in at the end, where no node moves over (and,
  // of no more digits, widens no list's boxes): the elements put in are the
  // new node's and its link's, those changed the drawing's size and, in a
  // list, the link and the NULL that the new node now stands before.
  const cases = [
    ['bst', spread, 200000, { added: 2, removed: 0, changed: ['svg'] }],
    ['numbers', ascending, 999, { added: 4, removed: 0, changed: ['line', 'svg', 'text'] }],
  ];
  for (const [kind, steps, greatest, seen] of cases) {
    test(`${kind}: the greatest inserted at 250 and at 500 nodes`, async () => {
      for (const count of [250, 500]) {
        await goTo(tab, `#${kind}:${steps(count)}`);
        assert.deepEqual(await insertionSeen(greatest), seen, `${count} nodes`);
      }
    });
  }

  test('a link keeps its element while its child moves, however many links come after', async () => {
    await goTo(tab, `#bst:${spread(300)}`);
    // Each link, told by the node at its end.
    const links = () => tab.evaluate(() => {
      const state = document.querySelector('[data-role="state"]');
      const keyAt = new Map([...state.querySelectorAll('circle')].map((circle) => [`${circle.getAttribute('cx')} ${circle.getAttribute('cy')}`, circle.dataset.key]));
      return [...state.querySelectorAll('line')].map((line) => {
        const key = keyAt.get(`${line.getAttribute('x2')} ${line.getAttribute('y2')}`);
        line.drawnFor ??= key;
        return line.drawnFor === key;
      });
    });
    await links();
    await typeAndPress(tab, 'insert', 1);
    const kept = await links();
    assert.equal(kept.length, 300);
    assert.deepEqual(kept.filter((same) => !same), [], 'links that now lead to another node');
  });
});
