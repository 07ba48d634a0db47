// The page in headless chromium, read as a person sees it: the drawn nodes
// and links of the state, the status line, the message beside the box, the
// link in the address bar. After every step the drawn shape must be the one
// the native modules build (expected_shapes.jsonl).

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { assertLinkReplays, closeShared, drawnShape, goTo, openPage, openShared, stateMarkup, typeAndPress } from './browser.mjs';
import { structureOf } from '../src/structures.js';
import { expected as everySequence } from './shapes.mjs';

// The lists' sequences are played in list_page.test.mjs.
const expected = everySequence.filter((sequence) => /^#(avl|bst|heap):/.test(sequence.fragment));

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

// What breaks the rules of the page's attributes, in words: one state
// element; data-number only on nodes, each with an id; links naming both
// ends and a side; the heap's slots numbered, and a value only where in use.
const attributeProblems = () => tab.evaluate(() => {
  const problems = [];
  if (document.querySelectorAll('[data-role="state"]').length !== 1) {
    problems.push('not exactly one state element');
  }
  for (const node of document.querySelectorAll('[data-number]')) {
    if (node.tagName !== 'circle' || node.id === '' || !node.closest('[data-role="state"]')) {
      problems.push(`data-number on ${node.outerHTML}`);
    }
  }
  for (const link of document.querySelectorAll('[data-parent]')) {
    if (!document.getElementById(link.dataset.parent) || !document.getElementById(link.dataset.child)
      || !['left', 'right'].includes(link.dataset.side)) {
      problems.push(`link ${link.outerHTML}`);
    }
  }
  const used = document.querySelectorAll('[data-role="state"] circle').length;
  for (const slot of document.querySelectorAll('[data-slot]')) {
    if ((Number(slot.dataset.slot) < used) !== slot.hasAttribute('data-value')) {
      problems.push(`slot ${slot.outerHTML}`);
    }
  }
  return problems;
});
// What a drawing changed in place can get wrong, in words: an id given
// twice, a link or a label left where its node was, and an element that drew
// one node (marked by markDrawn) now drawing another, as when two equal
// numbers are told apart by their number.
const markDrawn = () => tab.evaluate(() => {
  for (const element of document.querySelectorAll('[data-role="state"] [data-key], [data-role="state"] [data-label]')) {
    element.drawnFor = element.dataset.key ?? element.dataset.label;
  }
});
const inPlaceProblems = () => tab.evaluate(() => {
  const problems = [];
  const ids = new Set();
  for (const element of document.querySelectorAll('[id]')) {
    if (ids.has(element.id)) {
      problems.push(`id ${element.id} twice`);
    }
    ids.add(element.id);
  }
  const state = document.querySelector('[data-role="state"]');
  const centre = (circle) => `${circle?.getAttribute('cx')} ${circle?.getAttribute('cy')}`;
  for (const link of state.querySelectorAll('line')) {
    const ends = `${link.getAttribute('x1')} ${link.getAttribute('y1')} to ${link.getAttribute('x2')} ${link.getAttribute('y2')}`;
    const nodes = `${centre(document.getElementById(link.dataset.parent))} to ${centre(document.getElementById(link.dataset.child))}`;
    if (ends !== nodes) {
      problems.push(`link ${link.dataset.parent}-${link.dataset.child} drawn at ${ends}, its nodes at ${nodes}`);
    }
  }
  const circles = new Map([...state.querySelectorAll('circle')].map((circle) => [circle.dataset.key, circle]));
  for (const label of state.querySelectorAll('text[data-label]')) {
    if (label.getAttribute('x') !== circles.get(label.dataset.label)?.getAttribute('cx')) {
      problems.push(`label ${label.textContent} away from its node`);
    }
  }
  for (const element of state.querySelectorAll('[data-key], [data-label]')) {
    const key = element.dataset.key ?? element.dataset.label;
    if (element.drawnFor !== undefined && element.drawnFor !== key) {
      problems.push(`the ${element.tagName} of node ${element.drawnFor} now draws node ${key}`);
    }
  }
  return problems;
});
const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const fragment = () => tab.evaluate(() => window.location.hash);

const press = (button, value) => typeAndPress(tab, button, value);

// One step of the notation, done through the buttons.
async function doStep(step) {
  if (step === '-') {
    await press('take');
  } else {
    await press(step[0] === '+' ? 'insert' : 'delete', step.slice(1));
  }
}

describe('the page draws what the native modules build, after every step', () => {
  for (const sequence of expected) {
    test(sequence.name, async () => {
      const [kind, steps] = sequence.fragment.slice(1).split(':');
      await goTo(tab, `#${kind}:`);
      const shapes = [];
      for (const step of steps.split(',')) {
        await markDrawn();
        await doStep(step);
        shapes.push(await drawnShape(tab));
        assert.deepEqual(await attributeProblems(), []);
        assert.deepEqual(await inPlaceProblems(), [], step);
      }
      assert.deepEqual(shapes, sequence.shapes);
      assert.doesNotMatch(await text('#verdict'), /FAILURE/);
    });
  }
});

describe('a link replays exactly', () => {
  for (const sequence of expected.filter((_, index) => index % 3 === 0)) {
    test(sequence.name, async () => {
      const [kind, steps] = sequence.fragment.slice(1).split(':');
      await goTo(tab, `#${kind}:`);
      for (const step of steps.split(',')) {
        await doStep(step);
      }
      // Steps the module refused are not part of the state's link.
      await assertLinkReplays(chromium.browser, tab);
    });
  }

  test('the fragment names the structure and its steps', async () => {
    await goTo(tab, '#heap:');
    await press('insert', -5);
    await press('insert', 3);
    await press('take');
    assert.equal(await fragment(), '#heap:+-5,+3,-');
  });
});

describe('the steps of an operation', () => {
  test('#avl:+3,+1,+2 shows the left-right case and its two rotations', async () => {
    await goTo(tab, '#avl:+3,+1,+2');
    const frames = await tab.$$eval('#frames li', (items) => items.map((item) => item.textContent));
    // Two frames of the descent, the leaf hung in and the balance read come first.
    assert.deepEqual(frames.slice(4, 7), ['left-right case at 3', 'rotate left at 1', 'rotate right at 3']);
    assert.match(await text('#status'), /^Step 8 of 8: restored/);
  });

  test('the keyboard goes through them', async () => {
    await goTo(tab, '#avl:+1,+3,+2');
    await tab.focus('body');
    await tab.keyboard.press('Home');
    assert.match(await text('#status'), /^Step 1 of 8: 2 \u2265 1: right/);
    await tab.keyboard.press('ArrowRight');
    assert.match(await text('#status'), /^Step 2 of 8: 2 < 3: left/);
    await tab.keyboard.press('ArrowRight');
    assert.match(await text('#status'), /^Step 3 of 8: leaf 2 hung in below 3/);
    await tab.keyboard.press('ArrowRight');
    assert.match(await text('#status'), /^Step 4 of 8: unbalanced at 1: balance -2, breaks \(3\)/);
    assert.match(await text('#frame-verdict'), /\(3\) balance broken at 1/);
    await tab.keyboard.press('End');
    assert.match(await text('#status'), /^Step 8 of 8/);
    await tab.keyboard.press('ArrowLeft');
    assert.match(await text('#status'), /^Step 7 of 8: rotate left at 1/);
    const speed = await text('#speed');
    await tab.keyboard.press('+');
    assert.notEqual(await text('#speed'), speed);
    await tab.keyboard.press(' ');
    assert.equal(await text('#play'), 'Pause');
    await tab.keyboard.press(' ');
    assert.equal(await text('#play'), 'Play');
  });

  test('undo and redo go over the whole history', async () => {
    await goTo(tab, '#bst:');
    for (const step of ['+50', '+30', '+70', '-50']) {
      await doStep(step);
    }
    const shapes = [];
    for (let undo = 0; undo < 4; undo += 1) {
      await press('undo');
      shapes.push(await drawnShape(tab));
    }
    assert.deepEqual(shapes, ['((. 30 .) 50 (. 70 .))', '((. 30 .) 50 .)', '(. 50 .)', '.']);
    assert.equal(await tab.$eval('[data-role="state"]', (state) => state.childElementCount), 0);
    assert.equal(await fragment(), '#bst:');
    await press('redo');
    await press('redo');
    assert.equal(await drawnShape(tab), '((. 30 .) 50 .)');
    assert.equal(await fragment(), '#bst:+50,+30');
  });

  test('a random fill draws as many numbers as the program, in its range', async () => {
    const cases = [['avl', 20, 1, 60, 0], ['bst', 19, 1, 100, 0], ['heap', 19, 1, 58, 3]];
    for (const [kind, count, low, high, step] of cases) {
      await goTo(tab, `#${kind}:`);
      await press('fill');
      const values = (await fragment()).split(':')[1].split(',').map((item) => Number(item.slice(1)));
      assert.equal(values.length, count, kind);
      assert.ok(values.every((value) => value >= low && value <= high && (step === 0 || (value - 1) % step === 0)), kind);
      assert.match(await text('#count'), new RegExp(`^${count} `));
    }
  });
});

describe('a drawing changed in place ends as a fresh one', () => {
  const withoutKeys = (markup) => markup.replace(/ data-(key|label)="[0-9]+"/g, '');

  test('after each undo and redo', async () => {
    await goTo(tab, '#bst:');
    for (const step of ['+50', '+30', '+70', '+30', '+60', '+80', '-50', '-30', '+65', '-70']) {
      await doStep(step);
    }
    for (const button of ['undo', 'undo', 'undo', 'redo', 'undo']) {
      await markDrawn();
      await press(button);
      assert.deepEqual(await inPlaceProblems(), [], button);
      const other = await openPage(chromium.browser, await fragment());
      assert.equal(await stateMarkup(tab), await stateMarkup(other), `${button} to ${await fragment()}`);
      await other.close();
    }
  });

  test('an insertion puts in the new node\'s elements alone, and moves none drawn before', async () => {
    // What the drawing's elements undergo meanwhile, as a MutationObserver
    // sees it: each element put in, new or moved, and each taken out.
    const insertionSeen = (value) => tab.evaluate(async (typed) => {
      const state = document.querySelector('[data-role="state"]');
      const before = new Set(state.querySelectorAll('*'));
      const records = [];
      const observer = new MutationObserver((found) => records.push(...found));
      observer.observe(state, { childList: true, subtree: true });
      document.getElementById('value').value = typed;
      document.getElementById('insert').click();
      records.push(...observer.takeRecords());
      observer.disconnect();
      const added = records.flatMap((record) => [...record.addedNodes]);
      return {
        added: added.filter((node) => !before.has(node)).map((node) => node.tagName).sort(),
        moved: added.filter((node) => before.has(node)).length,
        removed: records.reduce((count, record) => count + record.removedNodes.length, 0),
      };
    }, String(value));
    // A node hung in the middle of a large tree has hundreds of elements
    // after it in the drawing; past 200 nodes it has no label.
    const large = Array.from({ length: 300 }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
    const cases = [
      ['#bst:+50,+30,+70,+20,+60,+80', 65, ['circle', 'line', 'text']],
      [`#bst:${large}`, 50000, ['circle', 'line']],
    ];
    for (const [link, value, added] of cases) {
      await goTo(tab, link);
      assert.deepEqual(await insertionSeen(value), { added, moved: 0, removed: 0 }, link.slice(0, 40));
    }
  });

  test('stepping through the frames and back', async () => {
    const frame = (page) => page.$eval('[data-role="frame"]', (box) => box.innerHTML);
    for (const link of ['#avl:+3,+1,+2', '#heap:+4,+9,+4,+12,-']) {
      // A page opened at the link draws its last frame into an empty box.
      const other = await openPage(chromium.browser, link);
      const fresh = withoutKeys(await frame(other));
      await other.close();
      await goTo(tab, link);
      await tab.focus('body');
      await tab.keyboard.press('Home');
      const count = await tab.$$eval('#frames li', (items) => items.length);
      const forward = [await frame(tab)];
      for (let step = 1; step < count; step += 1) {
        await tab.keyboard.press('ArrowRight');
        forward.push(await frame(tab));
      }
      assert.equal(withoutKeys(forward[count - 1]), fresh, link);
      const backward = [forward[count - 1]];
      for (let step = 1; step < count; step += 1) {
        await tab.keyboard.press('ArrowLeft');
        backward.push(await frame(tab));
      }
      assert.deepEqual(backward.reverse(), forward, link);
    }
  });
});

describe('bad input and a failed allocation change nothing', () => {
  const unchanged = async (act, message) => {
    const before = { shape: await drawnShape(tab), link: await fragment(), history: await text('#history') };
    await act();
    assert.match(await text('#message'), message);
    assert.deepEqual({ shape: await drawnShape(tab), link: await fragment(), history: await text('#history') }, before);
    assert.match(await text('#verdict'), /hold/);
  };

  test('not a number, out of range, empty', async () => {
    await goTo(tab, '#avl:+5,+3');
    for (const [typed, message] of [['abc', /not a number/], ['', /Type a number/], ['2147483648', /out of range/],
      ['-2147483649', /out of range/], ['1.5', /not a number/]]) {
      await unchanged(() => press('insert', typed), message);
    }
    await goTo(tab, '#bst:+5');
    await unchanged(() => press('delete', 'x'), /not a number/);
    await unchanged(() => press('delete', 6), /not in the tree/);
  });

  test('a full heap and an empty one', async () => {
    const full = Array.from({ length: 20 }, (_, index) => `+${index}`).join(',');
    await goTo(tab, `#heap:${full}`);
    await unchanged(() => press('insert', 99), /full/);
    await goTo(tab, '#heap:');
    await unchanged(() => press('take'), /empty/);
  });

  test('an allocation that fails', async () => {
    for (const kind of ['avl', 'bst']) {
      await goTo(tab, `#${kind}:+5,+3,+8`);
      await tab.evaluate(() => globalThis.failAllocation(1));
      await unchanged(() => press('insert', 4), /Not enough memory/);
      await press('insert', 4);
      assert.equal(await fragment(), `#${kind}:+5,+3,+8,+4`);
    }
  });
});

describe('a drawing the memory left cannot hold', () => {
  test('is said, never drawn cut; the state, its count and its print stay', async () => {
    for (const [kind, value] of [['avl', 4], ['numbers', 4]]) {
      await goTo(tab, `#${kind}:+5,+3,+8`);
      // The state's text fails to grow, then the first step's.
      await tab.evaluate(() => globalThis.failSvgGrowth(1));
      await press('insert', value);
      assert.match(await text('#message'), /too large to draw/);
      assert.equal(await tab.$eval('[data-role="state"]', (box) => box.childElementCount), 0);
      assert.match(await text('#count'), /^4 /);
      assert.match(await text('#verdict'), /hold/);
      assert.match(await text('[data-role="state-text"]'), /4/);
      assert.equal(await fragment(), `#${kind}:+5,+3,+8,+${value}`);
      await tab.evaluate(() => globalThis.failSvgGrowth(1));
      await tab.keyboard.press('Home');
      assert.match(await text('#status'), /^Step 1 of \d+: .*Too large to draw/);
      assert.equal(await tab.$eval('[data-role="frame"]', (box) => box.childElementCount), 0);
      await tab.keyboard.press('End');
      assert.doesNotMatch(await text('#status'), /Too large/);
      await tab.evaluate(() => globalThis.failSvgGrowth(0));
      await press('insert', value + 5);
      assert.equal(await tab.$eval('[data-role="state"]', (box) => box.childElementCount), 1);
    }
  });
});

describe('at 1,000 nodes', () => {
  test('the page draws them all and stays usable', async () => {
    const steps = Array.from({ length: 1000 }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
    await goTo(tab, `#avl:${steps}`);
    assert.equal(await tab.$$eval('[data-role="state"] [data-number]', (nodes) => nodes.length), 1000);
    await markDrawn();
    await press('insert', 50000);
    assert.equal(await tab.$$eval('[data-role="state"] [data-number]', (nodes) => nodes.length), 1001);
    // Half the drawing renumbered and moved in place, as a fresh drawing has it.
    assert.deepEqual(await inPlaceProblems(), []);
    const other = await openPage(chromium.browser, await fragment());
    assert.equal(await stateMarkup(tab), await stateMarkup(other));
    await other.close();
    // The box stays on the screen and pans over the drawing, or fits it whole.
    const sizes = () => tab.$eval('[data-role="state"]', (box) => ({
      box: box.getBoundingClientRect().right, inner: box.scrollWidth, shown: box.clientWidth }));
    const own = await sizes();
    assert.ok(own.box <= 1400 && own.inner > own.shown, JSON.stringify(own));
    await press('fit');
    const fitted = await sizes();
    assert.ok(fitted.inner <= fitted.shown, JSON.stringify(fitted));
    await press('fit');
  });
});

describe('a drawing is fitted whole up to its view\'s most nodes, and pans past them', () => {
  // A tree fits up to 200 nodes, a list up to 12; the heap's 20 slots never
  // make its drawing pan.
  const large = () => tab.$eval('[data-role="state"]', (box) => box.classList.contains('large'));
  const steps = (kind, count) => Array.from({ length: count }, (_, index) => (kind.endsWith('words') ? `+w${index}` : `+${(index * 7919) % 100003}`));
  for (const [kind, most] of [['avl', 200], ['bst', 200], ['numbers', 12], ['words', 12], ['biwords', 12], ['heap', 20]]) {
    test(`${kind}: at ${most - 1}, ${most} and ${most + 1} nodes, after Clear and its undo`, async () => {
      const counts = kind === 'heap' ? [most - 1, most] : [most - 1, most, most + 1];
      for (const count of counts) {
        await goTo(tab, `#${kind}:${steps(kind, count).join(',')}`);
        assert.equal(await large(), count > most, `${count} nodes`);
        if (kind === 'numbers' || kind.endsWith('words')) {
          // The last step's drawing holds the whole list too, and pans with it.
          assert.equal(await tab.$eval('[data-role="frame"]', (box) => box.classList.contains('large')), count > most, `step at ${count} nodes`);
        }
      }
      await press('clear');
      assert.equal(await large(), false, 'cleared');
      await press('undo');
      assert.equal(await large(), kind !== 'heap', 'the clear undone');
      await press('clear');
      await press('insert', kind.endsWith('words') ? 'w' : 1);
      assert.equal(await large(), false, 'one node after a clear');
    });
  }
});

describe('a link written by hand', () => {
  const shown = () => tab.evaluate(() => document.body.dataset.structure);

  test('a bad link shows the structure it names, with the message', async () => {
    const cases = [
      ['#avl:+3', '#numbers:++5', 'numbers', /step "\+\+5"/], ['#numbers:+1', '#heap:-3', 'heap', /step "-3"/],
      ['#heap:+1', '#words:+a%2', 'words', /"%2" is not a byte/], ['#words:+a', '#bst:+%205', 'bst', /step "\+ 5"/],
      ['#bst:+1', '#biwords:+a%0Ab', 'biwords', /no blank, tab or line end/], ['#biwords:+a', '#avl:%', 'avl', /not well encoded/],
      ['#heap:+1', '#tree:+1', 'heap', /no structure/],
    ];
    for (const [before, link, kind, message] of cases) {
      await goTo(tab, before);
      await goTo(tab, link);
      assert.equal(await shown(), kind, link);
      assert.equal(await text('#title'), `The ${structureOf(kind).noun}`, link);
      assert.match(await text('#message'), message, link);
    }
  });

  test('a run\'s standard input not in the link runs nothing; keys after the last line end wait on the line', async () => {
    const terminal = () => tab.$eval('[data-role="terminal"]', (screen) => ({ text: screen.textContent, state: screen.dataset.state ?? null }));
    await goTo(tab, '#run:wordtally;time=1800000000;stdin=pets.txt');
    assert.match(await text('#program-status'), /stdin, "pets.txt", names no file the link holds/);
    assert.deepEqual(await terminal(), { text: '', state: null });
    await goTo(tab, '#run:prunetree;time=1800000000;input=27%0A3');
    // The first wait takes the line 27; at the second the 3 is typed, and
    // the program waits for the person to finish the line.
    await tab.waitForFunction(() => document.querySelector('[data-role="terminal"]').dataset.state === 'waiting', { timeout: 20000 });
    const now = await terminal();
    assert.match(now.text, /delete: 27\n27 not found\n[^]*delete: 3$/);
    assert.equal(await tab.$eval('#program-picture-caption', (caption) => caption.textContent), 'The structure now, as the program waits for input');
    await goTo(tab, '#avl:');
  });
});
