// Every frame the glue records for the test sequences, read from its drawing
// alone, against the structure as the native modules hold it at the same
// report (expected_frames.jsonl, written by web_frames): its shape, its node
// count, its checker's verdict, its step and the nodes it marks; for a step
// of a tree's descent, the path marked above the node compared and the
// caption, which says the way the step went. A report taken a line early or
// late in a module shows a moment the native record does not have. After a
// tree's sequence each number it names is looked up, as web_frames does.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { makeEngine, perform } from '../src/engine.js';
import { decodeWord, parseFragment } from '../src/fragment.js';
import { expected, loadModule } from './shapes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const recorded = fs.readFileSync(path.join(here, 'expected_frames.jsonl'), 'utf8')
  .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));

const generated = process.env.STRUCTURES_SOURCE_LINES ?? path.resolve(here, '../../build/web/web/source_lines.mjs');
const { default: sources } = await import(pathToFileURL(generated).href);

const { module } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

const unescaped = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');

// The drawing's elements, each a record of its attributes, its tag as `name`
// and a text's content as `text`.
function elementsOf(svg) {
  return [...svg.matchAll(/<(circle|line|rect|text)\b([^>]*?)\/?>(?:([^<]*)<\/text>)?/g)].map((match) => {
    const element = { name: match[1], text: match[3] === undefined ? undefined : unescaped(match[3]) };
    for (const [, name, value] of match[2].matchAll(/ ([a-z0-9-]+)="([^"]*)"/g)) {
      element[name] = value;
    }
    return element;
  });
}

// The first label of each key: a node's number or word; and a word's count.
function labelsOf(elements) {
  const labels = new Map();
  const counts = new Map();
  for (const element of elements.filter((each) => each.name === 'text' && each['data-label'] !== undefined)) {
    if (element.class === 'count') {
      counts.set(element['data-label'], Number(element.text));
    } else if (!labels.has(element['data-label'])) {
      labels.set(element['data-label'], element.text);
    }
  }
  return { labels, counts };
}

// A step's drawing of a tree or the heap, read back: its shape in
// expected_shapes' notation, its node count and its marks as web_frames
// writes them (a tree's marked numbers, the heap's marked slots). A step's
// drawing names no node by id: a line joins its two circles by their places.
function treeFrame(svg, kind) {
  const elements = elementsOf(svg);
  const { labels } = labelsOf(elements);
  const circles = elements.filter((element) => element.name === 'circle');
  const number = (circle) => Number(labels.get(circle['data-key']));
  if (kind === 'heap') {
    const slots = [...circles].sort((a, b) => Number(a.cy) - Number(b.cy) || Number(a.cx) - Number(b.cx));
    const marks = elements.filter((element) => element.name === 'rect' && element.fill === '#e8f0ff').flatMap((rect, slot) => (rect['data-mark'] ? [`slot ${slot}`] : []));
    return { shape: slots.map(number), count: circles.length, marks };
  }
  const at = new Map(circles.map((circle) => [`${circle.cx},${circle.cy}`, circle]));
  const children = new Map();
  const hasParent = new Set();
  for (const line of elements.filter((element) => element.name === 'line')) {
    const parent = at.get(`${line.x1},${line.y1}`);
    const child = at.get(`${line.x2},${line.y2}`);
    assert.ok(parent && child, `a link between no two nodes: ${JSON.stringify(line)}`);
    children.set(`${parent['data-key']}/${Number(child.cx) < Number(parent.cx) ? 'left' : 'right'}`, child);
    hasParent.add(child);
  }
  const write = (circle) => (circle === undefined ? '.'
    : `(${write(children.get(`${circle['data-key']}/left`))} ${number(circle)} ${write(children.get(`${circle['data-key']}/right`))})`);
  const roots = circles.filter((circle) => !hasParent.has(circle));
  const shape = roots.length === 0 ? '.' : roots.length === 1 ? write(roots[0]) : `several roots: ${roots.map(number).join(' ')}`;
  const drawn = { shape, count: circles.length, marks: circles.filter((circle) => circle['data-mark']).map(number) };
  // The path a descent took, from the root down: the nodes above the marked one.
  drawn.path = circles.filter((circle) => circle['data-path']).sort((a, b) => Number(a.cy) - Number(b.cy)).map(number);
  if (kind === 'avl') {
    // Each node's height label ("h2 b+1"), in order; a height of 0 is not drawn.
    const heights = new Map(elements.filter((element) => element.class === 'height')
      .map((label) => [label['data-label'], Number(/^h(-?\d+)/.exec(label.text)[1])]));
    const inOrder = (circle) => (circle === undefined ? []
      : [...inOrder(children.get(`${circle['data-key']}/left`)), heights.get(circle['data-key']) ?? 0, ...inOrder(children.get(`${circle['data-key']}/right`))]);
    drawn.heights = roots.length === 1 ? inOrder(roots[0]) : [];
  }
  return drawn;
}

// A word as a list's label draws it: a control byte as "?".
function labelOfWord(escaped) {
  const bytes = [...decodeWord(escaped).value].map((byte) => (byte < 0x20 || byte === 0x7f ? 0x3f : byte));
  return new TextDecoder().decode(new Uint8Array(bytes));
}

// A step's drawing of a list, read back: its boxes from the front, the
// backward links and `rear` by the places their arrows start and end.
function listFrame(svg, kind) {
  const elements = elementsOf(svg);
  const { labels, counts } = labelsOf(elements);
  const boxes = elements.filter((element) => element.name === 'rect' && element['data-key'] !== undefined);
  const node = (box) => (kind === 'numbers' ? Number(labels.get(box['data-key'])) : [labels.get(box['data-key']), counts.get(box['data-key'])]);
  const marks = boxes.flatMap((box, place) => (box['data-mark'] ? [`${box['data-mark']} ${place}`] : []));
  if (elements.some((element) => element.name === 'text' && element.class === 'null' && element['data-mark'] === 'locus')) {
    marks.push('locus end');
  }
  const next = boxes.map(node);
  if (kind !== 'biwords') {
    return { shape: next, count: boxes.length, marks };
  }
  const placeOf = (x, from) => boxes.findIndex((box) => Number(box.x) + from(Number(box.width)) === Number(x));
  const back = new Map(elements.filter((element) => element['data-link'] === 'back')
    .map((line) => [placeOf(line.x1, () => 0), placeOf(line.x2, (width) => width)]));
  const rearLine = elements.find((element) => element['data-link'] === 'rear');
  const walked = [];
  for (let place = placeOf(rearLine.x1, (width) => width / 2); place >= 0 && walked.length <= boxes.length; place = back.get(place) ?? -1) {
    walked.push(node(boxes[place]));
  }
  return { shape: { next, back: walked }, count: boxes.length, marks };
}

// A recorded line as a frame drawn on the page would show it: the words as
// their labels write them.
function asDrawn(line, kind) {
  const words = (entries) => entries.map(([word, count]) => [labelOfWord(word), count]);
  const shape = kind === 'words' ? words(line.shape)
    : kind === 'biwords' ? { next: words(line.shape.next), back: words(line.shape.back) } : line.shape;
  return { shape, count: line.count, holds: line.holds, ...(kind === 'avl' ? { heights: line.heights } : {}) };
}

const isList = (kind) => engine.lists.includes(kind);

// The caption of a descent's frame, from its native line and the operation
// (insert, delete or lookup): the number sought, the way the step says the
// code went, the node compared. An insertion sends an equal number right, a
// search stops at it; a deletion's stop names the case it is.
function descentCaption(line, type) {
  const name = sources.steps[line.step];
  const node = line.marks[0];
  if (name.endsWith('WentLeft')) {
    return `${line.sought} < ${node}: left`;
  }
  if (name.endsWith('WentRight')) {
    return `${line.sought} ${type === 'insert' ? '\u2265' : '>'} ${node}: right`;
  }
  if (name.endsWith('SuccessorWalked')) {
    return `successor search: ${node} has a left child, so left`;
  }
  assert.ok(name.endsWith('Found'), name);
  return type === 'lookup' ? `${line.sought} = ${node}: found`
    : new RegExp(`^found ${line.sought}: (a leaf, it goes|one child, which takes its place|two children, its successor takes its place)$`);
}

// The recorded reports of one operation the glue draws, in order: every one
// but an AVL balance read that is in range and the climbs after an
// insertion's or a deletion's first (kAvlClimbed and kAvlBalanceRead are
// steps 0 and 1 of steps::Step, kAvlRemovalClimbed step 35).
const climbs = [0, 35];
function drawnReports(lines) {
  return lines.filter((line, index) => (climbs.includes(line.step) ? lines.findIndex((other) => other.step === line.step) === index
    : line.step === 1 ? Math.abs(line.balance) > 1 : line.step >= 0));
}

// Matches the frames of one operation (of `type`: insert, delete, lookup)
// with its recorded lines: the frames of reports one for one with the drawn
// reports, none missing, none added. The glue's own frames show the
// structure before the module's call when a report follows them or when
// they name another function than the last frame, after it otherwise.
function compare(frames, lines, before, kind, label, type) {
  const after = lines[lines.length - 1];
  assert.equal(after.step, -1);
  const reports = drawnReports(lines);
  assert.deepEqual(frames.filter((frame) => frame.step >= 0).map((frame) => frame.step), reports.map((line) => line.step),
    `${label}: the steps drawn (${JSON.stringify(frames.map((frame) => frame.caption))})`);
  let next = 0;
  frames.forEach((frame, index) => {
    const drawn = (isList(kind) ? listFrame : treeFrame)(engine.frameSvg(index), kind);
    const where = `${label}, frame ${index} (${frame.caption})`;
    if (frame.step < 0) {
      const first = frames.slice(index + 1).some((later) => later.step >= 0) || frame.call !== frames[frames.length - 1].call;
      const expectedState = asDrawn(first ? before : after, kind);
      // The glue marks what its own frame is about (the node found, the new
      // leaf): the tables of captions and marks check those.
      const state = { ...drawn, holds: frame.holds };
      delete state.marks;
      delete state.path;
      assert.deepEqual(state, expectedState, where);
      return;
    }
    const line = reports[next];
    next += 1;
    const path = kind === 'avl' || kind === 'bst' ? { path: line.path ?? [] } : {};
    assert.deepEqual({ step: frame.step, ...drawn, holds: frame.holds }, { step: line.step, ...asDrawn(line, kind), marks: line.marks, ...path }, where);
    if (line.path !== undefined) {
      const caption = descentCaption(line, type);
      if (caption instanceof RegExp) {
        assert.match(frame.caption, caption, where);
      } else {
        assert.equal(frame.caption, caption, where);
      }
    }
  });
}

describe('every frame shows the structure as the native modules hold it at that report', () => {
  for (const sequence of expected) {
    test(sequence.name, () => {
      const { kind, operations } = parseFragment(sequence.fragment);
      const lines = recorded.filter((line) => line.name === sequence.name);
      assert.ok(lines.length > 0, 'no frames recorded for the sequence: run web_frames');
      engine.record(true);
      assert.ok(engine.clear(kind));
      const empty = { count: 0, holds: true, shape: isList(kind) ? (kind === 'biwords' ? { next: [], back: [] } : []) : kind === 'heap' ? [] : '.' };
      let before = empty;
      operations.forEach((operation, place) => {
        // The page refuses a full heap's insertion itself, calling no module.
        const called = !(kind === 'heap' && operation.type === 'insert' && engine.count(kind) >= engine.heapSlots);
        perform(engine, kind, operation);
        if (!called) {
          return;
        }
        const ofOperation = lines.filter((line) => line.operation === place);
        compare(engine.frames(), ofOperation, before, kind, `operation ${place}`, operation.type);
        before = ofOperation[ofOperation.length - 1];
      });
      if (kind === 'avl' || kind === 'bst') {
        [...new Set(operations.map((operation) => operation.value))].forEach((value, index) => {
          const place = operations.length + index;
          engine.lookup(kind, value);
          const ofOperation = lines.filter((line) => line.operation === place);
          compare(engine.frames(), ofOperation, before, kind, `look-up ${value}`, 'lookup');
          before = ofOperation[ofOperation.length - 1];
        });
      }
    });
  }
});

// The page draws the heap in place by each value's key. A replay unrecorded
// follows no key: the keys are dealt again when the heap is next drawn, and
// from that drawing on a recorded operation's keys follow its values.
test('the heap\'s keys follow its values from the state before an operation to its frames and after', () => {
  const keysOf = (svg) => {
    const elements = elementsOf(svg);
    const { labels } = labelsOf(elements);
    return elements.filter((element) => element.name === 'circle')
      .map((circle) => [circle['data-key'], Number(labels.get(circle['data-key']))]);
  };
  const { operations } = parseFragment('#heap:+5,+9,+2,+7,-,+8,+1,+6,-,+4');
  // A take recorded leaves its key behind in the slot it emptied too, which
  // the larger heap of a later replay would show twice.
  for (const recorded of [4, 9, 2, 8]) {
    engine.record(false);
    engine.clear('heap');
    operations.slice(0, recorded).forEach((operation) => perform(engine, 'heap', operation));
    const drawings = [engine.stateSvg('heap')];
    engine.record(true);
    perform(engine, 'heap', operations[recorded]);
    drawings.push(...engine.frames().map((_, at) => engine.frameSvg(at)));
    engine.record(false);
    drawings.push(engine.stateSvg('heap'));
    engine.record(true);
    const valueOf = new Map();
    for (const keys of drawings.map(keysOf)) {
      assert.equal(new Set(keys.map(([key]) => key)).size, keys.length, `a key twice: ${keys}`);
      for (const [key, number] of keys) {
        assert.equal(valueOf.get(key) ?? number, number, `key ${key}`);
        valueOf.set(key, number);
      }
    }
  }
});
