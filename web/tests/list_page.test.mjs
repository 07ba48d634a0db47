// The lists' page in headless chromium, read as a person sees it: the boxes
// and links of the state read back from their attributes, after every step of
// each list sequence, equal to what the native modules build
// (expected_shapes.jsonl); the steps of an operation; a link replaying; bad
// input, a failed allocation and a text that cannot be read changing nothing.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { assertLinkReplays, closeShared, drawnShape, goTo, openShared, typeAndPress } from './browser.mjs';
import { expected } from './shapes.mjs';

const sequences = expected.filter((sequence) => /^#(numbers|words|biwords):/.test(sequence.fragment));

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

const kindOf = (fragment) => fragment.slice(1).split(':')[0];
const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const fragment = () => tab.evaluate(() => window.location.hash);

// What breaks the rules of a list's attributes, in words: values only on the
// state's boxes, each with an id (a word with its count); every link of the
// state naming a kind and two ends that are there; exactly one front, and
// one rear on the two-way list alone.
const attributeProblems = () => tab.evaluate(() => {
  const problems = [];
  const state = document.querySelector('[data-role="state"]');
  for (const node of document.querySelectorAll('[data-number], [data-word], [data-count]')) {
    if (node.tagName !== 'rect' || node.id === '' || !state.contains(node)
      || (node.hasAttribute('data-word') !== node.hasAttribute('data-count'))) {
      problems.push(`value on ${node.outerHTML}`);
    }
  }
  for (const link of state.querySelectorAll('[data-link]')) {
    if (!['next', 'back', 'front', 'rear'].includes(link.dataset.link)
      || !state.querySelector(`[id="${link.dataset.from}"]`) || !state.querySelector(`[id="${link.dataset.to}"]`)) {
      problems.push(`link ${link.outerHTML}`);
    }
  }
  const count = (name) => state.querySelectorAll(`[data-link="${name}"]`).length;
  const twoWay = document.body.dataset.structure === 'biwords';
  if (count('front') !== 1 || count('rear') !== (twoWay ? 1 : 0)) {
    problems.push(`front ${count('front')}, rear ${count('rear')}`);
  }
  return problems;
});

const press = (button, value) => typeAndPress(tab, button, value);

// One step of the notation through the box and the buttons; a word whose
// bytes are no UTF-8 cannot be typed, and comes with the link instead.
async function doStep(kind, step) {
  let typed = step.slice(1);
  try {
    typed = kind === 'numbers' ? typed : decodeURIComponent(typed);
  } catch {
    const now = await fragment();
    await goTo(tab, now.endsWith(':') ? `${now}${step}` : `${now},${step}`);
    return;
  }
  await press(step[0] === '+' ? 'insert' : 'delete', typed);
}

describe('the page draws the list the native modules build, after every step', () => {
  for (const sequence of sequences) {
    test(sequence.name, async () => {
      const [kind, steps] = sequence.fragment.slice(1).split(':');
      await goTo(tab, `#${kind}:`);
      const shapes = [];
      for (const step of steps.split(',')) {
        await doStep(kind, step);
        shapes.push(await drawnShape(tab));
        assert.deepEqual(await attributeProblems(), [], step);
        assert.match(await text('#verdict'), /^checker: .* hold$/);
      }
      assert.deepEqual(shapes, sequence.shapes);
    });
  }
});

describe('a link replays a list exactly', () => {
  for (const sequence of sequences.filter((_, index) => index % 2 === 0)) {
    test(sequence.name, async () => {
      const kind = kindOf(sequence.fragment);
      await goTo(tab, `#${kind}:`);
      for (const step of sequence.fragment.split(':')[1].split(',')) {
        await doStep(kind, step);
      }
      await assertLinkReplays(chromium.browser, tab);
    });
  }

  test('the fragment holds the words typed, percent-encoded where a link needs it', async () => {
    await goTo(tab, '#words:');
    for (const word of ['the', 'a,b', '', '\u00e9t\u00e9', '100%']) {
      await press('insert', word);
    }
    await press('delete', 'the');
    assert.equal(await fragment(), '#words:+the,+a%2Cb,+,+%C3%A9t%C3%A9,+100%25,-the');
  });

  test('a word holding ";" reads back from its link as itself, not as the link\'s own fields', async () => {
    for (const word of ['x;fault=1', 'y;predict', 'z;predict=1/1']) {
      await goTo(tab, '#words:');
      await press('insert', word);
      const link = await fragment();
      await goTo(tab, '#words:+other');
      await goTo(tab, link);
      assert.equal(await text('#message'), '', word);
      assert.deepEqual(await drawnShape(tab), [[word.replace(';', '%3B'), 1]], word);
      assert.equal(await fragment(), link, word);
    }
    // An older link's bare ";" that starts no field of the link is read as it was.
    await goTo(tab, '#words:+a;b');
    assert.deepEqual(await drawnShape(tab), [['a%3Bb', 1]]);
  });
});

describe('the steps of a list operation', () => {
  test('an insertion walks from the front, the predecessor and the locus marked', async () => {
    await goTo(tab, '#biwords:+b,+d');
    await press('insert', 'c');
    const frames = await tab.$$eval('#frames li', (items) => items.map((item) => item.textContent));
    assert.deepEqual(frames, ['"b" is less than "c": the search moves on to "d"',
      'the search stops at "d", not less than "c": "c" is not in the list', '"c" linked in after "b"', '"c" inserted']);
    await tab.focus('body');
    await tab.keyboard.press('Home');
    assert.match(await text('#status'), /^Step 1 of 4: "b" is less than "c"/);
    assert.match(await text('#frame-verdict'), /back links and rear hold/);
    const marks = () => tab.$$eval('[data-role="frame"] [data-mark]', (nodes) => nodes.map((node) => `${node.dataset.mark} ${node.nextElementSibling?.textContent}`));
    assert.deepEqual(await marks(), ['predecessor b', 'locus d']);
    await tab.keyboard.press('ArrowRight');
    await tab.keyboard.press('ArrowRight');
    assert.deepEqual(await marks(), ['predecessor b', 'locus c']);
  });

  test('a number already there, and a word not there, show their search', async () => {
    await goTo(tab, '#numbers:+4');
    await press('insert', 4);
    assert.match(await text('#message'), /already/);
    assert.match(await text('#status'), /^Step 1 of 2: the search stops at 4: it is there/);
    await goTo(tab, '#words:+a');
    await press('delete', 'b');
    assert.match(await text('#message'), /"b" is not in the list/);
    assert.match(await text('#status'), /^Step 1 of 3: "a" is less than "b"/);
  });

  test('an insertion reads no layout before its frame, and the code\'s marked lines are then in sight', async () => {
    await goTo(tab, `#numbers:${Array.from({ length: 60 }, (_, index) => `+${2 * index}`).join(',')}`);
    const reads = await tab.evaluate(() => {
      // Every read of a place or a size lays the page out first.
      let count = 0;
      const kept = [];
      for (const [prototype, names] of [
        [HTMLElement.prototype, ['offsetTop', 'offsetLeft', 'offsetWidth', 'offsetHeight']],
        [Element.prototype, ['clientWidth', 'clientHeight', 'scrollWidth', 'scrollHeight', 'scrollTop', 'scrollLeft']],
      ]) {
        for (const name of names) {
          const own = Object.getOwnPropertyDescriptor(prototype, name);
          kept.push([prototype, name, own]);
          Object.defineProperty(prototype, name, { ...own, get() { count += 1; return own.get.call(this); } });
        }
      }
      const bounds = Element.prototype.getBoundingClientRect;
      Element.prototype.getBoundingClientRect = function counted() {
        count += 1;
        return bounds.call(this);
      };
      document.getElementById('value').value = '75';
      document.getElementById('insert').click();
      Element.prototype.getBoundingClientRect = bounds;
      for (const [prototype, name, own] of kept) {
        Object.defineProperty(prototype, name, own);
      }
      return count;
    });
    assert.equal(reads, 0);
    const inSight = await tab.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const list = document.querySelector('#code [data-role="code-lines"]').getBoundingClientRect();
        const first = document.querySelector('#code [data-mark], #code [data-report]').getBoundingClientRect();
        resolve(first.top >= list.top && first.bottom <= list.bottom);
      }));
    }));
    assert.ok(inSight);
  });

  test('undo and redo go over a list\'s history', async () => {
    await goTo(tab, '#words:');
    for (const word of ['b', 'a', 'b']) {
      await press('insert', word);
    }
    await press('undo');
    assert.deepEqual(await drawnShape(tab), [['a', 1], ['b', 1]]);
    await press('undo');
    await press('undo');
    assert.deepEqual(await drawnShape(tab), []);
    assert.equal(await fragment(), '#words:');
    await press('redo');
    assert.deepEqual(await drawnShape(tab), [['b', 1]]);
  });
});

describe('a list of more boxes than the page labels', () => {
  // The words written over the state's box, and whether the drawing's own show.
  const overlaid = () => tab.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const label = document.querySelector('#state text[data-label]');
      resolve({
        words: [...document.querySelectorAll('.drawing-frame:has(#state) .numbers-over text')].map((text) => text.textContent),
        hidden: getComputedStyle(label).display === 'none',
      });
    }));
  }));

  test('hides its words and writes those in sight over it, as it scrolls, until it is short again', async () => {
    const words = Array.from({ length: 201 }, (_, index) => `w${String(index).padStart(3, '0')}`);
    await goTo(tab, `#words:${words.map((word) => `+${word}`).join(',')}`);
    await tab.$eval('#state', (box) => { box.scrollLeft = 0; });
    const front = await overlaid();
    assert.ok(front.hidden);
    assert.ok(front.words.includes('w000') && !front.words.includes('w200'), front.words.join(' '));
    await tab.$eval('#state', (box) => { box.scrollLeft = box.scrollWidth; });
    const rear = await overlaid();
    assert.ok(rear.words.includes('w200') && !rear.words.includes('w000'), rear.words.join(' '));
    await press('undo');
    assert.deepEqual(await overlaid(), { words: [], hidden: false });
  });
});

describe('a list filled from a pasted text', () => {
  const paste = (typed) => tab.$eval('#text', (area, value) => { area.value = value; }, typed);

  test('holds the text\'s words as the word program counts them, and its link names each', async () => {
    await goTo(tab, '#biwords:+old');
    await paste('the cat saw the dog\nand the dog\tsaw the cat\n');
    await press('fill');
    assert.match(await text('#message'), /Filled with the 11 words/);
    const pairs = [['and', 1], ['cat', 2], ['dog', 2], ['saw', 2], ['the', 4]];
    assert.deepEqual(await drawnShape(tab), { next: pairs, back: [...pairs].reverse() });
    assert.equal(await fragment(), '#biwords:+the,+cat,+saw,+the,+dog,+and,+the,+dog,+saw,+the,+cat');
  });

  test('the text box and its fill are only on the word lists', async () => {
    await goTo(tab, '#numbers:');
    assert.equal(await tab.$eval('#fill', (button) => button.hidden), true);
    assert.equal(await tab.$eval('#text', (area) => area.offsetParent === null), true);
    await goTo(tab, '#words:');
    assert.equal(await tab.$eval('#text', (area) => area.offsetParent === null), false);
    assert.equal(await text('#value-label'), 'Word');
  });
});

describe('bad input and a failed allocation change nothing in a list', () => {
  const unchanged = async (kind, act, message) => {
    const before = { shape: await drawnShape(tab), link: await fragment(), history: await text('#history') };
    await act();
    assert.match(await text('#message'), message);
    assert.deepEqual({ shape: await drawnShape(tab), link: await fragment(), history: await text('#history') }, before);
    assert.match(await text('#verdict'), /hold$/);
  };

  test('a number out of range or not a number, a word with a blank, a link that breaks', async () => {
    await goTo(tab, '#numbers:+5,+3');
    for (const [typed, message] of [['2147483648', /out of range/], ['-2147483649', /out of range/], ['x', /not a number/], ['', /Type a number/]]) {
      await unchanged('numbers', () => press('insert', typed), message);
    }
    await unchanged('numbers', () => press('delete', 6), /not in the list/);
    await goTo(tab, '#words:+a');
    for (const typed of ['a b', ' a', 'a\t']) {
      await unchanged('words', () => press('insert', typed), /no blank/);
    }
    await goTo(tab, '#words:+a%2');
    assert.match(await text('#message'), /"%2" is not a byte/);
  });

  test('an allocation that fails: the word\'s entry, its node, a number\'s node, the text\'s reader', async () => {
    for (const [kind, nth] of [['words', 1], ['words', 2], ['biwords', 1], ['biwords', 2], ['numbers', 1]]) {
      await goTo(tab, `#${kind}:+5,+3,+8`);
      await tab.evaluate((at) => globalThis.failAllocation(at), nth);
      await unchanged(kind, () => press('insert', 4), /Not enough memory/);
      await tab.evaluate(() => globalThis.failAllocation(0));
      await press('insert', 4);
      assert.equal(await fragment(), `#${kind}:+5,+3,+8,+4`);
    }
    await goTo(tab, '#words:+a');
    await tab.$eval('#text', (area) => { area.value = 'b c'; });
    await tab.evaluate(() => globalThis.failAllocation(1));
    await unchanged('words', () => press('fill'), /Not enough memory to read the text/);
    // Memory running out part way through the fill itself (the list made
    // anew, then each word's entry, its copy and its node): the fill is
    // refused whole, never kept in part.
    await tab.$eval('#text', (area) => { area.value = 'the cat saw the dog'; });
    for (const nth of [2, 3, 5, 8, 11]) {
      await tab.evaluate((at) => globalThis.failAllocation(at), nth);
      await unchanged('words', () => press('fill'), /Memory ran out part way through the fill, so none of it was made: the one-way word list is as it was\./);
    }
    await tab.evaluate(() => globalThis.failAllocation(0));
    await press('fill');
    assert.equal(await fragment(), '#words:+the,+cat,+saw,+the,+dog');
  });
});
