// What the tests share: the committed shapes the native modules build, the
// compiled modules loaded under node, and the reader of a drawing that
// rebuilds a shape from its attributes alone, from the glue's SVG here and
// from the page's elements in the browser tests.

import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const expected = fs.readFileSync(path.join(here, 'expected_shapes.jsonl'), 'utf8')
  .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));

export const structuresPath = process.env.STRUCTURES_JS ?? path.resolve(here, '../../build/web/bin/structures.js');

// A fresh instance of the compiled modules; `errors` collects what they write
// to standard error.
export async function loadModule() {
  const factory = createRequire(import.meta.url)(structuresPath);
  const errors = [];
  const module = await factory({ print: (text) => errors.push(text), printErr: (text) => errors.push(text) });
  return { module, errors };
}

function attributes(tag) {
  const found = {};
  for (const [, name, value] of tag.matchAll(/ ([a-z-]+)="([^"]*)"/g)) {
    found[name] = value;
  }
  return found;
}

// A list's shape from its drawn elements (each a plain record of its
// attributes): the nodes met along the `next` links from `front`, and for
// the two-way list along the `back` links from `rear` too. A number list's
// node is its number, a word list's [word, count].
export function listShape(elements, kind) {
  const byId = new Map(elements.filter((element) => element.id).map((element) => [element.id, element]));
  const links = new Map(elements.filter((element) => element['data-link'])
    .map((element) => [`${element['data-link']}/${element['data-from']}`, element['data-to']]));
  const walk = (start, link) => {
    const met = [];
    // The front's `back` is null and drawn as no link.
    for (let id = links.get(start); id !== undefined && id !== 's1null' && met.length <= byId.size; id = links.get(`${link}/${id}`)) {
      const node = byId.get(id);
      met.push(node === undefined ? `no node ${id}` : kind === 'numbers' ? Number(node['data-number'])
        : [node['data-word'], Number(node['data-count'])]);
    }
    return met;
  };
  const next = walk('front/s1front', 'next');
  return kind === 'biwords' ? { next, back: walk('rear/s1rear', 'back') } : next;
}

// The shape that a drawing of structure `kind` shows, read from its
// elements' attributes alone (each element a record of them, its tag's name
// as `name`), in the notation of expected_shapes: a tree as "(left number
// right)", "." for an empty subtree; a heap as its used slots' values, in
// slot order; a list as listShape reads it. The browser tests read the
// page's drawing with it too (browser.mjs).
export function shapeOf(elements, kind) {
  if (['numbers', 'words', 'biwords'].includes(kind)) {
    return listShape(elements, kind);
  }
  if (kind === 'heap') {
    return elements.filter((element) => element.name === 'rect' && element['data-value'] !== undefined)
      .sort((a, b) => Number(a['data-slot']) - Number(b['data-slot'])).map((element) => Number(element['data-value']));
  }
  const numbers = new Map(elements.filter((element) => element['data-number'] !== undefined)
    .map((element) => [element.id, Number(element['data-number'])]));
  const children = new Map();
  const hasParent = new Set();
  for (const link of elements.filter((element) => element['data-parent'] !== undefined)) {
    children.set(`${link['data-parent']}/${link['data-side']}`, link['data-child']);
    hasParent.add(link['data-child']);
  }
  const roots = [...numbers.keys()].filter((id) => !hasParent.has(id));
  const write = (id) => (id === undefined ? '.' : `(${write(children.get(`${id}/left`))} ${numbers.get(id)} ${write(children.get(`${id}/right`))})`);
  return roots.length === 0 ? '.' : roots.length === 1 ? write(roots[0]) : `several roots: ${roots.join(' ')}`;
}

// The shape an SVG of structure `kind` shows, as shapeOf reads it.
export function shapeOfSvg(svg, kind) {
  return shapeOf([...svg.matchAll(/<(circle|line|rect|text)\b[^>]*>/g)].map((match) => ({ name: match[1], ...attributes(match[0]) })), kind);
}
