// The prediction mode's exercises, run by the modules under node: for
// several seeds, each structure's exercise reaches every case it claims, as
// the steps the module reports show them (read here from the frames' step
// names, captions and marks, not from the questions the exercise is drawn
// by).

import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { makeEngine, perform } from '../src/engine.js';
import { drawExercise } from '../src/exercise.js';
import { formatFragment } from '../src/fragment.js';
import { loadModule } from './shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const generated = process.env.STRUCTURES_SOURCE_LINES ?? path.resolve(here, '../../build/web/web/source_lines.mjs');
const { default: sources } = await import(pathToFileURL(generated).href);

const { module } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

// A list's search stops at the front (its first box marked), at the end
// (NULL marked, boxes drawn) or in the middle.
function listStop(svg) {
  const boxes = [...svg.matchAll(/<rect data-key="[^"]*"( data-mark="locus")?/g)];
  if (boxes.length === 0) {
    return null;
  }
  if (/<text data-mark="locus"[^>]*class="null"/.test(svg)) {
    return 'end';
  }
  return boxes[0][1] === undefined ? 'middle' : 'front';
}

// What each case is, by a frame: its step's name, caption and drawing.
const cases = {
  avl: [['left-left', 'kAvlLeftLeft'], ['left-right', 'kAvlLeftRight'], ['right-right', 'kAvlRightRight'], ['right-left', 'kAvlRightLeft']]
    .map(([name, step]) => [name, (frame) => frame.name === step]),
  bst: ['a leaf', 'one child', 'two children'].map((name) => [name, (frame) => frame.name === 'kBstFound' && frame.caption.includes(name)]),
  heap: [['a swap up', (frame) => frame.name === 'kHeapSwappedUp'], ['a swap down', (frame) => frame.name === 'kHeapSwappedDown']],
  numbers: ['front', 'middle', 'end'].map((name) => [`a stop at the ${name}`, (frame) => frame.name === 'kListStopped' && listStop(frame.svg) === name]),
};
cases.words = cases.numbers;
cases.biwords = cases.numbers;

// A generator seeded with `seed` (a Park–Miller sequence).
function seeded(seed) {
  let state = seed;
  return () => {
    state = (state * 16807) % 2147483647;
    return state / 2147483647;
  };
}

describe('an exercise reaches every case of its structure', () => {
  for (const kind of Object.keys(cases)) {
    test(kind, () => {
      for (const seed of [1, 2, 3, 4, 5]) {
        const operations = drawExercise(engine, kind, seeded(seed), sources.steps);
        assert.ok(operations !== null, `seed ${seed}: no exercise`);
        const link = formatFragment(kind, operations);
        engine.clear(kind);
        engine.record(true);
        const frames = operations.flatMap((operation) => {
          perform(engine, kind, operation);
          return engine.frames().map((frame, at) => ({ ...frame, name: sources.steps[frame.step], svg: engine.frameSvg(at) }));
        });
        const missed = cases[kind].filter(([, shows]) => !frames.some(shows)).map(([name]) => name);
        assert.deepEqual(missed, [], `${link} misses cases`);
        // Short enough to work through by hand.
        assert.ok(operations.length <= 12, `${link} is long`);
      }
    });
  }
});
