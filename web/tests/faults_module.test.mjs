// The page's fault module under node: for every planted fault of
// web/faults/faults.json, its example link leaves a state the checker
// rejects, while the same module with the structure's source as written
// (variant 0) passes every operation of the link, step for step as the
// page's normal module does; the trees' and the heap's checkers name the
// invariant the table says the fault breaks.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { makeEngine, perform } from '../src/engine.js';
import { parseFragment } from '../src/fragment.js';
import { loadModule } from './shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(fs.readFileSync(path.join(here, '../faults/faults.json'), 'utf8'));
const faultsPath = process.env.STRUCTURES_FAULTS_JS ?? path.resolve(here, '../../build/web/bin/faults.js');
const faulty = makeEngine(await createRequire(import.meta.url)(faultsPath)({ print: () => {}, printErr: () => {} }));
const normal = makeEngine((await loadModule()).module);
assert.ok(faulty.start() && normal.start());

// The verdict after each operation of `link`, with fault `number` of its
// structure (0: as written), and the frames of its last operation.
function run(engine, link, number) {
  const { kind, operations, error } = parseFragment(`#${link}`);
  assert.equal(error, undefined);
  if (engine === faulty) {
    assert.ok(faulty.chooseFault(kind, number));
  }
  assert.ok(engine.clear(kind));
  const verdicts = operations.map((operation) => {
    perform(engine, kind, operation);
    return engine.stateHolds(kind);
  });
  const broken = verdicts.indexOf(false);
  // The checker's words on the first state it rejects, read again then.
  let words = null;
  if (broken >= 0) {
    assert.ok(engine.clear(kind));
    operations.slice(0, broken + 1).forEach((operation) => perform(engine, kind, operation));
    words = engine.stateVerdict(kind);
  }
  return { verdicts, frames: engine.frames(), words };
}

// The lists' checker names no one invariant; the trees' and the heap's name
// the one they find broken first, as the table's `checker` does.
const namedBroken = (fault) => (['avl', 'bst', 'heap'].includes(fault.kind)
  ? (fault.kind === 'avl' ? fault.checker : fault.checker.replace(/^\(\d\) /, '')) : null);

describe('every planted fault in the page\'s fault module', () => {
  const numbers = {};
  for (const fault of table.faults) {
    numbers[fault.kind] = (numbers[fault.kind] ?? 0) + 1;
    const number = numbers[fault.kind];
    test(`${fault.kind} ${number}: ${fault.example}`, () => {
      const written = run(faulty, fault.example, 0);
      assert.ok(written.verdicts.every((holds) => holds), 'the module as written is rejected');
      assert.deepEqual(written.frames, run(normal, fault.example, 0).frames);
      const planted = run(faulty, fault.example, number);
      assert.ok(planted.verdicts.includes(false), 'the fault passes the checker');
      if (namedBroken(fault) !== null) {
        assert.ok(planted.words.includes(namedBroken(fault)), planted.words);
      }
    });
  }

  test('a fault past a structure\'s last is refused', () => {
    assert.equal(faulty.chooseFault('heap', numbers.heap + 1), false);
    assert.equal(normal.chooseFault('heap', 1), false);
  });
});
