// The code beside each frame, in headless chromium, read as a person sees it:
// the numbered lines shown are the module's source as it is on disk, the
// frame's step is reported on the line marked as the report, and a click (or
// Enter) on a marked line shows the comment above it.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { closeShared, goTo, openShared } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const onDisk = (file) => fs.readFileSync(path.join(root, file), 'utf8').split('\n');
const reportOf = (step) => new RegExp(`steps::report(Swap|List)?\\(steps::${step}\\b`);
// The comment lines directly above line `number` of `lines`, without slashes.
function commentAbove(lines, number) {
  const found = [];
  for (let at = number - 2; at >= 0 && /^\s*\/\//.test(lines[at]); at -= 1) {
    found.unshift(lines[at].trim().replace(/^\/\/ ?/, ''));
  }
  return found.join('\n');
}

const { chromium, tab } = await openShared();
after(() => closeShared({ chromium, tab }));

// What the code pane shows now.
const shownCode = () => tab.$eval('[data-role="code"]', (pane) => ({
  file: pane.dataset.file ?? null,
  step: pane.dataset.step ?? null,
  name: pane.dataset.function ?? null,
  where: pane.querySelector('[data-role="code-where"]').textContent,
  comment: pane.querySelector('[data-role="code-comment"]').textContent,
  lines: [...pane.querySelectorAll('[data-role="code-lines"] [data-line]')].map((line) => ({
    number: Number(line.dataset.line),
    text: line.querySelector('code').textContent,
    marked: line.hasAttribute('data-mark'),
    report: line.hasAttribute('data-report'),
  })),
}));
const text = (selector) => tab.$eval(selector, (element) => element.textContent);

describe('the code beside each frame', () => {
  test('every frame shows the source read from disk, its step reported on the report line', async () => {
    const sequences = ['#avl:+1,+3,+2', '#avl:+3,+1,+2', '#avl:+1,+2,+3', '#avl:+3,+2,+1',
      '#avl:+2,+1,+4,+3,+5,-1', '#avl:+4,+2,+5,+1,+3,-5', '#avl:+2,+1,+3,-2', '#avl:+2,+1,+4,+3,+5,-2',
      '#bst:+50,+30,+70,+60', '#bst:+50,+30,+70,+60,-50', '#heap:+31,+4,+58', '#heap:+10,+8,+8,+1,-',
      '#numbers:+5,+2,+7', '#numbers:+5,+2,+7,-5', '#words:+the,+cat,+the', '#words:+the,+cat,-cat',
      '#biwords:+the,+cat,+dog', '#biwords:+the,+cat,-the'];
    // Each step that these modules report must be seen, but for the making
    // and the release of a structure, which only a program's viewer follows.
    const modules = ['avl/avl.cpp', 'bst/bst.cpp', 'heap/max_heap.cpp', 'numbers/number_list.cpp',
      'words/word_list.cpp', 'words/bi_word_list.cpp'];
    const reported = new Set(modules.flatMap((file) => [...onDisk(file).join('\n').matchAll(/steps::report(?:Swap|List)?\(steps::(k\w+)/g)]
      .map((match) => match[1]).filter((step) => !/(Created|Destroyed)$/.test(step))));
    // The lists share their steps: each frame's code is its own list's.
    const listModule = { numbers: 'numbers/number_list.cpp', words: 'words/word_list.cpp', biwords: 'words/bi_word_list.cpp' };
    const seen = new Set();
    for (const fragment of sequences) {
      const ownModule = listModule[fragment.slice(1).split(':')[0]];
      await goTo(tab, fragment);
      await tab.focus('body');
      await tab.keyboard.press('Home');
      const count = await tab.$$eval('#frames li', (items) => items.length);
      for (let frame = 0; frame < count; frame += 1) {
        const status = await text('#status');
        const code = await shownCode();
        assert.ok(modules.includes(code.file), `${status} ${code.file}`);
        if (ownModule !== undefined) {
          assert.equal(code.file, ownModule, status);
        }
        const lines = onDisk(code.file);
        // Whole, consecutive lines of the file, each numbered as there.
        assert.ok(code.lines.length > 0, status);
        assert.deepEqual(code.lines.map((line) => line.number),
          code.lines.map((_, index) => code.lines[0].number + index), status);
        for (const line of code.lines) {
          assert.equal(line.text, lines[line.number - 1], `${status} ${code.file}:${line.number}`);
        }
        const reports = code.lines.filter((line) => line.report);
        const marks = code.lines.filter((line) => line.marked);
        if (code.step === '') {
          // A frame the glue took: the function it called, nothing marked.
          assert.deepEqual([reports.length, marks.length], [0, 0], status);
          assert.ok(code.lines.some((line) => new RegExp(`\\b${code.name.split('::').at(-1)}\\(`).test(line.text)), status);
        } else {
          assert.equal(reports.length, 1, status);
          assert.match(reports[0].text, reportOf(code.step), status);
          assert.ok(marks.length > 0, status);
          seen.add(code.step);
        }
        await tab.keyboard.press('ArrowRight');
      }
    }
    assert.deepEqual([...seen].sort(), [...reported].sort());
  });

  test('a click on a marked line shows the comment above it; Enter does too', async () => {
    await goTo(tab, '#avl:+1,+3,+2');
    await tab.focus('body');
    await tab.keyboard.press('Home');
    // Past the two steps of the descent, the leaf hung in and the balance read.
    for (let step = 0; step < 4; step += 1) {
      await tab.keyboard.press('ArrowRight');
    }
    const code = await shownCode();
    assert.equal(code.step, 'kAvlRightLeft');
    const lines = onDisk(code.file);
    const report = code.lines.find((line) => line.report).number;
    const expected = commentAbove(lines, report);
    assert.match(expected, /^Right-left:/);
    assert.equal(code.comment, '');
    // Clicking a line that is not marked shows nothing.
    await tab.click('[data-role="code-lines"] div[data-line]');
    assert.equal((await shownCode()).comment, '');
    const [first, second] = code.lines.filter((line) => line.marked).map((line) => line.number);
    await tab.click(`[data-role="code-lines"] [data-line="${first}"]`);
    let comment = await text('[data-role="code-comment"]');
    assert.ok(comment.startsWith(`Line ${first}: the comment above it`), comment);
    assert.ok(comment.includes(expected), comment);
    await tab.focus(`[data-role="code-lines"] [data-line="${second}"]`);
    await tab.keyboard.press('Enter');
    comment = await text('[data-role="code-comment"]');
    assert.ok(comment.startsWith(`Line ${second}:`) && comment.includes(expected), comment);
    assert.equal(await tab.$eval(`[data-role="code-lines"] [data-line="${second}"]`, (line) => line.getAttribute('aria-pressed')), 'true');
    // The next frame's code comes with no comment open.
    await tab.keyboard.press('ArrowRight');
    assert.equal((await shownCode()).comment, '');
    assert.equal((await shownCode()).step, 'kAvlRotateRight');
  });

  test('a frame the glue took shows the contract above the declaration; the heap\'s lookup names no code', async () => {
    await goTo(tab, '#avl:+7');
    const code = await shownCode();
    assert.equal(code.name, 'avl::AVL_Insert');
    const header = onDisk('avl/avl.h');
    const declared = header.findIndex((line) => /^int AVL_Insert\(/.test(line)) + 1;
    assert.ok(code.comment.includes(commentAbove(header, declared)), code.comment);
    await goTo(tab, '#heap:+3');
    await tab.$eval('#value', (input) => { input.value = '3'; });
    await tab.click('#lookup');
    const lookup = await shownCode();
    assert.deepEqual([lookup.file, lookup.lines.length], [null, 0]);
    assert.match(lookup.where, /page did this step itself/);
  });
});
