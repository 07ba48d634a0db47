// What the growth view's tests read: the native tool's figures
// (expected_costs.jsonl, written by web_costs), and the figures a drawing
// and a CSV of the view hold.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { formatGrowth, valuesOf } from '../src/growth.js';

const here = path.dirname(fileURLToPath(import.meta.url));

// The native lines, grouped by the link of the run they are of.
export const expectedRuns = new Map();
for (const line of fs.readFileSync(path.join(here, 'expected_costs.jsonl'), 'utf8').trim().split('\n')) {
  const figures = JSON.parse(line);
  const fragment = formatGrowth({ order: figures.order, most: figures.most, seed: figures.seed });
  expectedRuns.set(fragment, [...(expectedRuns.get(fragment) ?? []), figures]);
}

// A native line's figures, taken from `found` ("kind figure" to the count
// of every n) at the n it names.
export function figuresAt(found, native) {
  const figures = { order: native.order, most: native.most, seed: native.seed, kind: native.kind, n: native.n };
  for (const [key, counts] of found) {
    const [kind, ...name] = key.split(' ');
    if (kind === native.kind) {
      figures[name.join(' ')] = native.n.map((n) => counts[n - 1]);
    }
  }
  return figures;
}

// Every figure a drawing of the growth view holds: "kind figure" to counts.
export function figuresOfSvg(svg) {
  const found = new Map();
  for (const [, kind, figure, points] of svg.matchAll(/<polyline data-kind="([^"]+)" data-figure="([^"]+)" points="([^"]*)"/g)) {
    const pairs = points.split(' ').map((pair) => pair.split(',').map(Number));
    assert.deepEqual(pairs.map(([n]) => n), pairs.map((_, at) => at + 1), 'a point for every n, in order');
    found.set(`${kind} ${figure}`, pairs.map(([, count]) => count));
  }
  return found;
}

// Every figure a CSV of the growth view holds, each row's value checked to
// be the plan's n-th.
export function figuresOfCsv(csv, plan) {
  const [header, ...rows] = csv.trim().split('\n').map((row) => row.split(','));
  const values = valuesOf(plan);
  const found = new Map();
  for (const row of rows) {
    assert.equal(Number(row[2]), values[Number(row[1]) - 1], 'the value inserted');
    for (const [column, name] of header.entries()) {
      if (column > 2 && row[column] !== '') {
        const key = `${row[0]} ${name}`;
        found.set(key, [...(found.get(key) ?? []), Number(row[column])]);
      }
    }
  }
  return found;
}
