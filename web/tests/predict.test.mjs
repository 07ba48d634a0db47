// The prediction mode, in headless chromium. Every question of sequences
// that reach every case of every structure is answered, right and wrong in
// turn, from the native modules' own record of the steps
// (expected_frames.jsonl, written by web_frames): the page must call an
// answer right exactly when it is the step the module reported next and the
// node it named. A link with the mode and its scores opens to the same
// scores, and one whose scores do not fit its operations is refused; the
// link's order with a planted fault reads back either way round; and the
// exercise button hands out a sequence to predict.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { closeShared, goTo, openShared } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const generated = process.env.STRUCTURES_SOURCE_LINES ?? path.resolve(here, '../../build/web/web/source_lines.mjs');
const { default: sources } = await import(pathToFileURL(generated).href);

const recorded = fs.readFileSync(path.join(here, 'expected_frames.jsonl'), 'utf8')
  .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
const fragments = new Map(fs.readFileSync(path.join(here, 'sequences.txt'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => line.split(' ')));

// Sequences that between them reach every question and every answer: the
// four rotation cases and the two of a deletion, each case of a deletion and
// a successor's walk, swaps up and down and none, a list's search stopping
// at the front, in the middle and at the end, and a found word counted.
const reaching = ['avl-rotate-left', 'avl-rotate-right', 'avl-rotate-right-left', 'avl-rotate-left-right',
  'avl-delete-right-even', 'avl-delete-left-even', 'avl-delete-cases', 'bst-delete', 'bst-delete-one-child',
  'bst-delete-two-children-deep', 'bst-delete-missing', 'heap-fill-empty', 'heap-ascending', 'heap-descending',
  'numbers-first-and-last', 'numbers-missing', 'words-first-and-last', 'biwords-pets'];

// The native record of each operation, as the page's frames show it: each
// report the glue draws (every one but an AVL balance read in range and the
// climbs after an operation's first), then the structure as the operation
// leaves it, which every frame of the glue's own after them shows. Each
// {step (a name, or null for the glue's), marks, shape}.
function operationsRecorded(name) {
  const operations = [];
  for (const line of recorded.filter((each) => each.name === name)) {
    (operations[line.operation] ??= []).push({ ...line, step: line.step < 0 ? null : sources.steps[line.step] });
  }
  const climbs = ['kAvlClimbed', 'kAvlRemovalClimbed'];
  return operations.map((lines) => [
    ...lines.filter((line, index) => (climbs.includes(line.step) ? lines.findIndex((other) => other.step === line.step) === index
      : line.step === 'kAvlBalanceRead' ? Math.abs(line.balance) > 1 : line.step !== null)),
    lines[lines.length - 1],
  ]);
}

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

// Runs in the page: answers every question of every operation the quiz
// asks, the native record's answer (`operations`) where `rightWhen(n)` says
// so for the n-th question and another answer elsewhere, and returns what
// was asked and what the page judged. The record names nodes by number and
// the heap's slots and a list's places by index; the drawing shown is read
// only to find the element to click.
async function answerAll({ operations, parity }) {
  const $ = (id) => document.getElementById(id);
  const pane = document.querySelector('[data-role="predict-quiz"]');
  const drawing = $('frame');
  const asked = [];
  const judged = [];
  let count = 0;
  // A tree's shape "(L n R)" read back: {number, left, right}, null for ".".
  const parse = (text) => {
    let at = 0;
    const node = () => {
      if (text[at] === '.') {
        at += 1;
        return null;
      }
      at += 1;  // (
      const left = node();
      at += 1;
      const end = text.indexOf(' ', at);
      const number = Number(text.slice(at, end));
      at = end + 1;
      const right = node();
      at += 1;  // )
      return { number, left, right };
    };
    return node();
  };
  const nodes = (tree) => (tree === null ? [] : [tree, ...nodes(tree.left), ...nodes(tree.right)]);
  const shownStep = () => {
    const match = /^Step (\d+) of/.exec($('status').textContent);
    return match === null ? 0 : Number(match[1]);
  };
  // The record's answer to question `id` asked before frame `at` of `frames`
  // (the glue's frames at the end all the last record).
  const truthOf = (id, frames, shown) => {
    const at = Math.min(shown, frames.length - 1);
    const frame = frames[at];
    const named = (step) => frame.step?.endsWith(step);
    switch (id) {
      case 'way':
        return /Found$/.test(frame.step) ? 'found' : /Left$/.test(frame.step) ? 'left' : 'right';
      case 'deletion case': {
        const node = nodes(parse(frame.shape)).find((each) => each.number === frame.marks[0]);
        return ['a leaf', 'one child', 'two children'][(node.left !== null) + (node.right !== null)];
      }
      case 'leaf':
        // Below the node the walk down compared last.
        return { number: frames[at - 1].marks[0] };
      case 'unbalanced':
        return named('BalanceRead') ? { number: frame.marks[0] } : 'none';
      case 'rotation case':
        return { kAvlLeftLeft: 'left-left', kAvlLeftRight: 'left-right', kAvlRightRight: 'right-right', kAvlRightLeft: 'right-left', kAvlLeftEven: 'left-even', kAvlRightEven: 'right-even' }[frame.step];
      case 'rotation':
        return named('RotateLeft') ? 'left' : 'right';
      case 'successor':
        return { number: frames.slice(at).find((each) => /SuccessorFound$/.test(each.step)).marks[0] };
      case 'swap':
        return /Swapped/.test(frame.step ?? '') ? 'yes' : 'no';
      case 'child':
        return { slot: Math.max(...frame.marks.map((mark) => Number(mark.split(' ')[1]))) };
      case 'rest': {
        // The moving value followed through the swaps the record marks.
        let slot = Number(frames[at - 1].marks[0].split(' ')[1]);
        for (const each of frames.slice(at).filter((one) => /Swapped/.test(one.step ?? ''))) {
          const [parent, child] = each.marks.map((mark) => Number(mark.split(' ')[1]));
          slot = slot === parent ? child : slot === child ? parent : slot;
        }
        return { slot };
      }
      default: {  // stop
        const locus = frames.slice(at).find((each) => each.step === 'kListStopped').marks.find((mark) => mark.startsWith('locus'));
        return locus === 'locus end' ? 'end' : { place: Number(locus.split(' ')[1]) };
      }
    }
  };
  // The element of the drawing shown that stands for `truth` (a node by its
  // number, a slot, a list's place, its end), or another one when `right`
  // is false; null when the drawing has no other.
  const element = (truth, right) => {
    const group = drawing.querySelector('svg g');
    const label = (circle) => group.querySelector(`text[data-label="${circle.dataset.key}"]`)?.textContent;
    let all;
    let wanted;
    if (truth === 'end' || truth.place !== undefined) {
      all = [...group.querySelectorAll('rect[data-key]'), ...group.querySelectorAll('text.null')];
      wanted = truth === 'end' ? group.querySelector('text.null') : group.querySelectorAll('rect[data-key]')[truth.place];
    } else if (truth.slot !== undefined) {
      all = [...group.querySelectorAll('rect')];
      wanted = all[truth.slot];
    } else {
      all = [...group.querySelectorAll('circle[data-key]')];
      wanted = all.find((circle) => label(circle) === String(truth.number));
    }
    return right ? wanted : all.find((each) => each !== wanted) ?? null;
  };
  // The answers judged since the last look, each read once.
  const readJudged = () => {
    for (const line of document.querySelectorAll('[data-role="predict-result"] [data-judged]:not([data-read])')) {
      line.dataset.read = '1';
      judged.push({ id: line.dataset.question, right: line.dataset.judged === 'right' });
    }
  };
  for (let steps = 0; steps < 2000; steps += 1) {
    readJudged();
    const id = pane.dataset.question;
    if (id !== undefined) {
      const frames = operations[Number(/Steps of operation (\d+)/.exec($('steps-title').textContent)[1]) - 1];
      const truth = truthOf(id, frames, shownStep());
      let right = (count + parity) % 2 === 0;
      count += 1;
      const choices = [...pane.querySelectorAll('[data-role="predict-choices"] button')];
      const click = (target) => target.dispatchEvent(new MouseEvent('click', { bubbles: true }));
      const truthChoice = choices.find((button) => button.dataset.answer === truth);
      const otherChoice = choices.find((button) => button.dataset.answer !== truth);
      if (truthChoice !== undefined) {
        // A wrong answer to a choice: another choice, or a node clicked.
        const wrong = otherChoice ?? drawing.querySelector('svg g circle[data-key], svg g rect[data-key]');
        click(right ? truthChoice : wrong);
      } else {
        // A node, a slot or the end: a wrong one is another element or a
        // choice; with neither, only the right one can be given.
        const wrong = element(truth, false) ?? otherChoice ?? null;
        right ||= wrong === null;
        click(right ? element(truth, true) : wrong);
      }
      asked.push({ id, right });
    } else if (!$('predict-next').hidden) {
      $('predict-next').click();
    } else if (!$('predict-more').hidden) {
      $('predict-more').click();
      // The next operation's steps are made again before it is asked.
      await new Promise((resolve) => { setTimeout(resolve, 0); });
    } else {
      break;
    }
  }
  readJudged();
  return { asked, judged, score: document.querySelector('[data-role="predict-score"]').textContent, link: window.location.hash };
}

// What the page judged, matched to what was asked: the answers to each
// question, in the order asked, each judged as it was meant.
function matchJudged({ asked, judged }) {
  const byId = (list) => list.reduce((groups, entry) => {
    (groups[entry.id] ??= []).push(entry);
    return groups;
  }, {});
  const meant = byId(asked);
  const found = byId(judged);
  return Object.fromEntries(Object.keys(meant).map((id) => [id, { meant: meant[id].map(({ right }) => right), judged: (found[id] ?? []).map(({ right }) => right) }]));
}

describe('each prediction the page accepts is the module\'s next step, and no other', () => {
  // Each question answered right, and each answered wrong, by its id.
  const answered = { true: new Set(), false: new Set() };
  for (const name of reaching) {
    test(name, async () => {
      const operations = operationsRecorded(name);
      for (const parity of [0, 1]) {
        await goTo(tab, '#numbers:');
        await goTo(tab, `#${fragments.get(name)};predict`);
        const run = await tab.evaluate(answerAll, { operations, parity });
        for (const [id, { meant, judged }] of Object.entries(matchJudged(run))) {
          assert.deepEqual(judged, meant, `${name}: the answers to "${id}" as meant and as judged`);
          for (const right of meant) {
            answered[right].add(id);
          }
        }
        const rights = run.asked.filter(({ right }) => right).length;
        assert.match(run.score, new RegExp(`^Predictions: ${rights} of ${run.asked.length} right`), name);
        assert.doesNotMatch(run.link, /;predict$/, 'the link holds the scores');
      }
    });
  }

  test('the sequences ask every kind of question, and answer each right and wrong', () => {
    const kinds = ['way', 'deletion case', 'leaf', 'unbalanced', 'rotation case', 'rotation', 'successor', 'swap', 'child', 'rest', 'stop'];
    assert.deepEqual([...answered.true].sort(), [...kinds].sort(), 'answered right');
    assert.deepEqual([...answered.false].sort(), [...kinds].sort(), 'answered wrong');
  });
});

const scoreShown = () => tab.$eval('[data-role="predict-score"]', (element) => element.textContent);
const messageShown = () => tab.$eval('#message', (element) => element.textContent);

describe('the link holds the mode and the scores', () => {
  test('a link with the mode and its scores opens to the same scores, nothing left to ask', async () => {
    await goTo(tab, '#numbers:');
    await goTo(tab, `#${fragments.get('bst-delete')};predict`);
    const run = await tab.evaluate(answerAll, { operations: operationsRecorded('bst-delete'), parity: 1 });
    const scored = run.link;
    assert.match(scored, /;predict=0\/0(\.\d\/\d){5}$/);
    await goTo(tab, '#numbers:');
    await goTo(tab, scored);
    assert.equal(await scoreShown(), run.score);
    assert.equal(await tab.$eval('[data-role="predict-quiz"]', (pane) => pane.dataset.question), undefined);
    assert.equal(await tab.$eval('#predict-more', (button) => button.hidden), true);
    assert.equal(await tab.$eval('#predict', (box) => box.checked), true);
  });

  test('scores out of more or fewer questions than the operations ask are refused', async () => {
    await goTo(tab, '#bst:+5,+3;predict=0/0.1/5');
    assert.match(await messageShown(), /operation 2 is out of 5 questions, and the operation asks 2/);
    // The first operation, the root hung in, asks nothing and is answered at once.
    assert.equal(await scoreShown(), 'Predictions: 0 of 0 right (by operation: 0/0); 1 operation to go.');
    await goTo(tab, '#bst:+5,+3;predict=two');
    assert.match(await messageShown(), /scores are not well written/);
  });

  test('a link without the mode turns it off, the switch turns it on', async () => {
    await goTo(tab, '#avl:+3,+1');
    assert.equal(await tab.$eval('#predict', (box) => box.checked), false);
    assert.equal(await scoreShown(), '');
    await tab.click('#predict');
    await tab.waitForFunction(() => window.location.hash === '#avl:+3,+1;predict');
    assert.match(await tab.$eval('[data-role="predict-question"]', (element) => element.textContent), /leaf 3 hung in as the root|Seeking/);
  });

  for (const [order, fragment] of [['the scores first', '#avl:+3,+1,+2;predict=0/0;fault=2'], ['the fault first', '#avl:+3,+1,+2;fault=2;predict=0/0']]) {
    test(`with a planted fault, ${order}, the link reads back and is written scores first`, async () => {
      await goTo(tab, '#numbers:');
      await goTo(tab, fragment);
      assert.equal(await tab.$eval('#fault', (select) => select.value), '2');
      assert.match(await scoreShown(), /; 2 operations to go/);
      assert.equal(await messageShown(), '');
      await tab.click('#predict-skip');
      assert.equal(await tab.evaluate(() => window.location.hash), '#avl:+3,+1,+2;predict=0/0.-;fault=2');
    });
  }
});

describe('an exercise drawn at random', () => {
  test('is a sequence of operations to predict, the scores from nothing', async () => {
    await goTo(tab, '#avl:+1,+2;predict=0/0.3/3');
    await tab.click('#predict-exercise');
    const link = await tab.evaluate(() => window.location.hash);
    assert.match(link, /^#avl:\+-?\d+(,\+-?\d+)+;predict$/);
    assert.match(await messageShown(), /^An exercise: /);
    const count = link.split(',').length;
    assert.equal(await tab.$eval('#steps-title', (title) => title.textContent), `Steps of operation 1 of ${count}: ${link.slice(5).split(',')[0]}`);
    assert.equal(await tab.$eval('body', (body) => body.classList.contains('predicting')), true);
  });
});
