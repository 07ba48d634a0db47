// The reader of the modules' sources (web/tools/source_lines.mjs), under
// node: the lines it marks for a step and the comment it gives each, on small
// sources and on the modules themselves, and what it writes for a changed copy
// of a module.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { describeSources } from '../tools/source_lines.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const tool = path.join(root, 'web/tools/source_lines.mjs');
const read = (file) => fs.readFileSync(path.join(root, file), 'utf8');
const stepHeader = read('common/step_report.h');

const smallHeader = 'namespace steps {\nenum Step {\n    kOne,  // a comment\n    kTwo,\n};\n}\n';
// `body` as the one source m.cpp, in namespace m.
const small = (body, extra = []) => describeSources(smallHeader,
  [{ file: 'm.cpp', text: `namespace m {\n\n${body}\n}  // namespace m\n` }, ...extra]);
// The text of the lines marked for `step`, and of its report line.
function marked(description, step) {
  const [place] = description.reports[step];
  const lines = description.files[place.file];
  return { marks: place.marks.map((number) => lines[number - 1].trim()), at: lines[place.at - 1].trim(), place };
}
// The comment given to marked line `number` of `place`, without its slashes.
function commentOf(description, place, number) {
  const comment = place.comments[number];
  const text = comment.first === undefined ? ''
    : description.files[comment.file].slice(comment.first - 1, comment.last).map((line) => line.trim().replace(/^\/\/ ?/, '')).join('\n');
  return { text, above: comment.above, own: comment.own };
}

describe('the lines that made a step', () => {
  const cases = [
    ['the statements above the report, up to a blank line', `
void f(int* a) {
    a[0] = 1;

    a[1] = 2;
    a[2] = 3;
    steps::report(steps::kOne, a);
    a[3] = 4;
}`, ['a[1] = 2;', 'a[2] = 3;']],
    ['a report first in its block: the statements below it', `
int f(int* a) {
    steps::report(steps::kOne, a);
    a[0] = 1;
    return a[0];
}`, ['a[0] = 1;', 'return a[0];']],
    ['a branch with an else above is taken whole; an if alone above it ends the run', `
void f(int* a, int n) {
    if (n < 0) {
        return;
    }
    if (n > 1) {
        a[0] = n;
    } else if (n > 0) {
        a[1] = n;
    } else {
        a[2] = n;
    }
    steps::report(steps::kOne, a);
}`, ['if (n > 1) {', 'a[0] = n;', '} else if (n > 0) {', 'a[1] = n;', '} else {', 'a[2] = n;', '}']],
    ['a chain that ends in else if may run no arm: it ends the run', `
void f(int* a, int n) {
    if (n > 1) {
        a[0] = n;
    } else if (n > 0) {
        a[1] = n;
    }
    a[2] = n;
    steps::report(steps::kOne, a);
}`, ['a[2] = n;']],
    ['a loop above is taken with the statements before it', `
void f(const int* a) {
    int at = 0;
    while (a[at] != 0) {
        ++at;
    }
    steps::report(steps::kOne, a, at);
}`, ['int at = 0;', 'while (a[at] != 0) {', '++at;', '}']],
    ['another report ends the run; a comment too', `
void f(int* a) {
    // Why.
    a[0] = 1;
    steps::report(steps::kTwo, a);
    a[1] = 2;
    steps::report(steps::kOne, a);
}`, ['a[1] = 2;']],
    ['braces and slashes in literals are not code; a digit separator is no quote', `
void f(char* text) {
    text[0] = '{';
    const char* close = "} // no comment";
    int many = 1'000;
    steps::report(steps::kOne, text, many);
}`, ["text[0] = '{';", 'const char* close = "} // no comment";', "int many = 1'000;"]],
  ];
  for (const [name, body, expected] of cases) {
    test(name, () => {
      const description = small(body);
      const { marks, at, place } = marked(description, 'kOne');
      assert.deepEqual(marks, expected);
      assert.match(at, /steps::report\(steps::kOne/);
      assert.equal(place.function, 'm::f');
      // Lines are shown in whole functions, each numbered as in the file.
      const func = description.functions['m::f'];
      assert.ok(place.marks.every((number) => number > func.first && number < func.last));
    });
  }

  test('a function in an unnamed namespace keeps its module\'s name; a header lends its contract', () => {
    const description = small(`namespace {\n// Sets a[0].\nvoid helper(int* a) {\n    a[0] = 1;\n    steps::report(steps::kOne, a);\n}\n}  // namespace\n\nvoid p(int* a) {\n    helper(a);\n}`,
      [{ file: 'm.h', text: 'namespace m {\n// Sets a[0] by way of helper.\n// Cannot fail.\nvoid p(int* a);\n}\n' }]);
    assert.equal(marked(description, 'kOne').place.function, 'm::helper');
    assert.deepEqual(description.functions['m::p'].contract, { file: 'm.h', first: 2, last: 3 });
    assert.deepEqual(description.functions['m::helper'].contract, { file: 'm.cpp', first: 4, last: 4 });
  });

  test('a source the reader cannot follow stops the build', () => {
    assert.throws(() => small('void f(int* a) {\n    steps::report(steps::kThree, a);\n}'), /m\.cpp:4: kThree is not a step/);
    assert.throws(() => small('void f(int* a) {\n    a[0] = 1;\n'), /not closed/);
    assert.throws(() => describeSources('enum Other { kOne };', []), /no `enum Step/);
  });
});

describe('the comment that speaks for a marked line', () => {
  // Its own block's nearest comment; not a nested block's, not one that an
  // enclosing block gives another statement; else the function's.
  const description = small(`
// What f does.
void f(int* a, int n) {
    // The first half.
    a[0] = n;
    for (int at = 1; at < n; ++at) {
        if (a[at] > 0) {
            // Only the positive ones.
            a[at] = 0;
        }
        a[at] += 1;  // one more
        steps::report(steps::kOne, a, at);
    }
    if (n > 2) {
        // Two are the least.
        steps::report(steps::kTwo, a);
        a[1] = n;
    }
}`);
  test('a nested block\'s comment and an enclosing block\'s are passed over', () => {
    const { place } = marked(description, 'kOne');
    assert.deepEqual(commentOf(description, place, place.marks[0]), { text: 'What f does.', above: 'function', own: 'one more' });
  });
  test('the comment above the report speaks for the lines below it', () => {
    const { place } = marked(description, 'kTwo');
    assert.deepEqual(commentOf(description, place, place.marks[0]), { text: 'Two are the least.', above: 'line', own: '' });
  });
});

describe('the modules\' own sources', () => {
  const files = ['avl/avl.cpp', 'avl/avl.h', 'bst/bst.cpp', 'bst/bst.h', 'heap/max_heap.cpp', 'heap/max_heap.h'];
  const description = describeSources(stepHeader, files.map((file) => ({ file, text: read(file) })));

  test('every report marks lines of its own function', () => {
    for (const [step, places] of Object.entries(description.reports)) {
      for (const place of places) {
        const func = description.functions[place.function];
        assert.ok(place.marks.length > 0, step);
        assert.ok(place.marks.every((number) => number > func.first && number < func.last), step);
      }
    }
  });

  // The marks the page is there to show: the double rotation of a case, the
  // relinking of a rotation, the swap, the number moved.
  const cases = [
    ['kAvlRightLeft', ['node->rightChild = rotateRight(right);', 'return rotateLeft(node);'], /^Right-left: the inner grandchild/],
    ['kAvlRotateRight', ['AvlNode* left = node->leftChild;', 'node->leftChild = left->rightChild;', 'left->rightChild = node;',
      '_updateHeight(node);  // first: it is now the lower of the two', '_updateHeight(left);', 'return left;'], /^Turns the subtree right about/],
    ['kHeapSwappedDown', ['std::swap(slots[at], slots[child]);'], /^Moves the value in slot `index` down/],
    ['kBstSuccessorMoved', ['node->number = successor->number;'], /^`node` has two children/],
    // No comment in heapInsert or above it: the header's contract speaks for it.
    ['kHeapPlaced', ['++heap->lastIndex;  // (1)', 'heap->slots[heap->lastIndex] = value;'], /^1: `value` is stored at its place/],
  ];
  for (const [step, expected, comment] of cases) {
    test(step, () => {
      const { marks, place } = marked(description, step);
      assert.deepEqual(marks, expected);
      assert.match(commentOf(description, place, place.marks[0]).text, comment);
    });
  }
});

describe('a changed source changes what is written', () => {
  // The tool as the build runs it, on a copy of the heap module whose swap
  // going down is written out in three lines, with a comment above them.
  test('the new lines are marked, the lines after them renumbered', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'source-lines-'));
    try {
      const swap = '        std::swap(slots[at], slots[child]);\n';
      const original = read('heap/max_heap.cpp');
      assert.ok(original.includes(swap));
      // And a last line that must not end the page's script.
      const changed = `${original.replace(swap, '        // Three moves where std::swap made one.\n'
        + '        const int moved = slots[child];\n        slots[child] = slots[at];\n        slots[at] = moved;\n')}// </script>\n`;
      for (const [file, text] of [['common/step_report.h', stepHeader], ['heap/max_heap.cpp', changed], ['heap/max_heap.h', read('heap/max_heap.h')]]) {
        fs.mkdirSync(path.dirname(path.join(copy, file)), { recursive: true });
        fs.writeFileSync(path.join(copy, file), text);
      }
      // .mjs: a module by its name, on every Node.
      const out = path.join(copy, 'source_lines.mjs');
      execFileSync(process.execPath, [tool, '--root', copy, '--header', 'common/step_report.h', '--out', out, 'heap/max_heap.cpp', 'heap/max_heap.h']);
      assert.ok(!fs.readFileSync(out, 'utf8').includes('</script'));
      const written = (await import(pathToFileURL(out).href)).default;
      const { marks, place } = marked(written, 'kHeapSwappedDown');
      assert.deepEqual(marks, ['const int moved = slots[child];', 'slots[child] = slots[at];', 'slots[at] = moved;']);
      assert.equal(commentOf(written, place, place.marks[0]).text, 'Three moves where std::swap made one.');
      assert.deepEqual(written.files['heap/max_heap.cpp'], changed.split('\n').slice(0, -1));
      // A report after the change is three lines further down, and so are its marks.
      const before = describeSources(stepHeader, [{ file: 'heap/max_heap.cpp', text: original }]).reports.kHeapPlaced[0];
      assert.equal(written.reports.kHeapPlaced[0].at, before.at + 3);
      assert.deepEqual(written.reports.kHeapPlaced[0].marks, before.marks.map((number) => number + 3));
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  test('the tool fails, and writes nothing, on a source it cannot follow', () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'source-lines-'));
    try {
      fs.writeFileSync(path.join(copy, 'step_report.h'), smallHeader);
      fs.writeFileSync(path.join(copy, 'm.cpp'), 'void f() {\n    steps::report(steps::kNone, nullptr);\n}\n');
      const out = path.join(copy, 'out.js');
      assert.throws(() => execFileSync(process.execPath, [tool, '--root', copy, '--header', 'step_report.h', '--out', out, 'm.cpp'], { stdio: 'pipe' }),
        (error) => error.status === 1 && /m\.cpp:2: kNone is not a step/.test(String(error.stderr)));
      assert.equal(fs.existsSync(out), false);
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
});
