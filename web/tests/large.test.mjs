// Large structures on the page: what one operation changes in a large
// drawing, the largest structure the page takes, and the views that make a
// large one readable (zoom, fit, the numbers shown where they can be read).

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { closeShared, drawnShape, goTo, openShared, typeAndPress } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The large structures the native modules built, by name (web_large_shapes).
const largeShapes = new Map(fs.readFileSync(path.join(here, 'expected_large_shapes.jsonl'), 'utf8')
  .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line)).map((shape) => [shape.name, shape]));
// Their insertions: COUNT numbers (index * MULTIPLIER) % MODULUS.
const largeSequences = fs.readFileSync(path.join(here, 'large_sequences.txt'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => line.split(' '))
  .map(([name, kind, ...figures]) => {
    const [count, multiplier, modulus] = figures.map(Number);
    return { name, kind, values: Array.from({ length: count }, (_, index) => (index * multiplier) % modulus) };
  });

// The 64-bit FNV-1a hash of `text`'s bytes, as web_large_shapes writes it.
function fnv1a(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of new TextEncoder().encode(text)) {
    hash = ((hash ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash.toString(16).padStart(16, '0');
}
const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const fragment = () => tab.evaluate(() => window.location.hash);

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

describe('the largest structure the page takes', () => {
  for (const { name, kind, values } of largeSequences) {
    test(`${name}: the ${values.length.toLocaleString('en')}th node drawn whole, as the native module has it; one more refused`, async () => {
      await goTo(tab, `#${kind}:${values.slice(0, -1).map((value) => `+${value}`).join(',')}`);
      await typeAndPress(tab, 'insert', values[values.length - 1]);
      assert.equal(await text('#message'), '');
      const shape = JSON.stringify(await drawnShape(tab));
      const { length, hash } = largeShapes.get(name);
      assert.deepEqual({ length: shape.length, hash: fnv1a(shape) }, { length, hash });
      const link = await fragment();
      await typeAndPress(tab, 'insert', 7);
      assert.match(await text('#message'), /holds 20,000 nodes, the most the page takes: nothing was inserted/);
      assert.equal(await fragment(), link);
      assert.equal(fnv1a(JSON.stringify(await drawnShape(tab))), hash);
    });
  }

  test('a link or a fill beyond it is refused, and the structure shown stays', async () => {
    const kept = async (act, message) => {
      const before = { shape: await drawnShape(tab), history: await text('#history') };
      await act();
      assert.match(await text('#message'), message);
      assert.deepEqual({ shape: await drawnShape(tab), history: await text('#history') }, before);
    };
    await goTo(tab, '#avl:+5,+3');
    const over = Array.from({ length: 20001 }, (_, index) => `+${index}`).join(',');
    await kept(() => goTo(tab, `#avl:${over}`), /The link holds 20,001 insertions, and the page takes structures of up to 20,000 nodes: it was not opened/);
    await goTo(tab, '#words:+a');
    await tab.$eval('#text', (box) => { box.value = Array.from({ length: 20001 }, (_, index) => `w${index}`).join(' '); });
    await kept(() => typeAndPress(tab, 'fill'), /The fill would make 20,001 nodes, and the page takes structures of up to 20,000: the one-way word list is as it was/);
  });
});
