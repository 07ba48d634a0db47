// Long work on the page, in headless chromium: a long program run and a
// long replay of a link are done a few milliseconds at a time, with a line
// that says how far they have gone, and the page answers meanwhile. The
// tests act at the moment the progress line appears (an observer of the
// page's own elements), so none of them depends on how fast the machine is.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { drawnShape, launch, openPage } from './browser.mjs';
import { loadModule, shapeOfSvg } from './shapes.mjs';
import { makeEngine, perform, performAll } from '../src/engine.js';
import { kSlice, makeLane } from '../src/slices.js';

let chromium;
before(async () => {
  chromium = await launch();
});
after(async () => {
  await chromium.close();
});

// Runs `act` (a function's source, given the progress line) in the page as
// soon as the element `selector` is shown, and resolves with what it returns.
const whenShown = (tab, selector, act) => tab.evaluate((chosen, source) => new Promise((resolve) => {
  const line = document.querySelector(chosen);
  const watch = new MutationObserver(() => {
    if (!line.hidden) {
      watch.disconnect();
      resolve(new Function('line', source)(line));
    }
  });
  watch.observe(line, { attributes: true, attributeFilter: ['hidden'] });
}), selector, act);

// A text whose tally takes wordtally seconds: 3 MB of words drawn from
// 30,000, each one's place in the sorted list a long walk.
function longText() {
  let state = 12345;
  const next = () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return state >>> 8;
  };
  const words = Array.from({ length: 30000 }, () => next().toString(36));
  const lines = [];
  for (let length = 0; length < 3_000_000;) {
    const line = Array.from({ length: 10 }, () => words[next() % words.length]).join(' ');
    lines.push(line);
    length += line.length + 1;
  }
  return `${lines.join('\n')}\n`;
}

const terminalNow = (tab) => tab.evaluate(() => ({
  state: document.getElementById('terminal').dataset.state,
  text: document.getElementById('terminal').textContent,
  status: document.getElementById('program-status').textContent,
  progressShown: !document.getElementById('program-progress').hidden,
  stopShown: !document.getElementById('program-stop').hidden,
}));

describe('a long run at the terminal', () => {
  test('shows how far it has gone, and Stop ends it there', async () => {
    const tab = await openPage(chromium.browser, '#run:');
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, longText());
    await tab.select('#program', 'wordtally');
    const said = whenShown(tab, '#program-progress', `
      const text = line.textContent;
      document.getElementById('program-stop').click();
      return text;`);
    await tab.click('#program-run');
    assert.match(await said, /^wordtally runs: [0-9,]+ of 3,000 KB read$/);
    const now = await terminalNow(tab);
    assert.equal(now.state, 'stopped');
    assert.match(now.text, /\[wordtally stopped\]\n$/);
    assert.equal(now.status, 'wordtally was stopped before it ended.');
    assert.equal(now.progressShown, false);
    assert.equal(now.stopShown, false);
    // The program does no more: nothing is written after the stop, and a
    // new run starts as before.
    await tab.evaluate(() => new Promise((resolve) => { setTimeout(resolve, 200); }));
    assert.equal((await terminalNow(tab)).text, now.text);
    await tab.$eval('#program-text', (box) => { box.value = 'b a b\n'; });
    await tab.click('#program-run');
    await tab.waitForSelector('#terminal[data-state="ended"]');
    assert.match((await terminalNow(tab)).text, /a\t1\nb\t2\nwordtally ended with status 0\.\n$/);
    await tab.close();
  });

  // wordbrowse reads its file from the file system, which never waits: the
  // browser gets its turns in the building of the list.
  test('a long computation between reads lets the browser in, and Stop ends it', async () => {
    const tab = await openPage(chromium.browser, '#run:');
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, longText());
    await tab.select('#program', 'wordbrowse');
    const state = tab.evaluate(() => new Promise((resolve) => {
      const screen = document.getElementById('terminal');
      const watch = new MutationObserver(() => {
        if (screen.dataset.state === 'running') {
          watch.disconnect();
          setTimeout(() => {
            const now = screen.dataset.state;
            document.getElementById('program-stop').click();
            resolve(now);
          }, 0);
        }
      });
      watch.observe(screen, { attributes: true, attributeFilter: ['data-state'] });
    }));
    await tab.click('#program-run');
    assert.equal(await state, 'running');
    assert.equal((await terminalNow(tab)).state, 'stopped');
    await tab.close();
  });

  test('a run that ends takes its progress line and its Stop away', async () => {
    const tab = await openPage(chromium.browser, '#run:');
    const line = 'the cat saw the dog and the dog saw the cat again and again\n';
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, line.repeat(40000));
    await tab.select('#program', 'wordtally');
    const shown = whenShown(tab, '#program-progress', 'return line.textContent;');
    await tab.click('#program-run');
    assert.match(await shown, /^wordtally runs: /);
    await tab.waitForSelector('#terminal[data-state="ended"]');
    const now = await terminalNow(tab);
    assert.match(now.text, /the\t160000\nwordtally ended with status 0\.\n$/);
    assert.equal(now.progressShown, false);
    assert.equal(now.stopShown, false);
    await tab.close();
  });
});

// Past 200 nodes a list beside the terminal is shown by its print alone:
// thousands of boxes would cost the browser more than the run.
test('a list of more than 200 nodes beside the terminal is its print, not drawn', async () => {
  const tab = await openPage(chromium.browser, '#run:');
  await tab.select('#program', 'wordtally');
  for (const count of [200, 201]) {
    const words = Array.from({ length: count }, (_, at) => `w${String(at).padStart(3, '0')}`);
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, `${words.join(' ')}\n`);
    await tab.click('#program-run');
    await tab.waitForSelector('#terminal[data-state="ended"]');
    const picture = await tab.evaluate(() => ({
      drawn: document.querySelector('[data-role="program-picture"] svg') !== null,
      printed: document.querySelector('[data-role="program-list"]').textContent,
      caption: document.getElementById('program-picture-caption').textContent,
    }));
    assert.equal(picture.printed, words.map((word) => `${word}\t1\n`).join(''));
    assert.equal(picture.drawn, count === 200);
    assert.equal(picture.caption, count === 200 ? 'The structure as the program released it'
      : 'The structure as the program released it, as its program prints it: a list this long is not drawn');
  }
  await tab.close();
});

describe('a long replay of a link', () => {
  // 12,000 operations on the number list, each a walk along thousands of
  // nodes, so that the replay lasts much longer than one slice on any
  // machine: insertions spread over a range, every third one deleted
  // again, and one deletion of a number not there, which the page says it
  // refused.
  const operations = [];
  for (let at = 0; at < 9000; at += 1) {
    operations.push({ type: 'insert', value: (at * 7919) % 100003 });
    if (at % 3 === 2) {
      operations.push({ type: 'delete', value: ((at - 1) * 7919) % 100003 });
    }
  }
  operations.splice(5000, 0, { type: 'delete', value: 100004 });
  const link = `#numbers:${operations.map((operation) => `${operation.type === 'insert' ? '+' : '-'}${operation.value}`).join(',')}`;

  // The same operations done at once, under node, on the same modules.
  async function unsliced() {
    const engine = makeEngine((await loadModule()).module);
    engine.start();
    engine.record(false);
    engine.clear('numbers');
    let failure = null;
    for (const operation of operations) {
      const outcome = perform(engine, 'numbers', operation);
      failure ??= outcome.done ? null : outcome.message;
    }
    return { shape: shapeOfSvg(engine.stateSvg('numbers'), 'numbers'), count: engine.count('numbers'), failure };
  }

  test('ends in the state and message of the replay done at once, the page answering meanwhile', async () => {
    const tab = await openPage(chromium.browser, '#avl:');
    // As the progress line appears, an insertion is asked for: it must wait
    // for the replay, rather than be done on a tree half made again.
    const asked = whenShown(tab, '#progress', `
      const text = line.textContent;
      document.getElementById('value').value = '5';
      document.getElementById('insert').click();
      return { text, message: document.getElementById('message').textContent };`);
    await tab.evaluate((next) => { window.location.hash = next; }, link);
    const during = await asked;
    assert.match(during.text, /^Replaying the link: [0-9,]+ of 12,001 operations done$/);
    assert.equal(during.message, 'The link is still being replayed: try again once it is done.');
    await tab.waitForSelector('html[data-ready="1"]');
    const expected = await unsliced();
    assert.deepEqual(await drawnShape(tab), expected.shape);
    assert.equal(await tab.$eval('#count', (count) => count.textContent), `${expected.count} nodes`);
    assert.equal(await tab.$eval('#message', (message) => message.textContent), expected.failure);
    assert.equal(await tab.$eval('#progress', (line) => line.hidden), true);
    assert.equal(await tab.evaluate(() => window.location.hash), link);
    await tab.close();
  });

  test('another link followed meanwhile replaces it', async () => {
    const tab = await openPage(chromium.browser, '#avl:');
    const followed = whenShown(tab, '#progress', "window.location.hash = '#avl:+2,+1'; return true;");
    // The second link names another structure; its count shows that the
    // page drew it, and nothing of the first after it.
    await tab.evaluate((next) => { window.location.hash = next; }, link);
    await followed;
    await tab.waitForFunction(() => window.location.hash === '#avl:+2,+1'
      && document.documentElement.dataset.ready === '1');
    // Whatever the first replay had left to do is not done after.
    await tab.evaluate(() => new Promise((resolve) => { setTimeout(resolve, 300); }));
    assert.equal(await tab.$eval('#count', (count) => count.textContent), '2 nodes');
    assert.equal(await tab.$eval('#progress', (line) => line.hidden), true);
    await tab.close();
  });
});

// The glue's batches (engine.replay) do what the operations one call each
// do: the same state, print, count and first message, refusals and a
// failed allocation part way included.
describe('a replay in batches', () => {
  const cases = [
    { kind: 'avl', operations: ['+5', '+3', '+8', '-4', '+1', '-5', '-5', '+9', '+2'] },
    { kind: 'bst', operations: ['+5', '+3', '+3', '-7', '+8', '-3', '-3', '+4'] },
    { kind: 'heap', operations: ['-', ...Array.from({ length: 22 }, (_, at) => `+${(at * 37) % 50}`), '-', '-', '+99'] },
    { kind: 'numbers', operations: ['+5', '+5', '+2', '-9', '+7', '-5', '+5', '--1', '+-1'] },
  ];
  const parsed = (text) => (text === '-' ? { type: 'take' }
    : { type: text[0] === '+' ? 'insert' : 'delete', value: Number(text.slice(1)) });

  async function freshEngine() {
    const engine = makeEngine((await loadModule()).module);
    engine.start();
    engine.record(false);
    return engine;
  }
  // Who a node is (its address) differs, the batch taking memory of its own.
  const stateOf = (engine, kind) => ({
    svg: engine.stateSvg(kind).replace(/ data-(key|label)="[0-9]+"/g, ''),
    text: engine.stateText(kind),
    count: engine.count(kind),
  });

  for (const { kind, operations } of cases) {
    test(`${kind}: ${operations.join(',')}`, async () => {
      const list = operations.map(parsed);
      // The N-th allocation from the start failing, for N from none to past the last.
      for (let nth = 0; nth <= list.length + 1; nth += 1) {
        const [batched, single] = [await freshEngine(), await freshEngine()];
        const messages = [batched, single].map((engine, side) => {
          engine.clear(kind);
          engine.failAllocation(nth);
          if (side === 0) {
            return performAll(engine, kind, list);
          }
          let failure = null;
          for (const operation of list) {
            const outcome = perform(engine, kind, operation);
            failure ??= outcome.done ? null : outcome.message;
          }
          return failure;
        });
        assert.equal(messages[0], messages[1], `failing allocation ${nth}`);
        assert.deepEqual(stateOf(batched, kind), stateOf(single, kind), `failing allocation ${nth}`);
      }
    });
  }

  // A list is encoded into the glue's pairs once (history.js), and every
  // replay of it copies its batches from there: done again, in pieces as
  // the controller cuts a link, after a refusal has written its result into
  // the glue's batch, it does what it did the first time.
  test('a list replayed again in pieces does what it did the first time', async () => {
    for (const { kind, operations } of cases) {
      const list = operations.map(parsed);
      const [batched, single] = [await freshEngine(), await freshEngine()];
      single.clear(kind);
      let expected = null;
      for (const operation of list) {
        const outcome = perform(single, kind, operation);
        expected ??= outcome.done ? null : outcome.message;
      }
      for (let round = 1; round <= 2; round += 1) {
        batched.clear(kind);
        let failure = null;
        for (let from = 0; from < list.length; from += 4) {
          const refused = performAll(batched, kind, list, from, Math.min(from + 4, list.length));
          failure ??= refused;
        }
        assert.equal(failure, expected, `${kind}, round ${round}`);
        assert.deepEqual(stateOf(batched, kind), stateOf(single, kind), `${kind}, round ${round}`);
      }
    }
  });
});

describe('a lane of work, under node', () => {
  test('does a piece at each turn however late each slice begins, and says progress only of pieces done', { timeout: 10000 }, async () => {
    // A clock a whole slice on at every reading, as on a loaded machine.
    // (Defined, not assigned: Node 18's performance.now is read-only.)
    const own = Object.getOwnPropertyDescriptor(performance, 'now');
    let clock = 0;
    Object.defineProperty(performance, 'now', {
      configurable: true,
      writable: true,
      value: () => {
        clock += kSlice;
        return clock;
      },
    });
    try {
      const done = [];
      const said = [];
      await makeLane((text) => said.push(text)).run(3, (index) => done.push(index), (count) => `${count} of 3`);
      assert.deepEqual(done, [0, 1, 2]);
      assert.deepEqual(said, ['1 of 3', '2 of 3', null]);
    } finally {
      if (own === undefined) {
        delete performance.now;
      } else {
        Object.defineProperty(performance, 'now', own);
      }
    }
  });
});
