// Draws a tree: the SVG that the glue writes with the docs' picture code, put
// into its container. The drawing is changed in place, not rebuilt, since a
// browser takes a while over a thousand new elements but little over a few
// changed ones. The picture code writes one element a line; a line met again
// word for word is the element drawn before, left alone. Each other line is
// read and matched with the element already drawn that stands for the same
// thing: a node by its key (who the node is, not its number, so of two equal
// numbers each keeps its own element), a link by the node it ends at, a label
// by its node, and the few elements without an identity (the caption, a
// heap's boxes) by their place among those of their kind. Only the attributes
// that differ are set, new elements put in and gone ones taken out; and the
// elements end in the order of the text, so the drawing is the one that a
// fresh drawing of the same text gives, to the attribute.

const kGlide = 300;  // ms from the old place to the new
// Past this many nodes a tree scaled to fit its box would be a thin line of
// specks: it is drawn at about its own size instead, in a box that scrolls.
const kMostScaled = 200;

const svgNamespace = 'http://www.w3.org/2000/svg';

// For each element drawn that holds others (the container, the svg, a
// panel's group), what its children were drawn from: one entry per child,
// in order (see updateChildren).
const drawnFrom = new WeakMap();

// The picture's text as a tree of lines: {line, children} for an element
// that holds others, {line} for one that does not.
function splitLines(svg) {
  const root = { line: null, children: [] };
  const open = [root];
  for (const line of svg.split('\n')) {
    if (line === '') {
      continue;
    }
    if (line.startsWith('</')) {
      open.pop();
      continue;
    }
    const item = { line };
    open[open.length - 1].children.push(item);
    if (!line.endsWith('/>') && !line.includes('</')) {
      item.children = [];
      open.push(item);
    }
  }
  return root.children[0];
}

const entities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"' };
const unescape = (text) => (text.includes('&') ? text.replace(/&(amp|lt|gt|quot);/g, (entity) => entities[entity]) : text);

// One line read: the element's name, its attributes' names and values in
// order, its text. The picture code quotes every value with '"' and writes
// that character nowhere else (a caption's is "&quot;"), so the pieces
// between quotes alternate: a name (with the tag before the first), a value.
function readLine(line) {
  const pieces = line.split('"');
  const tag = /^<([a-z]+)[ />]/.exec(pieces[0])?.[1];
  if (tag === undefined || pieces.length % 2 === 0) {
    throw new Error(`the drawing has a line the page cannot read: ${line}`);
  }
  const names = [];
  const values = [];
  for (let at = 1; at < pieces.length; at += 2) {
    const before = at === 1 ? pieces[0].slice(1 + tag.length) : pieces[at - 1];
    names.push(before.slice(1, -1));
    values.push(pieces[at]);
  }
  const tail = pieces.length === 1 ? pieces[0].slice(1 + tag.length) : pieces[pieces.length - 1];
  const close = tail.lastIndexOf('</');
  return { tag, names, values, text: close < 0 ? '' : unescape(tail.slice(1, close)) };
}

// The value of attribute `name` of a read line; undefined when it has none.
function valueOf(read, name) {
  const at = read.names.indexOf(name);
  return at < 0 ? undefined : read.values[at];
}

// The identity of a read line: "node K" for the circle of key K, "label K"
// and "label K height" for its texts, "link K" for the line that ends at node
// K's centre (a step's links name no ends); null for an element with none.
function nameOf(read, centres) {
  const { tag } = read;
  if (tag === 'circle' && valueOf(read, 'data-key') !== undefined) {
    return `node ${valueOf(read, 'data-key')}`;
  }
  if (tag === 'text' && valueOf(read, 'data-label') !== undefined) {
    return `label ${valueOf(read, 'data-label')} ${valueOf(read, 'class') ?? ''}`;
  }
  if (tag === 'line') {
    const end = centres.get(`${valueOf(read, 'x2')} ${valueOf(read, 'y2')}`);
    return end === undefined ? null : `link ${end}`;
  }
  return null;
}

function makeElement(read) {
  const element = document.createElementNS(svgNamespace, read.tag);
  for (const [at, name] of read.names.entries()) {
    element.setAttribute(name, read.values[at]);
  }
  if (read.text !== '') {
    element.textContent = read.text;
  }
  return element;
}

function sameNames(first, second) {
  return first.length === second.length && first.every((name, at) => name === second[at]);
}

// The positions, in `sequence`, of a longest run of its numbers that rises
// from left to right (patience sorting, O(n log n)).
function longestRise(sequence) {
  const tails = [];  // tails[k]: where the lowest-ending rise of length k + 1 ends
  const previous = new Array(sequence.length).fill(-1);
  for (let at = 0; at < sequence.length; at += 1) {
    let low = 0;
    let high = tails.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (sequence[tails[middle]] < sequence[at]) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    previous[at] = low > 0 ? tails[low - 1] : -1;
    tails[low] = at;
  }
  const kept = new Set();
  for (let at = tails.length > 0 ? tails[tails.length - 1] : -1; at >= 0; at = previous[at]) {
    kept.add(at);
  }
  return kept;
}

// Puts `entries`' elements into `parent` in their order. The elements that
// stand there already in the right order among themselves (the longest such
// run) stay; only the others are moved, so an insertion moves one element,
// not all those after it.
function arrange(parent, entries, places) {
  const placed = [];  // positions in `entries` of elements `parent` held before
  for (const [at, entry] of entries.entries()) {
    if (places.has(entry.element)) {
      placed.push(at);
    }
  }
  const rise = longestRise(placed.map((at) => places.get(entries[at].element)));
  const staying = new Set([...rise].map((index) => placed[index]));
  let after = null;
  for (let at = entries.length - 1; at >= 0; at -= 1) {
    const { element } = entries[at];
    if (!staying.has(at)) {
      parent.insertBefore(element, after);
    }
    after = element;
  }
}

// Gives each entry its identity in the drawing it is now part of (see
// nameOf), the elements without one numbered in order among their kind.
function nameAll(entries) {
  const centres = new Map();
  for (const { read } of entries) {
    const key = read.tag === 'circle' ? valueOf(read, 'data-key') : undefined;
    if (key !== undefined) {
      centres.set(`${valueOf(read, 'cx')} ${valueOf(read, 'cy')}`, key);
    }
  }
  const unnamed = new Map();  // how many elements of each kind have no identity
  for (const entry of entries) {
    entry.name = nameOf(entry.read, centres);
    if (entry.name === null) {
      const seen = unnamed.get(entry.read.tag) ?? 0;
      unnamed.set(entry.read.tag, seen + 1);
      entry.name = `${entry.read.tag} #${seen}`;
    }
  }
}

// Makes the children of `parent` those that `items` (the lines of its
// children) describe, noting in `changes` the nodes that moved and the links
// that changed. Each child's entry (in drawnFrom) keeps its line, the line
// read, its identity and its element.
function updateChildren(parent, items, changes) {
  const before = drawnFrom.get(parent) ?? [];
  const places = new Map(before.map((entry, at) => [entry.element, at]));
  if (parent.childElementCount !== before.length) {
    // Something drawn over the picture (a heap's swap arc) goes with it.
    for (const child of [...parent.children]) {
      if (!places.has(child)) {
        child.remove();
      }
    }
  }
  const byLine = new Map();
  for (const entry of before) {
    if (!entry.holds) {
      const same = byLine.get(entry.text) ?? [];
      same.push(entry);
      byLine.set(entry.text, same);
    }
  }
  // A line met again word for word keeps its element as it is; the others
  // are read, and matched below.
  const kept = new Set();
  const entries = items.map((item) => {
    const entry = item.children === undefined ? byLine.get(item.line)?.pop() : undefined;
    if (entry !== undefined) {
      kept.add(entry);
      return entry;
    }
    return { text: item.line, read: readLine(item.line), element: null, holds: item.children !== undefined, item };
  });
  const byName = new Map();
  for (const entry of before) {
    if (!kept.has(entry)) {
      byName.set(entry.name, entry);
    }
  }
  nameAll(entries);
  for (const entry of entries) {
    if (entry.element !== null) {
      continue;
    }
    const { read, item } = entry;
    const old = byName.get(entry.name);
    if (old !== undefined) {
      byName.delete(entry.name);
      const was = old.read;
      if (was.tag === read.tag && sameNames(was.names, read.names)) {
        entry.element = old.element;
        for (const [at, value] of read.values.entries()) {
          if (was.values[at] !== value) {
            entry.element.setAttribute(read.names[at], value);
          }
        }
        if (!entry.holds && was.text !== read.text) {
          entry.element.textContent = read.text;
        }
        noteChange(changes, was, read, entry.element);
      } else {
        old.element.remove();
      }
    }
    if (entry.element === null) {
      entry.element = makeElement(read);
    }
    if (entry.holds) {
      updateChildren(entry.element, item.children, changes);
    }
    delete entry.item;
  }
  for (const old of byName.values()) {
    old.element.remove();
  }
  arrange(parent, entries, places);
  drawnFrom.set(parent, entries);
}

// Notes a node that moved (by how much) and a link that changed.
function noteChange(changes, was, read, element) {
  const key = read.tag === 'circle' ? valueOf(read, 'data-key') : undefined;
  if (key !== undefined) {
    const dx = Number(valueOf(was, 'cx')) - Number(valueOf(read, 'cx'));
    const dy = Number(valueOf(was, 'cy')) - Number(valueOf(read, 'cy'));
    if (dx !== 0 || dy !== 0) {
      changes.moved.set(key, { dx, dy });
    }
  } else if (read.tag === 'line') {
    changes.links.push(element);
  }
}

// The part of the drawing, in its own units, that the box shows now.
function shownWindow(container, svg) {
  const box = container.getBoundingClientRect();
  const drawn = svg.getBoundingClientRect();
  const scale = drawn.width / Number(svg.getAttribute('width')) || 1;
  return {
    left: (box.left - drawn.left) / scale,
    right: (box.right - drawn.left) / scale,
    top: (box.top - drawn.top) / scale,
    bottom: (box.bottom - drawn.top) / scale,
  };
}

function glide(element, dx, dy) {
  if (typeof element.animate === 'function') {
    element.animate([{ transform: `translate(${dx}px, ${dy}px)` }, { transform: 'translate(0, 0)' }],
      { duration: kGlide, easing: 'ease-in-out' });
  }
}

// Lets each node that moved and that the box shows, before or after, glide
// from its old place with its labels; the links that changed and are in
// sight fade in. Nodes out of sight jump: no one sees them, and a thousand
// animations would slow the page.
function glideShown(svg, changes, shown) {
  const margin = 20;  // a node's radius and a little more
  const inSight = (x, y) => x >= shown.left - margin && x <= shown.right + margin
    && y >= shown.top - margin && y <= shown.bottom + margin;
  const gliding = new Map();
  for (const circle of svg.querySelectorAll('circle[data-key]')) {
    const move = changes.moved.get(circle.dataset.key);
    if (move === undefined) {
      continue;
    }
    const x = Number(circle.getAttribute('cx'));
    const y = Number(circle.getAttribute('cy'));
    if (inSight(x, y) || inSight(x + move.dx, y + move.dy)) {
      gliding.set(circle.dataset.key, move);
      glide(circle, move.dx, move.dy);
    }
  }
  if (gliding.size > 0) {
    for (const label of svg.querySelectorAll('text[data-label]')) {
      const move = gliding.get(label.dataset.label);
      if (move !== undefined) {
        glide(label, move.dx, move.dy);
      }
    }
  }
  const lines = changes.links.length === 0 ? [] : svg.querySelectorAll('line');
  const changed = new Set(changes.links);
  for (const line of lines) {
    const ends = ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.getAttribute(name)));
    if (changed.has(line) && typeof line.animate === 'function' && (inSight(ends[0], ends[1]) || inSight(ends[2], ends[3]))) {
      line.animate([{ opacity: 0 }, { opacity: 1 }], { duration: kGlide });
    }
  }
}

// Makes the drawing in `container` the one that `svg`, text from the glue,
// gives ('' for none), and lets the nodes that were there before glide to
// their new places.
export function drawTree(container, svg, { animate = true } = {}) {
  const drawn = container.firstElementChild;
  if (drawn === null || drawnFrom.get(container)?.[0]?.element !== drawn) {
    // The container was emptied or drawn into by another hand.
    drawnFrom.delete(container);
  }
  if (svg === '') {
    container.replaceChildren();
    drawnFrom.delete(container);
    return;
  }
  const shown = animate && drawn !== null ? shownWindow(container, drawn) : null;
  const changes = { moved: new Map(), links: [] };
  updateChildren(container, [splitLines(svg)], changes);
  if (shown !== null) {
    glideShown(container.firstElementChild, changes, shown);
  }
  const nodes = container.querySelectorAll('circle').length;
  container.classList.toggle('large', nodes > kMostScaled);
}
