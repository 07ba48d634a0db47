// The learner's page in headless chromium: the index and its links, the
// worked examples against the pictures in docs/, the text views against the
// native modules' own prints (expected_prints.txt), the colours under either
// system setting, the keyboard alone, and the page folder served as it is by
// a plain web server.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { closeShared, drawnShape, goTo, openShared, pagePath } from './browser.mjs';
import { kinds } from '../src/fragment.js';
import { programs } from '../src/programs.js';
import { structures } from '../src/structures.js';
import { expected, shapeOfSvg } from './shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const docs = path.resolve(here, '../../docs');

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

// Does `act` (a click, a key) that changes the fragment, and waits until the
// page has drawn what the new one names.
async function follow(page, act) {
  await page.evaluate(() => { document.documentElement.dataset.ready = '0'; });
  await act();
  await page.waitForSelector('html[data-ready="1"]');
}
const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const homeShown = () => tab.$eval('#home', (home) => !home.hidden && home.getBoundingClientRect().height > 0);
const links = (selector) => tab.$$eval(selector, (anchors) => anchors.map((anchor) => ({
  href: anchor.getAttribute('href'), text: anchor.textContent, example: anchor.dataset.example ?? null })));

// The print of each sequence's final state, as the native modules write it:
// {name, fragment, print}.
const prints = (() => {
  const parts = fs.readFileSync(path.join(here, 'expected_prints.txt'), 'utf8').split(/^# (.*)\n/m);
  const found = [];
  for (let at = 1; at < parts.length; at += 2) {
    const [name, fragment] = parts[at].split(' ');
    found.push({ name, fragment, print: parts[at + 1] });
  }
  return found;
})();

describe('the index', () => {
  test('an empty fragment shows it; "#avl:" is still the empty tree', async () => {
    await goTo(tab, '');
    assert.ok(await homeShown());
    assert.equal(await tab.$eval('#view', (view) => view.hidden), true);
    await goTo(tab, '#avl:');
    assert.equal(await homeShown(), false);
    assert.equal(await text('#title'), 'The AVL tree');
    assert.equal(await tab.$eval('[data-role="state"]', (state) => state.childElementCount), 0);
  });

  test('it lists the six structures and the six programs, each with its line and link', async () => {
    await goTo(tab, '');
    const cards = await tab.$$eval('#home .card', (items) => items.map((item) => ({
      name: item.querySelector('h3').textContent, href: item.querySelector('h3 a').getAttribute('href'),
      line: item.querySelector('p').textContent })));
    assert.deepEqual(cards.map((card) => [card.name, card.href]), [
      ['AVL tree', '#avl:'], ['Binary search tree', '#bst:'], ['Max-heap', '#heap:'],
      ['Number list', '#numbers:'], ['One-way word list', '#words:'], ['Two-way word list', '#biwords:']]);
    assert.ok(cards.every((card) => card.line.length > 40), JSON.stringify(cards));
    const runs = await tab.$$eval('#home .programs li', (items) => items.map((item) => [
      item.querySelector('a').getAttribute('href'), item.textContent]));
    // Each a run's link; wordbrowse's holds its file too (below).
    assert.deepEqual(runs.map(([href]) => href.replace(/;.*/, '')),
      ['wordtally', 'wordbrowse', 'numberset', 'prunetree', 'balancetree', 'pilesort'].map((name) => `#run:${name}`));
    assert.ok(runs.every(([, line]) => line.length > 40));
  });

  // A link to a structure the page has opens it cleanly: the checker holds,
  // and no message, but for the one whose point is a step the module refuses. Links to structures the page does not have yet are only
  // checked for their form above.
  test('every link to a structure the page has opens it, and the home link comes back', async () => {
    await goTo(tab, '');
    const all = (await links('#home a')).filter((link) => kinds.includes(link.href.slice(1).split(':')[0]));
    assert.ok(all.length >= 3 + 12 + 11, `${all.length} links`);
    for (const link of all) {
      await goTo(tab, '');
      await follow(tab, () => tab.click(`#home a[href="${link.href}"]`));
      assert.equal(await tab.evaluate(() => window.location.hash), link.href);
      const refused = link.href === '#numbers:+5,+3,+9,+5' ? '5 is in the list already: nothing changed.' : '';
      assert.equal(await text('#message'), refused, link.href);
      assert.match(await text('#verdict'), /hold/, link.href);
      await follow(tab, () => tab.click('#home-link'));
      assert.ok(await homeShown(), link.href);
    }
  });
});

// What each "What to try" says happens, as the page shows it: the shape
// drawn, the captions of the last operation's steps (in order, each matched
// by a pattern), and a message. Every try has its row here.
const tried = {
  '#avl:+1,+2,+3,+4,+5,+6,+7': { shape: '(((. 1 .) 2 (. 3 .)) 4 ((. 5 .) 6 (. 7 .)))', steps: [/rotate left/] },
  '#bst:+1,+2,+3,+4,+5,+6,+7': { shape: '(. 1 (. 2 (. 3 (. 4 (. 5 (. 6 (. 7 .)))))))' },
  '#avl:+3,+1,+2': { steps: [/leaf 2/, /rotate left/, /rotate right/, /restored/], rotations: 2 },
  '#avl:+5,+5,+5,+5,+5,+5': { shape: '(((. 5 .) 5 (. 5 .)) 5 (. 5 (. 5 .)))', steps: [/right-right case/, /rotate left/] },
  '#avl:+2,+1,+4,+3,+5,-1': { shape: '((. 2 (. 3 .)) 4 (. 5 .))', steps: [/unbalanced at 2: balance -2/, /right-even case at 2/, /rotate left at 2/], rotations: 1 },
  '#bst:+50,+30,+70,+20,+60,+80,+65,-20': { shape: '((. 30 .) 50 ((. 60 (. 65 .)) 70 (. 80 .)))', steps: [/found 20: a leaf/] },
  '#bst:+50,+30,+70,+20,+60,+80,+65,-60': { shape: '(((. 20 .) 30 .) 50 ((. 65 .) 70 (. 80 .)))', steps: [/found 60: one child/] },
  '#bst:+50,+30,+70,+20,+60,+80,+65,-50': { shape: '(((. 20 .) 30 .) 60 ((. 65 .) 70 (. 80 .)))', steps: [/two children/, /successor 60/] },
  '#bst:+4,+2,+6,+1,+3,+5,+7': { shape: '(((. 1 .) 2 (. 3 .)) 4 ((. 5 .) 6 (. 7 .)))' },
  '#heap:+1,+2,+3,+4,+5,+6,+7': { steps: [/7 placed/, /7 moves up/, /swap slots 0 and 2: 7 moves up/] },
  '#heap:+31,+4,+58,+4,+17,-': { shape: [31, 17, 4, 4], steps: [/the last value, 4, moved into slot 0/, /4 moves down/, /took out 58/] },
  // Filled: one more is refused.
  '#heap:+1,+4,+7,+10,+13,+16,+19,+22,+25,+28,+31,+34,+37,+40,+43,+46,+49,+52,+55,+58': { insert: 5, message: /The heap is full/ },
  '#numbers:+5,+3,+9,+5': { shape: [3, 5, 9], steps: [/is there already: the list is unchanged/], message: /5 is in the list already/ },
  '#numbers:+5,+3,+9,-3': { shape: [5, 9], steps: [/the front is now the node after it/] },
  '#numbers:+1,+2,+3,+4,+5,+6': { steps: [/moves on to 2/, /moves on to 3/, /moves on to 4/, /moves on to 5/, /moves on to the end/, /6 linked in after 5/] },
  '#words:+the,+cat,+saw,+the': { shape: [['cat', 1], ['saw', 1], ['the', 2]], steps: [/count/] },
  '#words:+cat,+bat,+Cat': { shape: [['Cat', 1], ['bat', 1], ['cat', 1]], steps: [/"Cat" linked in at the front/] },
  '#biwords:+the,+cat,+saw,+the,+dog,-saw': {
    shape: { next: [['cat', 1], ['dog', 1], ['the', 2]], back: [['the', 2], ['dog', 1], ['cat', 1]] }, steps: [/"saw" unlinked: "dog" now links past it/],
  },
  '#biwords:+m,+z,+a': { shape: { next: [['a', 1], ['m', 1], ['z', 1]], back: [['z', 1], ['m', 1], ['a', 1]] }, steps: [/"a" linked in at the front/] },
};

describe('what to try', () => {
  test('every try does what its text says', async () => {
    assert.deepEqual(Object.keys(tried).sort(), structures.flatMap((structure) => structure.tries.map(([href]) => href)).sort());
    for (const [href, { shape, steps = [], rotations, insert, message }] of Object.entries(tried)) {
      await goTo(tab, href);
      if (insert !== undefined) {
        await tab.$eval('#value', (box, typed) => { box.value = typed; }, String(insert));
        await tab.click('#insert');
      }
      if (shape !== undefined) {
        assert.deepEqual(await drawnShape(tab), shape, href);
      }
      const captions = await tab.$$eval('#frames li', (items) => items.map((item) => item.textContent));
      let at = 0;
      for (const step of steps) {
        at = captions.findIndex((caption, index) => index >= at && step.test(caption)) + 1;
        assert.ok(at > 0, `${href}: no step ${step} in order in ${JSON.stringify(captions)}`);
      }
      if (rotations !== undefined) {
        assert.equal(captions.filter((caption) => /^rotate/.test(caption)).length, rotations, href);
      }
      assert.match(await text('#message'), message ?? /^$/, href);
    }
  });
});

// The programs' links from the index, as a learner first meets them: each
// program waits for what its line says to type, or runs to its end when it
// says there is nothing to type; wordbrowse opens on its menu with a sample
// text in the box, and wordtally says to type words and end with Ctrl-D.
describe('the programs\' links from the index', () => {
  const terminal = () => tab.$eval('#terminal', (screen) => ({
    state: screen.dataset.state, text: screen.textContent,
    err: [...screen.querySelectorAll('.err')].map((span) => span.textContent).join(''),
  }));
  for (const program of programs) {
    test(program.name, async () => {
      await goTo(tab, '');
      const line = await tab.$eval(`#home .programs a[href^="#run:${program.name}"]`, (anchor) => anchor.closest('li').textContent);
      assert.ok(line.endsWith(program.type), line);
      // The page is ready again once it has taken the link, its run begun:
      // until then the terminal still shows the last test's run.
      await tab.evaluate(() => { document.documentElement.dataset.ready = '0'; });
      await tab.click(`#home .programs a[href^="#run:${program.name}"]`);
      await tab.waitForSelector('html[data-ready="1"]');
      await tab.waitForFunction(() => ['waiting', 'ended', 'failed'].includes(document.getElementById('terminal').dataset.state), { timeout: 20000 });
      const now = await terminal();
      assert.equal(now.err, '', program.name);
      assert.equal(now.state, /^Nothing to type/.test(program.type) ? 'ended' : 'waiting', program.name);
      if (program.name === 'wordbrowse') {
        assert.equal(await tab.$eval('#program-text', (box) => box.value), program.sample.text);
        assert.equal(await tab.$eval('#program-file-name', (box) => box.value), 'pets.txt');
        assert.match(now.text, /^\$ wordbrowse pets\.txt\nSelect Q\)uit, F\)orward print, B\)ackward print, D\)elete: $/);
      }
      if (program.name === 'wordtally') {
        assert.equal(now.text, `$ wordtally\n${program.type}\n`);
        assert.match(program.type, /Ctrl-D/);
      }
    });
  }
  after(() => goTo(tab, ''));
});

// The last state of a picture in docs/, in the notation of the shapes.
function lastPictureShape(name, kind) {
  const svg = fs.readFileSync(path.join(docs, `${name}.svg`), 'utf8');
  const groups = svg.split('<g data-state="');
  return shapeOfSvg(groups[groups.length - 1], kind);
}

describe('the worked examples', () => {
  test('each one of the pictures in docs/ is listed under its structure, and replays to the picture\'s last state', async () => {
    await goTo(tab, '');
    const examples = await links('#home a[data-example]');
    // The pictures of states, as the tool in docs/draw/ draws them; other
    // pictures (the benchmarks') have none.
    const pictures = fs.readdirSync(docs).filter((file) => file.endsWith('.svg')
      && fs.readFileSync(path.join(docs, file), 'utf8').includes('<g data-state="'))
      .map((file) => file.replace(/\.svg$/, '')).sort();
    assert.deepEqual(examples.map((example) => example.example).sort(), pictures);
    for (const example of examples) {
      const kind = example.href.slice(1).split(':')[0];
      const card = await tab.$eval(`#home a[data-example="${example.example}"]`, (anchor) => anchor.closest('.card').id);
      assert.equal(card, `home-${kind}`);
      await goTo(tab, example.href);
      assert.deepEqual(await drawnShape(tab), lastPictureShape(example.example, kind), example.example);
      assert.match(await text('#verdict'), /hold/);
      // Where the page's own tests replay the same steps, the native shape agrees too.
      const native = expected.find((sequence) => sequence.fragment === example.href);
      if (native !== undefined) {
        assert.deepEqual(await drawnShape(tab), native.shapes.at(-1));
      }
    }
  });
});

describe('the text views', () => {
  test('the state\'s text view is the native print of the same steps', async () => {
    for (const sequence of prints) {
      await goTo(tab, sequence.fragment);
      const view = await tab.$eval('#state-text', (pre) => ({ text: pre.textContent, note: pre.classList.contains('note') }));
      if (sequence.print === '' || sequence.print === '\n') {
        assert.ok(view.note, sequence.name);
        assert.match(view.text, /empty/, sequence.name);
      } else {
        assert.deepEqual(view, { text: sequence.print, note: false }, sequence.name);
      }
    }
  });

  test('each step\'s text view is the print at that step', async () => {
    // [fragment, the steps after the first, the print then, the last print]
    const cases = [
      // The chain before the rotation (after the two steps of the descent),
      // then the balanced tree.
      ['#avl:+1,+2,+3', 2, '\t\t3\n\t2\n1\n', '\t3\n2\n\t1\n'],
      // The tree as the deletion finds it, then with 60 moved up.
      ['#bst:+50,+30,+70,+60,-50', 0, '\t70\n\t\t60\n50\n\t30\n', '\t70\n60\n\t30\n'],
      // 58 placed in the last slot, then at the top.
      ['#heap:+31,+4,+58', 0, '    31     4    58\n', '    58     4    31\n'],
    ];
    for (const [fragment, steps, early, last] of cases) {
      await goTo(tab, fragment);
      assert.equal(await text('#frame-text'), last, fragment);
      await tab.focus('body');
      await tab.keyboard.press('Home');
      for (let step = 0; step < steps; step += 1) {
        await tab.keyboard.press('ArrowRight');
      }
      assert.equal(await text('#frame-text'), early, fragment);
    }
  });

  test('past 200 nodes the state\'s print is written once the views are shown', async () => {
    const values = Array.from({ length: 300 }, (_, index) => (index * 7919) % 100003);
    await goTo(tab, `#bst:${values.map((value) => `+${value}`).join(',')}`);
    assert.match(await text('#state-text'), /^300 nodes: press Text view/);
    await tab.click('#text-view');
    const lines = (await text('#state-text')).split('\n').slice(0, -1);
    await tab.click('#text-view');
    // The print goes from the greatest number down, each on its own line.
    assert.deepEqual(lines.map((line) => Number(line.trim())), [...values].sort((a, b) => b - a));
  });

  test('they are in the accessibility tree, named, and the toggle shows them', async () => {
    await goTo(tab, '#avl:+2,+1,+3');
    const names = new Set();
    const walk = (node) => {
      if (node.name) {
        names.add(node.name);
      }
      (node.children ?? []).forEach(walk);
    };
    walk(await tab.accessibility.snapshot({ interestingOnly: false }));
    assert.ok(names.has('The current state as its program prints it'));
    assert.ok(names.has('This step\'s state as its program prints it'));
    const width = () => tab.$eval('#state-text', (pre) => pre.getBoundingClientRect().width);
    assert.ok(await width() <= 1);
    await tab.click('#text-view');
    assert.ok(await width() > 100);
    assert.equal(await tab.$eval('#text-view', (button) => button.getAttribute('aria-pressed')), 'true');
    await tab.click('#text-view');
    assert.ok(await width() <= 1);
  });
});

describe('the colours follow the system setting', () => {
  const colours = () => tab.evaluate(() => ({
    page: getComputedStyle(document.body).backgroundColor,
    text: getComputedStyle(document.body).color,
    node: getComputedStyle(document.querySelector('[data-role="state"] circle')).fill,
    label: getComputedStyle(document.querySelector('[data-role="state"] text[data-label]')).fill,
    slot: document.querySelector('[data-role="state"] rect[data-slot]')
      ? getComputedStyle(document.querySelector('[data-role="state"] rect[data-slot]')).fill : null,
  }));
  const cases = [
    ['light', '#avl:+2,+1', { page: 'rgb(255, 255, 255)', text: 'rgb(29, 29, 29)', node: 'rgb(255, 244, 214)', label: 'rgb(29, 29, 29)', slot: null }],
    ['dark', '#avl:+2,+1', { page: 'rgb(24, 26, 27)', text: 'rgb(232, 230, 227)', node: 'rgb(74, 63, 31)', label: 'rgb(232, 230, 227)', slot: null }],
    ['dark', '#heap:+5,+3', { page: 'rgb(24, 26, 27)', text: 'rgb(232, 230, 227)', node: 'rgb(74, 63, 31)', label: 'rgb(232, 230, 227)', slot: 'rgb(34, 51, 79)' }],
  ];
  for (const [scheme, fragment, want] of cases) {
    test(`${scheme}: ${fragment}`, async () => {
      await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await goTo(tab, fragment);
      assert.deepEqual(await colours(), want);
    });
  }
  after(() => tab.emulateMediaFeatures([]));
});

// What Tab reaches, in order, from the top of the page until it comes round
// again: each stop as its id or text, with whether its focus is drawn.
async function tabStops(page) {
  await page.evaluate(() => {
    document.activeElement?.blur();
    window.getSelection().removeAllRanges();
  });
  const stops = [];
  for (let press = 0; press < 400; press += 1) {
    await page.keyboard.press('Tab');
    const stop = await page.evaluate(() => {
      const element = document.activeElement;
      if (element === document.body || element === null) {
        return { name: 'the page itself', outlined: true };
      }
      return {
        name: element.id || element.getAttribute('href') || element.textContent.trim().slice(0, 40),
        outlined: getComputedStyle(element).outlineStyle !== 'none' && parseFloat(getComputedStyle(element).outlineWidth) >= 2,
      };
    });
    if (stops.length > 0 && stop.name === stops[0].name) {
      return stops;
    }
    stops.push(stop);
  }
  return stops;
}

// Every control a person could click or type into, as tabStops names them.
const controls = (page) => page.$$eval('a[href], button:not([disabled]), input, [tabindex="0"]', (elements) => elements
  .filter((element) => element.checkVisibility() && !element.closest('[hidden]'))
  .map((element) => element.id || element.getAttribute('href') || element.textContent.trim().slice(0, 40)));

describe('the keyboard alone', () => {
  for (const fragment of ['', '#avl:+3,+1,+2', '#heap:+31,+4,+58']) {
    test(`Tab reaches every control of "${fragment}", with its focus drawn, and comes round`, async () => {
      await goTo(tab, fragment);
      const stops = await tabStops(tab);
      assert.ok(stops.length < 400, 'Tab never came round: a trap');
      const reached = new Set(stops.map((stop) => stop.name));
      for (const control of await controls(tab)) {
        assert.ok(reached.has(control), `${control} is not reached by Tab`);
      }
      assert.deepEqual(stops.filter((stop) => !stop.outlined), []);
    });
  }

  test('in a drawing that pans, the arrow keys pan it; elsewhere they step', async () => {
    const steps = Array.from({ length: 400 }, (_, index) => `+${(index * 7919) % 100003}`).join(',');
    await goTo(tab, `#avl:${steps}`);
    const where = async () => ({ status: await text('#status'), left: await tab.$eval('#state', (box) => box.scrollLeft) });
    await tab.focus('#state');
    const before = await where();
    await tab.keyboard.press('ArrowRight');
    await tab.waitForFunction((left) => document.getElementById('state').scrollLeft > left, {}, before.left);
    assert.equal((await where()).status, before.status);
    await tab.focus('#home-link');
    await tab.keyboard.press('Home');
    assert.match(await text('#status'), /^Step 1 of /);
  });

  test('a worked example opens and steps with keys alone', async () => {
    await goTo(tab, '');
    await tab.focus('#home a[data-example="avl-rotate-left-right"]');
    await follow(tab, () => tab.keyboard.press('Enter'));
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'title');
    await tab.keyboard.press('Home');
    // The insertion of 2: two steps of its descent, then the six it had before.
    assert.match(await text('#status'), /^Step 1 of 8/);
  });
});

// At 390 px, a phone's width, no page scrolls sideways (a drawing, the code
// and the terminal scroll in their own boxes), and every control is large
// enough for a finger: the index, and each structure with a few values in.
describe('the page at 390 px wide', () => {
  before(() => tab.setViewport({ width: 390, height: 844 }));
  after(() => tab.setViewport({ width: 1400, height: 900 }));
  // The controls shown too small to touch; the lines of the code, as dense
  // as the source's, and the terminal's text box, which is not seen, apart.
  const small = () => tab.$$eval('button, input, select, textarea, a[href]', (elements) => elements
    .filter((element) => element.checkVisibility() && !element.closest('[hidden], .code-lines')
      && element.id !== 'terminal-input')
    .map((element) => [element.id || element.textContent.trim().slice(0, 30), element.getBoundingClientRect()])
    .filter(([, box]) => box.width < 40 || box.height < 40).map(([name]) => name));
  const fragments = ['', '#avl:+50,+30,+70,+20,+60', '#bst:+50,+30,+70,+20,+60,-50', '#heap:+31,+4,+58,+4,+17,-',
    '#numbers:+5,+3,+9', '#words:+the,+cat,+saw,+the', '#biwords:+the,+cat,+saw,-cat'];
  for (const fragment of fragments) {
    test(`"${fragment}"`, async () => {
      await goTo(tab, fragment);
      // The page's width, and what reaches past the screen, to say which.
      const [width, ...past] = await tab.evaluate(() => [document.documentElement.scrollWidth,
        ...[...document.querySelectorAll('body *')].filter((element) => element.checkVisibility()
          && element.getBoundingClientRect().right > 390 && !element.closest('svg, .code-lines'))
          .map((element) => `${element.tagName.toLowerCase()}.${element.className}`)]);
      assert.ok(width <= 390, `${width} px: ${past.join(', ')}`);
      assert.deepEqual(await small(), []);
    });
  }
});

describe('the page folder, served as it is', () => {
  test('a plain web server rooted at the folder serves every request, and none leaves it', async () => {
    const folder = path.dirname(pagePath);
    const asked = [];
    const server = http.createServer((request, response) => {
      const file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://here').pathname));
      asked.push(request.url);
      if (!file.startsWith(`${folder}${path.sep}`) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': file.endsWith('.html') ? 'text/html' : 'application/octet-stream' });
      fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const served = await chromium.browser.newPage();
    const seen = { outside: [], failed: [], errors: [] };
    served.on('request', (request) => {
      if (!request.url().startsWith(`${origin}/`) && !request.url().startsWith('data:')) {
        seen.outside.push(request.url());
      }
    });
    served.on('response', (response) => {
      if (response.status() !== 200 && !response.url().startsWith('data:')) {
        seen.failed.push(`${response.status()} ${response.url()}`);
      }
    });
    served.on('requestfailed', (request) => seen.failed.push(`failed ${request.url()}`));
    served.on('pageerror', (error) => seen.errors.push(String(error)));
    try {
      await served.goto(`${origin}/index.html`);
      await served.waitForSelector('html[data-ready="1"]');
      await follow(served, () => served.click('#home a[data-example="avl-double-at-root"]'));
      assert.equal(await drawnShape(served), '(((. 10 .) 20 (. 25 .)) 30 (. 40 (. 50 .)))');
      assert.deepEqual(seen, { outside: [], failed: [], errors: [] });
      assert.ok(asked.length >= 1 && asked.every((url) => url.startsWith('/')), JSON.stringify(asked));
    } finally {
      await served.close();
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    }
  });
});
