// Two structures side by side, in headless chromium: a comparison's link
// opens both, each side what the structure's own page shows at the same
// operations (its shape, count, verdict and steps); the box feeds both, and
// Undo and Redo act on both; the link written reads back; an operation one
// side refuses says which side; each side's player steps alone; the two
// chosen again, and the structure's own page come back to; and a link that
// compares what cannot be compared says why.

import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { formatCompareFragment, parseCompareFragment } from '../src/fragment.js';
import { closeShared, drawnShape, goTo, openPage, openShared } from './browser.mjs';
import { shapeOf } from './shapes.mjs';

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

const fragment = (page = tab) => page.evaluate(() => window.location.hash);
const message = () => tab.$eval('#compare-message', (element) => element.textContent);

// What each side shows: its structure's name, count, verdict and steps'
// captions, and the shape of its drawing; with `status`, the status of the
// step shown too.
async function sidesOf(page = tab, { status = false } = {}) {
  const sides = await page.$$eval('.compare-side', (roots) => roots.map((root) => {
    const text = (role) => root.querySelector(`[data-role="${role}"]`).textContent;
    return {
      kind: root.dataset.structure,
      count: text('side-count'),
      verdict: text('side-verdict'),
      captions: [...root.querySelectorAll('[data-role="frames"] button')].map((button) => button.textContent),
      status: text('status'),
      elements: [...root.querySelectorAll('[data-role="side-state"] *')].map((element) => ({
        name: element.tagName,
        ...Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value])),
      })),
    };
  }));
  return sides.map(({ elements, status: shown, ...side }) => ({ ...side, ...(status ? { status: shown } : {}), shape: shapeOf(elements, side.kind) }));
}

// What the structure's own page shows at `steps`, as a side shows it.
async function alone(kind, steps) {
  const page = await openPage(chromium.browser, `#${kind}:${steps}`);
  const shown = await page.evaluate(() => ({
    count: document.getElementById('count').textContent,
    verdict: document.getElementById('verdict').textContent,
    captions: [...document.querySelectorAll('#frames button')].map((button) => button.textContent),
  }));
  const shape = await drawnShape(page);
  await page.close();
  return { kind, ...shown, shape };
}

// Types `value` into the comparison's box and presses Enter, with `modifier`
// held when given (Shift deletes, Control looks up).
async function enter(value, modifier) {
  await tab.$eval('#compare-value', (input, typed) => { input.value = typed; }, value);
  await tab.focus('#compare-value');
  if (modifier !== undefined) {
    await tab.keyboard.down(modifier);
  }
  await tab.keyboard.press('Enter');
  if (modifier !== undefined) {
    await tab.keyboard.up(modifier);
  }
}

describe('the comparison\'s notation', () => {
  test('reads a link back to the two structures and their operations, and writes it again', () => {
    const bytes = (text) => new TextEncoder().encode(text);
    const cases = [
      ['#compare:bst,avl:+1,+2,+3', ['bst', 'avl'], [{ type: 'insert', value: 1 }, { type: 'insert', value: 2 }, { type: 'insert', value: 3 }]],
      ['#compare:heap,numbers:+-5,-,--5', ['heap', 'numbers'], [{ type: 'insert', value: -5 }, { type: 'take' }, { type: 'delete', value: -5 }]],
      ['#compare:words,biwords:+a%2Cb,-%C3%A9', ['words', 'biwords'], [{ type: 'insert', value: bytes('a,b') }, { type: 'delete', value: bytes('é') }]],
      ['#compare:avl,bst:', ['avl', 'bst'], []],
    ];
    for (const [link, pair, operations] of cases) {
      assert.deepEqual(parseCompareFragment(link), { pair, operations }, link);
      assert.equal(formatCompareFragment(pair, operations), link);
    }
    // Numbers are decoded whole, as in a structure's link.
    assert.deepEqual(parseCompareFragment('#compare:bst,avl:+%35'), { pair: ['bst', 'avl'], operations: [{ type: 'insert', value: 5 }] });
  });
});

describe('a comparison\'s link', () => {
  test('opens both sides, each what its structure\'s page shows at the same operations', async () => {
    const cases = [
      ['bst', 'avl', '+1,+2,+3,+4,+5,+6,+7'],
      ['avl', 'bst', '+50,+30,+70,+20,+60,+80,+65,-50'],
      ['numbers', 'heap', '+31,+4,+58,+17'],
      ['words', 'biwords', '+the,+cat,+saw,+the,+dog,-cat'],
      ['bst', 'avl', ''],
    ];
    for (const [one, other, steps] of cases) {
      const link = `#compare:${one},${other}:${steps}`;
      await goTo(tab, link);
      assert.deepEqual(await sidesOf(), [await alone(one, steps), await alone(other, steps)], link);
      assert.equal(await message(), '', link);
      assert.equal(await fragment(), link);
    }
  });

  test('of 1 to 7 ascending draws a chain of seven against a tree of three levels', async () => {
    await goTo(tab, '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7');
    const levels = await tab.$$eval('.compare-side [data-role="side-state"]',
      (states) => states.map((state) => new Set([...state.querySelectorAll('circle')].map((circle) => circle.getAttribute('cy'))).size));
    assert.deepEqual(levels, [7, 3]);
  });

  test('that cannot be compared says why, and opens none', async () => {
    const cases = [
      ['#compare:bst,words:+1', /^The one-way word list holds words and the binary search tree numbers/],
      ['#compare:avl,avl:+1', /^The link compares the AVL tree with itself/],
      ['#compare:avl:+1', /^The link compares no two structures the page knows \("avl"\)/],
      ['#compare:avl,bst,heap:', /^The link compares no two structures/],
      ['#compare:avl,bst:+1,*2', /^The link's step "\*2" is not one either structure takes/],
      ['#compare:avl,bst:+1,-', /^The link's step "-" is not one either structure takes/],
    ];
    for (const [link, said] of cases) {
      await goTo(tab, '#compare:bst,avl:+4');
      await goTo(tab, link);
      assert.match(await message(), said, link);
      assert.deepEqual((await sidesOf()).map((side) => side.count), ['1 nodes', '1 nodes'], link);
    }
  });
});

describe('the box', () => {
  test('feeds an insertion to both, and Undo and Redo act on both', async () => {
    await goTo(tab, '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7');
    await enter('8');
    const eight = '+1,+2,+3,+4,+5,+6,+7,+8';
    assert.equal(await fragment(), `#compare:bst,avl:${eight}`);
    assert.equal(await tab.$eval('#compare-value', (input) => input.value), '');
    const shapes = async () => (await sidesOf()).map((side) => side.shape);
    assert.deepEqual(await shapes(), [(await alone('bst', eight)).shape, (await alone('avl', eight)).shape]);
    await tab.click('#compare-undo');
    assert.equal(await fragment(), '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7');
    assert.deepEqual(await shapes(), [(await alone('bst', eight.slice(0, -3))).shape, (await alone('avl', eight.slice(0, -3))).shape]);
    assert.equal(await message(), 'Undone on both.');
    await tab.click('#compare-redo');
    assert.equal(await fragment(), `#compare:bst,avl:${eight}`);
    assert.deepEqual(await shapes(), [(await alone('bst', eight)).shape, (await alone('avl', eight)).shape]);
    // Ctrl+Z too, outside the box; an opened link is undone to the empty
    // structures, one operation at a time.
    await tab.focus('body');
    await tab.keyboard.down('Control');
    await tab.keyboard.press('z');
    await tab.keyboard.up('Control');
    assert.equal(await fragment(), '#compare:bst,avl:+1,+2,+3,+4,+5,+6,+7');
    for (let undo = 0; undo < 7; undo += 1) {
      await tab.click('#compare-undo');
    }
    assert.equal(await fragment(), '#compare:bst,avl:');
    assert.equal(await tab.$eval('#compare-undo', (button) => button.disabled), true);
  });

  test('writes a link that reads back to the same two sides', async () => {
    await goTo(tab, '#compare:words,biwords:');
    for (const word of ['the', 'a,b', 'é', 'cat']) {
      await enter(word);
    }
    await enter('the', 'Shift');
    const link = await fragment();
    assert.equal(link, '#compare:words,biwords:+the,+a%2Cb,+%C3%A9,+cat,-the');
    const other = await openPage(chromium.browser, link);
    assert.deepEqual(await sidesOf(other), await sidesOf());
    assert.equal(await fragment(other), link);
    assert.deepEqual(other.seen, { console: [], outside: [], errors: [] });
    await other.close();
  });

  test('says which side refused what it did not do', async () => {
    await goTo(tab, '#compare:numbers,bst:+5');
    await enter('5');
    assert.equal(await message(), 'Number list: 5 is in the list already: nothing changed.');
    assert.equal(await fragment(), '#compare:numbers,bst:+5,+5');
    assert.deepEqual((await sidesOf()).map((side) => side.count), ['1 nodes', '2 nodes']);
    await enter('5', 'Shift');
    await enter('5', 'Control');
    assert.equal(await message(), 'Number list: 5 is not there. Binary search tree: 5 is there.');
    assert.equal(await fragment(), '#compare:numbers,bst:+5,+5,-5');
    // What neither did joins no history.
    await enter('9', 'Shift');
    assert.equal(await message(), 'Number list: 9 is not in the list: nothing was deleted. Binary search tree: 9 is not in the tree: nothing was deleted.');
    assert.equal(await fragment(), '#compare:numbers,bst:+5,+5,-5');
    // The heap deletes no chosen value, and the AVL tree takes no greatest.
    await goTo(tab, '#compare:heap,avl:+3,+1');
    await enter('3', 'Shift');
    assert.match(await message(), /^Max-heap: it deletes no chosen value/);
    assert.deepEqual(await tab.$$eval('.compare-side [data-role="steps-title"]', (titles) => titles.map((title) => title.textContent)),
      ['Steps of operation 3 of 3: -3, not done here', 'Steps of operation 3 of 3: -3']);
    await tab.click('#compare-take');
    assert.match(await message(), /^AVL tree: it has no greatest to take out/);
    assert.equal(await fragment(), '#compare:heap,avl:+3,+1,-3,-');
    assert.deepEqual((await sidesOf()).map((side) => side.count), ['1 of 20 slots used', '1 nodes']);
  });
});

describe('each side', () => {
  test('steps through its own steps, and an entry of the history shows its operation on both', async () => {
    await goTo(tab, '#compare:bst,avl:+1,+2,+3');
    const statuses = async () => (await sidesOf(tab, { status: true })).map((side) => side.status.replace(/:.*/, ''));
    assert.deepEqual(await statuses(), ['Step 3 of 3', 'Step 7 of 7']);
    await tab.click('.compare-side:first-child [data-role="first"]');
    assert.deepEqual(await statuses(), ['Step 1 of 3', 'Step 7 of 7']);
    await tab.focus('.compare-side:last-child [data-role="frame"]');
    await tab.keyboard.press('Home');
    await tab.keyboard.press('ArrowRight');
    assert.deepEqual(await statuses(), ['Step 1 of 3', 'Step 2 of 7']);
    await tab.click('#compare-history li:nth-child(2) button');
    const sides = await sidesOf();
    assert.deepEqual(sides.map((side) => side.captions), [(await alone('bst', '+1,+2')).captions, (await alone('avl', '+1,+2')).captions]);
    assert.equal(await fragment(), '#compare:bst,avl:+1,+2,+3');
  });
});

describe('the two compared', () => {
  test('are chosen again, the operations kept while their values are of the same kind', async () => {
    await goTo(tab, '#compare:bst,avl:+3,+1');
    await tab.select('#compare-right', 'heap');
    assert.equal(await fragment(), '#compare:bst,heap:+3,+1');
    assert.deepEqual(await sidesOf(), [await alone('bst', '+3,+1'), await alone('heap', '+3,+1')]);
    // The same structure on both sides gives way to another of its kind.
    await tab.select('#compare-left', 'heap');
    assert.equal(await fragment(), '#compare:heap,avl:+3,+1');
    // Words start from nothing, both sides word lists.
    await tab.select('#compare-left', 'biwords');
    assert.equal(await fragment(), '#compare:biwords,words:');
  });

  test('give way to a structure chosen in the navigation, and Back comes to them again', async () => {
    await goTo(tab, '#avl:+9');
    await goTo(tab, '#compare:bst,avl:+1,+2,+3');
    await tab.click('nav [data-kind="avl"]');
    assert.deepEqual(await tab.evaluate(() => [document.getElementById('compare').hidden, document.getElementById('view').hidden]), [true, false]);
    assert.equal(await fragment(), '#avl:+9');
    assert.equal(await drawnShape(tab), (await alone('avl', '+9')).shape);
    await tab.evaluate(() => { document.documentElement.dataset.ready = '0'; });
    await tab.goBack();
    await tab.waitForSelector('html[data-ready="1"]');
    assert.equal(await fragment(), '#compare:bst,avl:+1,+2,+3');
    assert.deepEqual(await sidesOf(), [await alone('bst', '+1,+2,+3'), await alone('avl', '+1,+2,+3')]);
  });
});
