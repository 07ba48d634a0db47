// A teacher's tools, in headless chromium: the drawing shown downloaded as
// SVG (the elements drawn, as drawn) and as PNG (that SVG in a canvas, at
// the drawing's size, in its colours); the print of an operation's steps;
// and the drawings without motion when the system asks for less.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { closeShared, goTo, openShared, typeAndPress } from './browser.mjs';

let chromium;
let tab;
let folder;
before(async () => {
  ({ chromium, tab } = await openShared());
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'structures-downloads-'));
  const session = await chromium.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
});
after(async () => {
  await closeShared({ chromium, tab });
  fs.rmSync(folder, { recursive: true, force: true });
});

// Presses `button` and waits for the file `name` it downloads; its bytes.
async function download(button, name) {
  const file = path.join(folder, name);
  fs.rmSync(file, { force: true });
  await tab.click(`#${button}`);
  for (let waited = 0; !fs.existsSync(file); waited += 50) {
    assert.ok(waited < 10000, `no ${name} after ${button}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return fs.readFileSync(file);
}

// Shows the step captioned `caption` of the last operation; its number,
// from 1.
const showStep = (caption) => tab.evaluate((wanted) => {
  const buttons = [...document.querySelectorAll('#frames button')];
  const at = buttons.findIndex((button) => button.textContent === wanted);
  buttons[at].click();
  return at + 1;
}, caption);

// The drawing in `selector` as the page shows it: its markup, its size, and
// a node's centre and colour.
const drawn = (selector) => tab.$eval(selector, (container) => {
  const svg = container.querySelector('svg');
  const circle = svg.querySelector('circle');
  return {
    markup: new XMLSerializer().serializeToString(svg),
    width: Number(svg.getAttribute('width')),
    height: Number(svg.getAttribute('height')),
    node: { x: Number(circle.getAttribute('cx')), y: Number(circle.getAttribute('cy')), fill: getComputedStyle(circle).fill },
  };
});

describe('the drawing shown, downloaded', () => {
  test('as SVG: the step\'s and the state\'s elements as drawn, each with the colours it is drawn in', async () => {
    await goTo(tab, '#heap:+1,+2');
    const number = await showStep('swap slots 0 and 1: 2 moves up');
    const step = await drawn('#frame');
    const file = (await download('frame-svg', `heap-step-${number}.svg`)).toString('utf8');
    assert.equal(file.replace(/ style="[^"]*"/g, ''), step.markup);
    // The swap's arc is drawn over the glue's picture, and kept.
    assert.match(file, /<path [^>]*class="swap"[^>]*style="[^"]*stroke: rgb\(255, 179, 71\)/);
    assert.match(file, /<circle [^>]*data-mark="1"[^>]*style="fill: rgb\(255, 179, 71\)/);
    const state = await drawn('#state');
    assert.equal((await download('state-svg', 'heap-now.svg')).toString('utf8').replace(/ style="[^"]*"/g, ''), state.markup);
    assert.notEqual(state.markup, step.markup);
  });

  test('as PNG: the drawing\'s size, its nodes in their colour', async () => {
    await goTo(tab, '#avl:+1,+2,+3');
    const number = await showStep('rotate left at 1');
    const step = await drawn('#frame');
    const png = await download('frame-png', `avl-step-${number}.png`);
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [step.width, step.height]);
    const decoded = await tab.evaluate(async (data, { x, y }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      // Inside the circle, above its number.
      const [red, green, blue] = context.getImageData(x, y - 11, 1, 1).data;
      return { width: image.naturalWidth, height: image.naturalHeight, pixel: `rgb(${red}, ${green}, ${blue})` };
    }, png.toString('base64'), step.node);
    assert.deepEqual(decoded, { width: step.width, height: step.height, pixel: step.node.fill });
  });
});

describe('the print of an operation\'s steps', () => {
  test('one block a step, with its caption, verdict, drawing and legend, and none of the controls', async () => {
    await goTo(tab, '#avl:+3,+1,+2');
    await tab.evaluate(() => {
      window.printed = 0;
      window.print = () => { window.printed += 1; };
    });
    await tab.click('#print');
    await tab.emulateMediaType('print');
    const printed = await tab.evaluate(() => {
      const shown = (element) => element.getClientRects().length > 0;
      return {
        asked: window.printed,
        controls: [...document.querySelectorAll('button, input, select, textarea, nav, #frames, #code')].filter(shown).map((element) => element.outerHTML.slice(0, 60)),
        steps: [...document.querySelectorAll('.print-step')].filter(shown).map((block) => ({
          caption: block.querySelector('h3').textContent,
          verdict: block.querySelector('p').textContent,
          nodes: block.querySelectorAll('svg circle').length,
          legend: block.querySelector('.legend').textContent,
        })),
        captions: [...document.querySelectorAll('#frames button')].map((button) => button.textContent),
        verdict: document.getElementById('frame-verdict').textContent,
      };
    });
    await tab.emulateMediaType(null);
    assert.equal(printed.asked, 1);
    assert.deepEqual(printed.controls, []);
    assert.deepEqual(printed.steps.map((step) => step.caption),
      printed.captions.map((caption, at) => `Step ${at + 1} of ${printed.captions.length}: ${caption}.`));
    // The walk down compares 2 with the two nodes there before it is hung in.
    const nodes = (step) => (/: (left|right)\.$/.test(step.caption) ? 2 : 3);
    assert.ok(printed.steps.every((step) => /^checker: /.test(step.verdict) && step.nodes === nodes(step)), JSON.stringify(printed.steps));
    assert.equal(printed.steps.at(-1).verdict, printed.verdict);
    for (const step of printed.steps) {
      assert.equal(/ broken /.test(step.verdict), /An orange step/.test(step.legend), step.caption);
    }
    assert.ok(printed.steps.some((step) => / broken /.test(step.verdict)));
    assert.equal(await tab.$eval('.print-steps', (section) => section.getClientRects().length), 0, 'the print is not on the screen');
  });
});

describe('motion reduced when the system asks', () => {
  // The animations running after each step forward from the first.
  const animationsAtEachStep = () => tab.evaluate(() => {
    const counts = [];
    document.getElementById('first').click();
    for (const button of document.querySelectorAll('#frames button')) {
      button.click();
      counts.push(document.getAnimations().length);
    }
    return counts;
  });

  test('the steps and the state change without gliding', async () => {
    await goTo(tab, '#avl:+1,+2,+3');
    assert.ok((await animationsAtEachStep()).some((count) => count > 0), 'a rotation glides');
    await tab.evaluate(() => Promise.all(document.getAnimations().map((animation) => animation.finished)));
    await tab.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    try {
      await goTo(tab, '#avl:+1,+2,+3,+4');
      assert.deepEqual(await animationsAtEachStep(), (await tab.$$('#frames button')).map(() => 0));
      await typeAndPress(tab, 'insert', 5);
      assert.equal(await tab.evaluate(() => document.getAnimations().length), 0);
      await tab.click('#play');
    } finally {
      await tab.emulateMediaFeatures([]);
    }
  });
});

describe('the programs\' terminal, a page of its own', () => {
  test('a structure\'s page shows no terminal; the navigation\'s link opens it, nothing run', async () => {
    const shown = (selector) => tab.$eval(selector, (element) => element.getClientRects().length > 0);
    await goTo(tab, '#avl:+1');
    assert.deepEqual([await shown('#state'), await shown('#programs')], [true, false]);
    await tab.click('#programs-link');
    await tab.waitForFunction(() => window.location.hash === '#run:' && document.documentElement.dataset.ready === '1');
    assert.deepEqual([await shown('#state'), await shown('#programs'), await shown('#program-run')], [false, true, true]);
    assert.equal(await tab.$eval('#terminal', (screen) => screen.textContent), '');
    assert.match(await tab.$eval('#program-status', (status) => status.textContent), /press Run/);
    await goTo(tab, '#avl:+1');
    assert.deepEqual([await shown('#state'), await shown('#programs')], [true, false]);
  });
});
