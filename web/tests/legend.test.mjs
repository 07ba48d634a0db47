// The legends beside the drawings, in headless chromium: at every step of
// every test sequence each mark drawn is in the step's legend, in the
// colour its swatch shows, and the legend names nothing the step does not
// draw; the words for a structure and a broken verdict are its own. And the
// page's other words for a learner: a contract comes after a line in plain
// words, and the message beside the box says what was done in the page's
// colour, a refusal in red.

import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { closeShared, goTo, openShared, typeAndPress } from './browser.mjs';
import { expected as sequences } from './shapes.mjs';

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

// Shows each step of the last operation in turn and returns, in words,
// what its legend and its drawing disagree on.
const legendProblems = () => tab.evaluate(() => {
  const problems = [];
  const drawing = document.getElementById('frame');
  const legend = document.getElementById('frame-legend');
  for (const button of document.querySelectorAll('#frames button')) {
    button.click();
    const step = button.textContent;
    const explained = new Set();
    for (const entry of legend.querySelectorAll('[data-drawn]')) {
      const drawn = [...drawing.querySelectorAll(entry.dataset.drawn)];
      if (drawn.length === 0) {
        problems.push(`${step}: the legend's "${entry.textContent.trim()}" is not drawn`);
      }
      const colour = getComputedStyle(entry.querySelector('.swatch')).backgroundColor;
      for (const element of drawn) {
        explained.add(element);
        const style = getComputedStyle(element);
        const painted = element.tagName === 'path' || entry.dataset.paint === 'stroke' ? style.stroke : style.fill;
        if (painted !== colour) {
          problems.push(`${step}: ${element.outerHTML} drawn in ${painted}, its legend's swatch ${colour}`);
        }
      }
    }
    for (const element of drawing.querySelectorAll('[data-mark], [data-path], path.swap')) {
      if (!explained.has(element)) {
        problems.push(`${step}: ${element.outerHTML} is marked, and the legend says nothing of it`);
      }
    }
  }
  return problems;
});

describe('every mark drawn at every step of the test sequences is in its legend, in its colour', () => {
  for (const sequence of sequences) {
    test(sequence.name, async () => {
      const [kind, steps] = sequence.fragment.slice(1).split(':');
      const operations = steps.split(',');
      for (let count = 1; count <= operations.length; count += 1) {
        const fragment = `#${kind}:${operations.slice(0, count).join(',')}`;
        await goTo(tab, fragment);
        assert.deepEqual(await legendProblems(), [], fragment);
      }
    });
  }
});

// The words of the step legend once the step captioned `caption` is shown.
async function stepLegend(fragment, caption) {
  await goTo(tab, fragment);
  return tab.evaluate((wanted) => {
    const button = [...document.querySelectorAll('#frames button')].find((each) => each.textContent === wanted);
    button.click();
    return {
      marks: [...document.querySelectorAll('#frame-legend [data-mark]')].map((entry) => [entry.dataset.mark, entry.textContent.trim()]),
      text: document.getElementById('frame-legend').textContent,
    };
  }, caption);
}

describe('the words of a legend are the step\'s and the structure\'s own', () => {
  test('a list\'s node linked in is the new node, beside its predecessor; a search\'s nodes are the locus and the predecessor', async () => {
    const linked = await stepLegend('#numbers:+2,+3', '3 linked in after 2');
    assert.deepEqual(linked.marks.map(([name]) => name), ['new', 'predecessor']);
    assert.match(linked.marks[0][1], /the new node/);
    const walked = await stepLegend('#numbers:+2,+4,+3', 'the search stops at 4, not less than 3: 3 is not in the list');
    assert.deepEqual(walked.marks.map(([name]) => name), ['locus', 'predecessor']);
  });

  test('an orange step says which invariant is broken, in words, and what mends it', async () => {
    const leaf = await stepLegend('#avl:+1,+2,+3', 'leaf 3 hung in below 2');
    assert.match(leaf.text, /\(2\) height broken, the rule that each node stores its true height/);
    assert.match(leaf.text, /the climb back up to the root sets each one/);
    const heap = await stepLegend('#heap:+1,+2', '2 placed in slot 1, the first free one');
    assert.match(heap.text, /heap order broken, the rule that no value is greater than its parent's/);
    const done = await stepLegend('#avl:+1,+2,+3', 'restored: every node balanced again');
    assert.match(done.text, /every invariant holds/);
    assert.doesNotMatch(done.text, /orange/);
  });

  test('the drawing\'s legend explains the labels and invariants its structure has, and no other\'s', async () => {
    const legendOf = async (fragment) => {
      await goTo(tab, fragment);
      return tab.$eval('#state-legend', (legend) => legend.textContent);
    };
    const avl = await legendOf('#avl:+1');
    assert.match(avl, /"h2 b-1" is a node of height 2 whose right subtree is one level taller than its left/);
    assert.match(avl, /\(3\) balance: every node's balance \(left height minus right height\) is -1, 0 or \+1/);
    const bst = await legendOf('#bst:+1');
    assert.doesNotMatch(bst, /balance|h2 b-1|slot|NULL/);
    assert.match(await legendOf('#heap:+1'), /slot 0 first/);
    const words = await legendOf('#words:+a');
    assert.match(words, /how many times its word was counted/);
    assert.doesNotMatch(words, /rear|back links/);
    assert.match(await legendOf('#biwords:+a'), /\(3\) back links and rear: /);
  });
});

test('a contract shown beside the code comes after a line in plain words', async () => {
  await goTo(tab, '#avl:+7');
  const note = await tab.$eval('[data-role="code-comment"]', (comment) => comment.textContent);
  assert.match(note, /^The frame shows the structure as avl::AVL_Insert left it\. Walks down from the root to an empty place, hangs a new leaf there,[^\n]*\n\nIts contract \(avl\/avl\.h, /);
});

describe('the message beside the box', () => {
  // The message, whether it is a refusal, and whether it is drawn in the
  // page's colour or in the colour of a failure.
  const message = () => tab.$eval('#message', (shown) => {
    const probe = document.createElement('span');
    probe.style.color = 'var(--failure)';
    document.body.append(probe);
    const colours = { page: getComputedStyle(document.body).color, failure: getComputedStyle(probe).color };
    probe.remove();
    const colour = getComputedStyle(shown).color;
    return {
      text: shown.textContent,
      refused: shown.classList.contains('refused'),
      colour: Object.keys(colours).find((name) => colours[name] === colour) ?? colour,
    };
  });

  test('says what was done in the page\'s colour and what was refused in red', async () => {
    await goTo(tab, '#heap:+1');
    const cases = [
      ['take', undefined, { text: 'Took out 1.', refused: false, colour: 'page' }],
      ['take', undefined, { text: 'The heap is empty: there is nothing to take out.', refused: true, colour: 'failure' }],
      ['lookup', '4', { text: '4 is not there.', refused: false, colour: 'page' }],
      ['insert', 'four', { refused: true, colour: 'failure' }],
      ['clear', undefined, { text: 'Cleared.', refused: false, colour: 'page' }],
    ];
    for (const [button, value, wanted] of cases) {
      await typeAndPress(tab, button, value);
      const { text, ...shown } = await message();
      assert.deepEqual(wanted.text === undefined ? shown : { text, ...shown }, wanted, `${button} ${value ?? ''}`);
      assert.notEqual(text, '');
    }
  });

  test('a link whose steps a module refuses says so in red', async () => {
    await goTo(tab, '#bst:+5,-4');
    assert.deepEqual(await message(), { text: '4 is not in the tree: nothing was deleted.', refused: true, colour: 'failure' });
  });
});
