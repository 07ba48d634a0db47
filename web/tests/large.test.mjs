// Large structures on the page: what one operation changes in a large
// drawing, the largest structure the page takes, and the views that make a
// large one readable (zoom, fit, the numbers shown where they can be read).

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeEngine, performAll } from '../src/engine.js';
import { parseFragment } from '../src/fragment.js';
import { closeShared, drawnShape, goTo, openPage, openShared, stateMarkup, typeAndPress } from './browser.mjs';
import { loadModule } from './shapes.mjs';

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
// The modules, in node, for the drawings the page's are compared with.
const engine = makeEngine((await loadModule()).module);
engine.start();

const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const fragment = () => tab.evaluate(() => window.location.hash);

const { chromium, tab } = await openShared();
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

describe('a large drawing put in over several turns', () => {
  // The module's drawing of the structure that `link` makes, as the page
  // would have it put in at once: the markup of the svg's children, but for
  // who the nodes are (their keys, addresses in the module's memory).
  const drawnAtOnce = (link) => {
    const { kind, operations } = parseFragment(link);
    engine.record(false);
    engine.clear(kind);
    performAll(engine, kind, operations);
    return tab.evaluate((svg) => {
      const box = document.createElement('div');
      box.innerHTML = svg.replaceAll('\n', '');
      return box.firstElementChild.innerHTML.replace(/ data-(key|label)="[0-9]+"/g, '');
    }, engine.stateSvg(kind));
  };
  // The state's drawing as the page shows it, in the same terms.
  const drawnNow = () => tab.$eval('[data-role="state"] > svg',
    (svg) => svg.innerHTML.replace(/ data-(key|label)="[0-9]+"/g, ''));

  // Follows `link`, and once the state's drawing is under way (its box
  // busy, part of it in) inserts `meanwhile.insert` or follows
  // `meanwhile.link`, if given. Resolves once the page is ready, to whether
  // the drawing was seen under way and whether the box or the progress line
  // still says it is.
  const follow = (link, meanwhile = {}) => tab.evaluate((next, act) => new Promise((resolve) => {
    const root = document.documentElement;
    const state = document.querySelector('[data-role="state"]');
    let busySeen = false;
    const watch = new MutationObserver(() => {
      if (!busySeen && state.getAttribute('aria-busy') === 'true' && state.querySelector('svg g > *') !== null) {
        busySeen = true;
        if (act.insert !== undefined) {
          document.getElementById('value').value = act.insert;
          document.getElementById('insert').click();
        } else if (act.link !== undefined) {
          window.location.hash = act.link;
        }
      }
      if (root.dataset.ready === '1' && !state.hasAttribute('aria-busy')) {
        watch.disconnect();
        resolve({ busySeen, busy: state.hasAttribute('aria-busy'), progress: !document.getElementById('progress').hidden });
      }
    });
    watch.observe(root, { attributes: true, subtree: true, childList: true });
    root.dataset.ready = '0';
    window.location.hash = next;
  }), link, meanwhile);

  const cases = [['avl', `#avl:${spread(3000)}`], ['numbers', `#numbers:${spread(1500)}`]];
  for (const [kind, link] of cases) {
    test(`${kind}: the drawing ends whole, as one put in at once`, async () => {
      await goTo(tab, '#bst:+1');
      assert.deepEqual(await follow(link), { busySeen: true, busy: false, progress: false });
      assert.equal(await drawnNow(), await drawnAtOnce(link));
    });
  }

  test('an insertion pressed while the drawing is under way draws the state it makes, once', async () => {
    const [, link] = cases[0];
    await goTo(tab, '#bst:+1');
    assert.deepEqual(await follow(link, { insert: '100001' }), { busySeen: true, busy: false, progress: false });
    assert.equal(await fragment(), `${link},+100001`);
    assert.equal(await drawnNow(), await drawnAtOnce(`${link},+100001`));
  });

  test('a small state drawn while a large one is under way stays, and changes in place as drawn', async () => {
    const [, link] = cases[0];
    await goTo(tab, '#bst:+1');
    assert.deepEqual(await follow(link, { link: '#avl:+5,+3' }), { busySeen: true, busy: false, progress: false });
    // Time enough for the drawing given up to have ended, had it gone on.
    await tab.evaluate(() => new Promise((resolve) => { setTimeout(resolve, 500); }));
    assert.equal(await drawnNow(), await drawnAtOnce('#avl:+5,+3'));
    await typeAndPress(tab, 'insert', 4);
    assert.equal(await drawnNow(), await drawnAtOnce('#avl:+5,+3,+4'));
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

describe('a large structure, readable', () => {
  // Where an element is drawn on the screen, and whether the box shows it.
  const placeOf = (selector) => tab.evaluate((chosen) => {
    const box = document.getElementById('state').getBoundingClientRect();
    const element = document.querySelector(chosen).getBoundingClientRect();
    const x = (element.left + element.right) / 2;
    const y = (element.top + element.bottom) / 2;
    return { x, y, inSight: x >= box.left && x <= box.right && y >= box.top && y <= box.bottom };
  }, selector);
  const drawn = () => tab.$eval('#state', (box) => {
    const svg = box.querySelector('svg').getBoundingClientRect();
    return { width: svg.width, height: svg.height, inner: box.scrollWidth, shown: box.clientWidth,
      numbers: box.parentElement.querySelectorAll('.numbers-over text').length,
      ringed: box.parentElement.querySelectorAll('.numbers-over ellipse.changed').length };
  });

  test('a search, or an insertion that changes nothing, lists its steps on a large structure and draws one once asked', async () => {
    await goTo(tab, `#numbers:${ascending(250)}`);
    for (const [button, title] of [['lookup', /^Steps of looking 498 up$/], ['insert', /^Steps of \+498, which changed nothing$/]]) {
      await typeAndPress(tab, button, 498);
      assert.match(await text('#steps-title'), title);
      assert.equal(await tab.$eval('#frame', (box) => box.querySelector('svg') === null), true);
      assert.match(await text('#status'), /^\d+ steps: press space, an arrow key or a step below to see them\.$/);
      await tab.click('#frames li:first-child button');
      assert.equal(await tab.$eval('#frame', (box) => box.querySelector('svg') !== null), true);
    }
  });

  test('1,000 nodes open on the node that changed, and zoom and fit keep it in sight', async () => {
    const values = Array.from({ length: 1000 }, (_, index) => (index * 7919) % 100003);
    await goTo(tab, `#avl:${values.map((value) => `+${value}`).join(',')}`);
    assert.ok((await placeOf(`#state circle[data-number="${values[999]}"]`)).inSight, 'the last number of the link');
    await typeAndPress(tab, 'insert', 50001);
    const changed = '#state circle[data-number="50001"]';
    assert.ok((await placeOf(changed)).inSight, 'the number inserted');
    const own = await drawn();
    // At its own size the numbers in sight are written; the root is there to pan to.
    assert.ok(own.numbers > 10 && own.numbers < 200 && own.ringed === 1, JSON.stringify(own));
    await tab.click('#zoom-in');
    const zoomed = await drawn();
    assert.ok(Math.abs(zoomed.width / own.width - 1.25) < 0.01, JSON.stringify({ own, zoomed }));
    assert.ok((await placeOf(changed)).inSight, 'zoomed in');
    // The keys and Ctrl with the wheel zoom too, in the drawing.
    await tab.focus('#state');
    await tab.keyboard.press('-');
    assert.ok(Math.abs((await drawn()).width - own.width) < 1, 'zoomed out by a key');
    const { x, y } = await placeOf(changed);
    await tab.mouse.move(x, y);
    assert.equal(await tab.$eval('#node-number', (tip) => (tip.hidden ? null : tip.textContent)), '50001');
    await tab.keyboard.down('Control');
    await tab.mouse.wheel({ deltaY: -100 });
    await tab.keyboard.up('Control');
    await tab.waitForFunction((width) => document.querySelector('#state svg').getBoundingClientRect().width > width * 1.2, {}, own.width);
    await tab.click('#fit');
    const fitted = await drawn();
    assert.ok(fitted.inner <= fitted.shown && Math.min(fitted.width, fitted.height) >= 200, JSON.stringify(fitted));
    assert.ok((await placeOf(changed)).inSight, 'fitted');
    assert.deepEqual([fitted.numbers, fitted.ringed], [0, 1], 'too small to read: the pointer shows a number, the change is ringed');
    await tab.focus('#state');
    assert.equal(await tab.$eval('#node-number', (tip) => (tip.hidden ? null : tip.textContent)), '50001', 'the keyboard in the drawing');
    await tab.click('#fit');
    assert.ok(Math.abs((await drawn()).width / own.width - 1.25) < 0.01, 'back to the zoom before the fit');
    await tab.click('#zoom-out');
  });

  test('Fill with N: a chain of 1,000 drawn whole, and 1,000 at random', async () => {
    await goTo(tab, '#bst:');
    await tab.$eval('#fill-count', (box) => { box.value = '1000'; });
    await tab.select('#fill-order', 'ascending');
    // A fill of more than a batch of operations says what it did, and draws
    // it, in a turn of the browser after its replay: both are waited for.
    const filled = (start) => tab.waitForFunction((begun) => document.getElementById('message').textContent.startsWith(begun)
      && document.querySelector('.drawing[aria-busy="true"]') === null, {}, start);
    await typeAndPress(tab, 'fill-many');
    await filled('Filled with 1 to');
    assert.equal(await text('#message'), 'Filled with 1 to 1000, in ascending order.');
    assert.equal(await fragment(), `#bst:${Array.from({ length: 1000 }, (_, index) => `+${index + 1}`).join(',')}`);
    // Fitted, the chain runs from corner to corner of a drawing as wide as
    // its box and not two boxes tall, its links as wide as at any size.
    await tab.click('#fit');
    const chain = await tab.$eval('#state', (box) => {
      const svg = box.querySelector('svg').getBoundingClientRect();
      const link = box.querySelector('line');
      return { width: svg.width, height: svg.height, inner: box.scrollWidth, shown: box.clientWidth, tall: box.clientHeight,
        stroke: getComputedStyle(link).vectorEffect };
    });
    await tab.click('#fit');
    assert.ok(chain.inner <= chain.shown && chain.width > 200 && chain.height <= 2 * chain.tall, JSON.stringify(chain));
    assert.equal(chain.stroke, 'non-scaling-stroke');
    await tab.select('#fill-order', 'random');
    await typeAndPress(tab, 'fill-many');
    await filled('Filled with 1000 random');
    assert.equal(await text('#message'), 'Filled with 1000 random numbers from 1 to 10000.');
    const numbers = await tab.$$eval('#state circle', (circles) => circles.map((circle) => Number(circle.dataset.number)));
    assert.equal(numbers.length, 1000);
    assert.ok(numbers.every((number) => number >= 1 && number <= 10000));
    for (const typed of ['0', '10001', '']) {
      await tab.$eval('#fill-count', (box, value) => { box.value = value; }, typed);
      await typeAndPress(tab, 'fill-many');
      assert.equal(await text('#message'), 'Type how many numbers to fill with, from 1 to 10,000.');
    }
    // The heap's twenty slots and the word lists have no such fill.
    for (const [kind, hidden] of [['heap', true], ['words', true], ['numbers', false]]) {
      await goTo(tab, `#${kind}:`);
      assert.equal(await tab.$eval('#fill-many-controls', (controls) => controls.hidden), hidden, kind);
    }
  });

  test('Fill at random draws what the program draws at the same second', async () => {
    // The native programs' output at 1800000000 s (web_sessions).
    const sessions = fs.readFileSync(path.join(here, 'expected_sessions.jsonl'), 'utf8').split('\n')
      .filter((line) => line !== '').map((line) => JSON.parse(line));
    const drawn = (command) => {
      const { out } = sessions.find((session) => session.command === command && session.time === 1800000000);
      return command === 'pilesort' ? [...out.matchAll(/^Inserting (\d+):/gm)].map((match) => match[1]).join(' ')
        : /^Inserting: (.*) $/m.exec(out)[1];
    };
    for (const [kind, command, noun] of [['avl', 'balancetree', 'AVL tree'], ['bst', 'prunetree', 'binary search tree'], ['heap', 'pilesort', 'max-heap']]) {
      await goTo(tab, `#${kind}:+7`);
      await tab.evaluate(() => {
        const now = Date.now;
        Date.now = () => 1800000000000 + 999;
        document.getElementById('fill').click();
        Date.now = now;
      });
      const numbers = drawn(command);
      assert.equal(await text('#message'), `Filled as ${command} fills its ${noun} at this second (1800000000): ${numbers}.`);
      assert.equal(await fragment(), `#${kind}:${numbers.split(' ').map((number) => `+${number}`).join(',')}`);
    }
  });

  test('a drawing zoomed past the threshold and back under it is as a fresh one', async () => {
    await goTo(tab, `#avl:${spread(200)}`);
    await tab.click('#zoom-in');
    await typeAndPress(tab, 'insert', 7);
    await typeAndPress(tab, 'undo');
    await tab.click('#zoom-out');
    const other = await openPage(chromium.browser, await fragment());
    assert.equal(await stateMarkup(tab), await stateMarkup(other));
    await other.close();
  });

  test('a number too wide for its circle is written inside it', async () => {
    await goTo(tab, '#avl:+-2147483648,+1234567,+5');
    const outside = await tab.$$eval('#state text[data-label]:not(.height)', (labels) => labels.filter((label) => {
      const text = label.getBoundingClientRect();
      const circle = document.querySelector(`#state circle[data-key="${label.dataset.label}"]`).getBoundingClientRect();
      return text.left < circle.left || text.right > circle.right;
    }).map((label) => label.textContent));
    assert.deepEqual(outside, []);
  });

  test('a long list scrolls rather than shrink its words, fitted too', async () => {
    await goTo(tab, `#words:${Array.from({ length: 300 }, (_, index) => `+word${index}`).join(',')}`);
    const height = () => tab.$eval('#state text[data-label]', (label) => label.getBoundingClientRect().height);
    const own = await height();
    await tab.click('#fit');
    assert.ok(await height() >= 0.7 * own, `${await height()} px against ${own}`);
    await tab.click('#fit');
  });

  test('the heap\'s swap arc crosses none of its numbers', async () => {
    await goTo(tab, '#heap:+1,+2,+3,+4,+5,+6,+7');
    await tab.focus('body');
    await tab.keyboard.press('Home');
    let crossed = null;
    for (let step = 0; step < 12 && crossed === null; step += 1) {
      crossed = await tab.evaluate(() => {
        const arc = document.querySelector('#frame path.swap');
        if (arc === null) {
          return null;
        }
        const a = arc.getBBox();
        return [...document.querySelectorAll('#frame text')].filter((label) => {
          const b = label.getBBox();
          return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        }).map((label) => label.textContent);
      });
      await tab.keyboard.press('ArrowRight');
    }
    assert.deepEqual(crossed, []);
    // Drawn no smaller than its numbers read.
    assert.ok(await tab.$eval('#frame svg', (svg) => svg.getBoundingClientRect().width) >= 560);
  });
});
