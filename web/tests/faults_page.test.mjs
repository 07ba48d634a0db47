// The fault mode in headless chromium, read as a learner sees it: for one
// planted fault of each structure, its example link with ";fault=N" ends at
// the checker's red verdict, the code beside the steps holds the planted
// line, a guess of that line (typed, or its number clicked in the code) is
// answered, and "Show a hint" then "Show the
// fault" show the hint and the line as written beside the line planted.
// Without the fault, the same link passes.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { closeShared, goTo, openShared } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const table = JSON.parse(fs.readFileSync(path.join(here, '../faults/faults.json'), 'utf8'));
const lineOf = (fault) => fs.readFileSync(path.join(root, fault.file), 'utf8').split('\n').indexOf(fault.line) + 1;

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

const text = (selector) => tab.$eval(selector, (element) => element.textContent);
const verdictClass = () => tab.$eval('#verdict', (element) => element.className);

// The text of line `number` wherever a frame's code shows it, going through
// the frames of the last operation; null when none does.
async function shownLine(number) {
  const count = await tab.$$eval('#frames button', (buttons) => buttons.length);
  for (let at = 0; at < count; at += 1) {
    await tab.$$eval('#frames button', (buttons, index) => buttons[index].click(), at);
    const found = await tab.$$eval('[data-role="code-lines"] [data-line]', (lines, wanted) => {
      const line = lines.find((element) => element.dataset.line === String(wanted));
      return line === undefined ? null : line.querySelector('code').textContent;
    }, number);
    if (found !== null) {
      return found;
    }
  }
  return null;
}

// One fault of each structure, the case chosen to include a line left out.
const chosen = [['avl', 2], ['bst', 1], ['heap', 1], ['numbers', 3], ['words', 2], ['biwords', 1]];

describe('a module with a planted fault', () => {
  for (const [kind, number] of chosen) {
    const fault = table.faults.filter((row) => row.kind === kind)[number - 1];
    test(`${kind} fault ${number}: ${fault.example}`, async () => {
      await goTo(tab, `#${fault.example}`);
      assert.equal(await verdictClass(), 'holds', 'the module as written is rejected');

      await goTo(tab, `#${fault.example};fault=${number}`);
      assert.equal(await verdictClass(), 'failure');
      assert.equal(await tab.$eval('#fault', (select) => select.value), String(number));
      assert.equal(await tab.evaluate(() => window.location.hash), `#${fault.example};fault=${number}`);
      const line = lineOf(fault);
      assert.equal(await shownLine(line), fault.replacement, 'the code beside the steps is not the variant\'s');

      await tab.$eval('#fault-line', (input, typed) => {
        input.value = typed;
      }, String(line + 1));
      await tab.click('#fault-guess');
      assert.match(await text('#message'), new RegExp(`^Not line ${line + 1}`));
      // The right line named by a click on its number in the code.
      await tab.$$eval('[data-role="code-lines"] [data-line]', (lines, wanted) => {
        lines.find((element) => element.dataset.line === String(wanted)).querySelector('.number').click();
      }, line);
      assert.equal(await tab.$eval('#fault-line', (input) => input.value), String(line));
      assert.match(await text('#message'), new RegExp(`^Right: line ${line} of ${fault.file}`));

      assert.ok(await tab.$eval('#fault-shown', (pane) => pane.hidden));
      await tab.click('#fault-show');
      assert.equal(await text('[data-role="fault-hint"]'), `Hint: ${fault.hint}`);
      assert.equal(await tab.$('[data-role="fault-original"]'), null, 'the fault is shown with its hint');
      await tab.click('#fault-show');
      assert.equal(await text('[data-role="fault-original"] code'), fault.line);
      assert.equal(await text('[data-role="fault-planted"] code'), fault.replacement === '' ? '(the line left out)' : fault.replacement);
      assert.match(await text('[data-role="fault-original"] span'), new RegExp(`${fault.file}, line ${line}`));
    });
  }

  test('the chooser plants a fault and takes it out again, the link following', async () => {
    await goTo(tab, '#heap:+1,+2');
    assert.equal(await verdictClass(), 'holds');
    await tab.select('#fault', '2');
    assert.equal(await verdictClass(), 'failure');
    assert.equal(await tab.evaluate(() => window.location.hash), '#heap:+1,+2;fault=2');
    await tab.select('#fault', '0');
    assert.equal(await verdictClass(), 'holds');
    assert.equal(await tab.evaluate(() => window.location.hash), '#heap:+1,+2');
  });

  test('a fault the structure has not is refused, the module running as written', async () => {
    await goTo(tab, '#heap:+1,+2;fault=9');
    assert.equal(await verdictClass(), 'holds');
    assert.match(await text('#message'), /no planted fault 9/);
    assert.equal(await tab.$eval('#fault', (select) => select.value), '0');
  });
});
