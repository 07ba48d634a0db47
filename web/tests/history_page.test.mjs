// The history on the page in headless chromium, as a learner meets it: an
// opened link undone one operation at a time; an entry of the history
// showing its operation's steps, the same as when it was done, with the
// structure before and after it, the state itself left whole; the undo keys
// outside the text boxes and the browser's own inside; the play through the
// whole history; and the number box typed into as people type.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { closeShared, drawnShape, goTo, openPage, openShared, stateMarkup, typeAndPress } from './browser.mjs';
import { shapeOf } from './shapes.mjs';

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const fragment = () => tab.evaluate(() => window.location.hash);
const press = (button, value) => typeAndPress(tab, button, value);
const entries = () => tab.$$eval('#history button', (buttons) => buttons.map((button) => button.textContent));
const pressEntry = (at) => tab.click(`#history li:nth-child(${at}) button`);
const withoutKeys = (markup) => markup.replace(/ data-(key|label)="[0-9]+"/g, '');

// The steps listed, and each drawn in turn from the first: caption, verdict
// and drawing, a node's key aside.
async function stepsShown(page) {
  await page.focus('body');
  await page.keyboard.press('Home');
  const count = await page.$$eval('#frames li', (items) => items.length);
  const steps = [];
  for (let step = 0; step < count; step += 1) {
    steps.push(await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      verdict: document.getElementById('frame-verdict').textContent,
      drawing: document.querySelector('[data-role="frame"]').innerHTML,
    })));
    await page.keyboard.press('ArrowRight');
  }
  return steps.map((step) => ({ ...step, drawing: withoutKeys(step.drawing) }));
}

// The shape drawn as the structure before or after the operation shown.
async function aroundShape(when) {
  const [kind, elements] = await tab.evaluate((id) => [document.body.dataset.structure,
    [...document.getElementById(id).shadowRoot.querySelectorAll('.drawing *')].map((element) => ({
      name: element.tagName,
      ...Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value])),
    }))], when);
  return shapeOf(elements, kind);
}

// The shape a page opened at `link` draws as its state.
async function shapeAt(link) {
  const other = await openPage(chromium.browser, link);
  const shape = await drawnShape(other);
  await other.close();
  return shape;
}

const chord = async (keys) => {
  for (const key of keys) {
    await tab.keyboard.down(key);
  }
  for (const key of [...keys].reverse()) {
    await tab.keyboard.up(key);
  }
};

describe('an opened link', () => {
  test('is undone one operation at a time, down to the empty tree, and redone', async () => {
    await goTo(tab, '#avl:+1,+2,+3,+4,+5,+6,+7');
    assert.equal(await tab.$eval('#undo', (button) => button.disabled), false);
    const links = [];
    const shapes = [];
    for (let undo = 0; undo < 7; undo += 1) {
      await press('undo');
      links.push(await fragment());
      shapes.push(await drawnShape(tab));
    }
    assert.deepEqual(links, ['#avl:+1,+2,+3,+4,+5,+6', '#avl:+1,+2,+3,+4,+5', '#avl:+1,+2,+3,+4', '#avl:+1,+2,+3',
      '#avl:+1,+2', '#avl:+1', '#avl:']);
    for (const [at, link] of links.entries()) {
      assert.equal(shapes[at], await shapeAt(link), link);
    }
    assert.equal(await tab.$eval('#undo', (button) => button.disabled), true);
    await press('redo');
    await press('redo');
    assert.equal(await fragment(), '#avl:+1,+2');
    assert.match(await text('#steps-title'), /^Steps of operation 2 of 2: \+2$/);
  });
});

describe('an entry of the history', () => {
  test('of inserting 3 into 1 to 7 shows its rotation; the state stays the whole history\'s', async () => {
    await goTo(tab, '#avl:+1,+2,+3,+4,+5,+6,+7');
    const state = await stateMarkup(tab);
    assert.deepEqual(await entries(), ['+1', '+2', '+3', '+4', '+5', '+6', '+7']);
    await pressEntry(3);
    assert.equal(await text('#steps-title'), 'Steps of operation 3 of 7: +3');
    assert.equal(await tab.$eval('#history [aria-current]', (button) => button.textContent), '+3');
    assert.match(await text('#status'), /^Step 1 of 7: 3 ≥ 1: right/);
    assert.ok((await tab.$$eval('#frames li', (items) => items.map((item) => item.textContent))).includes('rotate left at 1'));
    // The state, its link and what an operation acts on stay the whole history's.
    assert.equal(await stateMarkup(tab), state);
    assert.equal(await fragment(), '#avl:+1,+2,+3,+4,+5,+6,+7');
    await press('insert', 8);
    assert.equal(await fragment(), '#avl:+1,+2,+3,+4,+5,+6,+7,+8');
    assert.equal(await drawnShape(tab), await shapeAt('#avl:+1,+2,+3,+4,+5,+6,+7,+8'));
  });

  test('shows its operation\'s steps as they were when it was the last', async () => {
    const cases = [
      ['#avl:+1,+2,+3,+4,+5,+6,+7', 3],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-50,+10', 8],
      ['#heap:+31,+4,+58,-,+17', 4],
      ['#words:+the,+cat,+the,+dog', 3],
      ['#biwords:+the,+cat,+saw,-cat,+dog', 4],
    ];
    for (const [link, at] of cases) {
      const [kind, steps] = link.slice(1).split(':');
      const done = await openPage(chromium.browser, `#${kind}:${steps.split(',').slice(0, at).join(',')}`);
      const whenDone = await stepsShown(done);
      await done.close();
      await goTo(tab, link);
      await pressEntry(at);
      assert.deepEqual(await stepsShown(tab), whenDone, `${at} of ${link}`);
    }
  });

  test('draws the structure before and after its operation', async () => {
    const cases = [
      ['#avl:+1,+2,+3,+4,+5,+6,+7', 3, 'Before', 'After'],
      ['#avl:+1,+2,+3,+4,+5,+6,+7', 1, 'Before: empty', 'After'],
      ['#bst:+50,+30,+70,+20,+60,+80,+65,-50,+10', 8, 'Before', 'After'],
      ['#heap:+31,+4,+58,-,+17', 4, 'Before', 'After'],
      ['#numbers:+5,+3,+9,-3,+4', 4, 'Before', 'After'],
      ['#biwords:+the,+cat,-the', 3, 'Before', 'After'],
    ];
    for (const [link, at, beforeCaption, afterCaption] of cases) {
      await goTo(tab, link);
      await pressEntry(at);
      const [kind, steps] = link.slice(1).split(':');
      const prefix = (length) => `#${kind}:${steps.split(',').slice(0, length).join(',')}`;
      assert.deepEqual([await text('#before-caption'), await text('#after-caption')], [beforeCaption, afterCaption], `${link} ${at}`);
      assert.deepEqual(await aroundShape('before'), await shapeAt(prefix(at - 1)), `before ${at} of ${link}`);
      assert.deepEqual(await aroundShape('after'), await shapeAt(prefix(at)), `after ${at} of ${link}`);
    }
  });

  test('of a long history, listed 40 at a time', async () => {
    const link = `#bst:${Array.from({ length: 45 }, (_, at) => `+${at + 1}`).join(',')}`;
    await goTo(tab, link);
    assert.equal(await text('#history-text'), '45 operations, 6 to 45 listed: press one to see its steps.');
    assert.deepEqual((await entries()).slice(0, 2), ['+6', '+7']);
    await press('earlier');
    assert.deepEqual((await entries()).slice(0, 2), ['+1', '+2']);
    assert.equal(await tab.$eval('#earlier', (button) => button.disabled), true);
    await pressEntry(1);
    assert.equal(await text('#steps-title'), 'Steps of operation 1 of 45: +1');
    await press('later');
    assert.deepEqual((await entries()).slice(-1), ['+45']);
    assert.equal(await tab.$eval('#later', (button) => button.disabled), true);
  });
});

describe('the undo keys', () => {
  test('undo and redo outside the text boxes; inside one, the browser undoes the typing', async () => {
    await goTo(tab, '#bst:+50,+30,+70');
    await tab.focus('body');
    await chord(['Control', 'z']);
    assert.equal(await fragment(), '#bst:+50,+30');
    await chord(['Control', 'z']);
    await chord(['Control', 'Shift', 'Z']);
    assert.equal(await fragment(), '#bst:+50,+30');
    await chord(['Control', 'y']);
    assert.equal(await fragment(), '#bst:+50,+30,+70');
    // From a button, as after a click on one.
    await tab.focus('#insert');
    await chord(['Control', 'z']);
    assert.equal(await fragment(), '#bst:+50,+30');
    await chord(['Control', 'y']);
    for (const box of ['#value', '#text']) {
      await goTo(tab, box === '#text' ? '#words:+a,+b' : '#bst:+50,+30,+70');
      const link = await fragment();
      await tab.focus(box);
      await tab.keyboard.type('12');
      await chord(['Control', 'z']);
      assert.equal(await fragment(), link, box);
      assert.notEqual(await tab.$eval(box, (element) => element.value), '12', box);
      await chord(['Control', 'y']);
      assert.equal(await fragment(), link, box);
      await tab.$eval(box, (element) => { element.value = ''; });
    }
    // The terminal's keys are the program's: the structure held behind it
    // is not undone, which would write its link.
    await goTo(tab, '#bst:+50,+30,+70');
    await goTo(tab, '#run:');
    await tab.focus('#terminal');
    await chord(['Control', 'z']);
    assert.equal(await fragment(), '#run:');
  });
});

describe('the play through the whole history', () => {
  test('shows every operation\'s steps in turn, from the empty tree to the last state', async () => {
    // Each operation's steps, as its entry lists them.
    const link = '#avl:+3,+1,+2';
    await goTo(tab, link);
    const every = [];
    for (let at = 1; at <= 3; at += 1) {
      await pressEntry(at);
      every.push(...(await stepsShown(tab)).map((step) => step.status));
    }
    const fresh = await openPage(chromium.browser, link);
    const last = withoutKeys(await fresh.$eval('[data-role="frame"]', (box) => box.innerHTML));
    await fresh.close();
    for (let faster = 0; faster < 6; faster += 1) {
      await press('faster');
    }
    // Every status shown, in order, from the first, with the title and the
    // state before it as they were then: at this speed the play is on to the
    // next step within 100 ms, sooner than the test may read the page.
    await tab.evaluate(() => {
      globalThis.statuses = [];
      globalThis.shown = [];
      const textOf = (id) => document.getElementById(id).textContent;
      const status = document.getElementById('status');
      new MutationObserver(() => {
        globalThis.statuses.push(status.textContent);
        globalThis.shown.push({ title: textOf('steps-title'), before: textOf('before-caption'), status: status.textContent });
      }).observe(status, { childList: true, characterData: true, subtree: true });
    });
    await press('play-history');
    const first = await tab.evaluate((status) => globalThis.shown.find((shown) => shown.status === status), every[0]);
    assert.deepEqual(first, { title: 'Steps of operation 1 of 3: +3', before: 'Before: empty', status: every[0] });
    await tab.waitForFunction(() => document.getElementById('play').textContent === 'Play', { timeout: 30000 });
    assert.equal(await text('#steps-title'), 'Steps of operation 3 of 3: +2');
    assert.equal(await text('#status'), every.at(-1));
    assert.equal(withoutKeys(await tab.$eval('[data-role="frame"]', (box) => box.innerHTML)), last);
    const seen = await tab.evaluate(() => globalThis.statuses.filter((status, at, all) => status !== all[at - 1]));
    assert.deepEqual(seen.slice(seen.indexOf(every[0])), every);
    assert.equal(await fragment(), link);
  });
});

describe('the number box', () => {
  const box = () => tab.$eval('#value', (input) => ({ value: input.value,
    selected: input.value.slice(input.selectionStart, input.selectionEnd), focused: document.activeElement === input }));

  test('takes numbers typed one after another, each ended by Enter, Shift+Enter or Ctrl+Enter', async () => {
    await goTo(tab, '#bst:');
    await tab.focus('#value');
    await tab.keyboard.type('50\n30\n70\n');
    assert.equal(await fragment(), '#bst:+50,+30,+70');
    assert.deepEqual(await box(), { value: '', selected: '', focused: true });
    await tab.keyboard.type('30');
    await chord(['Shift', 'Enter']);
    assert.equal(await fragment(), '#bst:+50,+30,+70,-30');
    await tab.keyboard.type('70');
    await chord(['Control', 'Enter']);
    assert.equal(await text('#message'), '70 is there.');
    assert.equal(await text('#steps-title'), 'Steps of looking 70 up');
    // A number looked up, refused or not a number stays, selected, to be typed over.
    assert.deepEqual(await box(), { value: '70', selected: '70', focused: true });
    await tab.keyboard.type('x\n');
    assert.match(await text('#message'), /"x" is not a number/);
    assert.deepEqual(await box(), { value: 'x', selected: 'x', focused: true });
    await tab.keyboard.type('5\n');
    assert.equal(await fragment(), '#bst:+50,+30,+70,-30,+5');
    await tab.keyboard.type('99');
    await chord(['Shift', 'Enter']);
    assert.match(await text('#message'), /99 is not in the tree/);
    assert.deepEqual(await box(), { value: '99', selected: '99', focused: true });
  });

  test('starts empty for another structure; the heap, which deletes no chosen number, says so', async () => {
    await goTo(tab, '#bst:+1');
    await tab.$eval('#value', (input) => { input.value = '42'; });
    await tab.click('[data-kind="heap"]');
    assert.equal((await box()).value, '');
    await tab.$eval('#value', (input) => { input.value = '42'; });
    await goTo(tab, '#avl:+1');
    assert.equal((await box()).value, '');
    await goTo(tab, '#heap:+7');
    await tab.focus('#value');
    await tab.keyboard.type('7');
    await chord(['Shift', 'Enter']);
    assert.match(await text('#message'), /deletes no chosen value: Take greatest/);
    assert.equal(await fragment(), '#heap:+7');
  });

  test('takes words as numbers, in a word list', async () => {
    await goTo(tab, '#words:');
    await tab.focus('#value');
    await tab.keyboard.type('the\ncat\nthe\n');
    assert.equal(await fragment(), '#words:+the,+cat,+the');
    await tab.keyboard.type('cat');
    await chord(['Shift', 'Enter']);
    assert.equal(await fragment(), '#words:+the,+cat,+the,-cat');
  });
});
