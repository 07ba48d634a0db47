// Draws a tree: the SVG that the glue writes with the docs' picture code, put
// into its container. The drawing is changed in place, not rebuilt, since a
// browser takes a while over a thousand new elements but little over a few
// changed ones. The picture code writes one element a line: a line met again
// word for word is the element drawn before, left alone, and each other line
// takes the element drawn that stands for the same thing (nameOf). Only the
// attributes that differ are set, new elements put in and gone ones taken
// out; and the elements end in the order of the text, so the drawing is the
// one that a fresh drawing of the same text gives, to the attribute.

import { showZoomed } from './zoom_view.js';

const kGlide = 300;  // ms from the old place to the new
// Past this many nodes in a drawing nothing glides: the browser draws each
// gliding element on a layer of its own, and sorting the thousands of
// others over and under it costs it far more than a frame.
const kMostGlidingAmong = 2000;
// Past this many nodes a tree scaled to fit its box would be a thin line of
// specks: it is drawn at about its own size instead, in a box that scrolls.
const kMostScaled = 200;

export const svgNamespace = 'http://www.w3.org/2000/svg';

// For each element drawn that holds others (the container, the svg, a
// panel's group), what its children were drawn from: one entry per child,
// in order (see updateChildren).
const drawnFrom = new WeakMap();

// The picture's text as a tree of lines: {line, children} for an element
// that holds others, {line} for one that does not; with how many lines it
// has, and how many of them `isNode(line)` holds true of.
function splitLines(svg, isNode) {
  const root = { line: null, children: [] };
  const open = [root];
  let lines = 0;
  let nodes = 0;
  for (const line of svg.split('\n')) {
    if (line === '') {
      continue;
    }
    if (line.startsWith('</')) {
      open.pop();
      continue;
    }
    const item = { line };
    lines += 1;
    nodes += isNode(line) ? 1 : 0;
    open[open.length - 1].children.push(item);
    if (!line.endsWith('/>') && !line.includes('</')) {
      item.children = [];
      open.push(item);
    }
  }
  return { root: root.children[0], lines, nodes };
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

// The identity of a read line: "node K" for the circle (or a list's box) of
// key K (who the node is, not its number, so of two equal numbers each keeps
// its own element), "label K" and "label K height" for its texts, and "link
// K" for the line down to the circle of key K: a link is drawn from its
// parent's centre to its child's, and the child's key, found at its end in
// `nodeAt`, stays with the link wherever the child goes. Any other element
// (a list's link, the caption, a heap's box) is one of its kind like the
// others, and is given the `counts`-th of its kind not met again.
function nameOf(read, counts, nodeAt) {
  const { tag } = read;
  const key = tag === 'circle' || tag === 'rect' ? valueOf(read, 'data-key') : undefined;
  if (key !== undefined) {
    return `node ${key}`;
  }
  const label = tag === 'text' ? valueOf(read, 'data-label') : undefined;
  if (label !== undefined) {
    return `label ${label} ${valueOf(read, 'class') ?? ''}`;
  }
  const child = tag === 'line' ? nodeAt().get(`${valueOf(read, 'x2')} ${valueOf(read, 'y2')}`) : undefined;
  if (child !== undefined) {
    return `link ${child}`;
  }
  const seen = counts.get(tag) ?? 0;
  counts.set(tag, seen + 1);
  return `${tag} #${seen}`;
}

// The keys of the circles of `lines`, by their centres ("cx cy"), read once
// asked for: only a change that touches a link needs them. `found`, when
// given, is what they were found to be already. The picture code writes a
// circle's key before its centre.
const circleAt = / data-key="([^"]*)".* cx="([^"]*)" cy="([^"]*)"/;
function centres(lines, found = null) {
  const nodeAt = () => {
    if (found === null) {
      found = new Map();
      for (const line of lines()) {
        const circle = line.startsWith('<circle') ? circleAt.exec(line) : null;
        if (circle !== null) {
          found.set(`${circle[2]} ${circle[3]}`, circle[1]);
        }
      }
    }
    return found;
  };
  nodeAt.found = () => found;
  return nodeAt;
}

// For the children drawn in an element (an entry of drawnFrom), the keys of
// their circles by their centres, once found: the next change starts from
// them rather than read every circle again.
const centresDrawn = new WeakMap();

function makeElement(document, read) {
  const element = document.createElementNS(svgNamespace, read.tag);
  for (const [at, name] of read.names.entries()) {
    element.setAttribute(name, read.values[at]);
  }
  if (read.text !== '') {
    element.textContent = read.text;
  }
  return element;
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
// not all those after it. An entry's `place` is where its element stood
// before, -1 for a new one.
function arrange(parent, entries) {
  const placed = [];  // positions in `entries` of elements `parent` held before
  let rising = true;  // the elements held before are in their order already
  for (const [at, entry] of entries.entries()) {
    if (entry.place >= 0) {
      rising &&= placed.length === 0 || entries[placed[placed.length - 1]].place < entry.place;
      placed.push(at);
    }
  }
  const staying = new Uint8Array(entries.length);
  for (const index of rising ? placed.keys() : longestRise(placed.map((at) => entries[at].place))) {
    staying[placed[index]] = 1;
  }
  let after = null;
  for (let at = entries.length - 1; at >= 0; at -= 1) {
    const { element } = entries[at];
    if (staying[at] === 0) {
      parent.insertBefore(element, after);
    }
    after = element;
  }
}

// How far ahead pairLines looks for a line met again.
const kLookAhead = 8;

// Pairs the lines of `items` with the entries drawn before (`before`, an
// entry of drawnFrom) that hold the same line in the same order, as two
// texts are compared line by line: past a line that differs, the next few
// lines of each (kLookAhead) are looked through for the other's, so that a
// few lines put in or taken out leave the rest paired, and a drawing that
// changed little costs a comparison a line. `paired[at]` is the index in
// `before` of the entry of items[at]'s line, -1 for none; an element that
// holds others is never paired (its children are compared in their turn).
function pairLines(items, before) {
  const paired = new Int32Array(items.length).fill(-1);
  const same = (at, was) => items[at].children === undefined && !before[was].holds && items[at].line === before[was].text;
  let at = 0;
  let was = 0;
  while (at < items.length && was < before.length) {
    if (same(at, was)) {
      paired[at] = was;
      at += 1;
      was += 1;
      continue;
    }
    let found = false;
    for (let ahead = 1; ahead <= kLookAhead && !found; ahead += 1) {
      if (was + ahead < before.length && same(at, was + ahead)) {
        was += ahead;  // lines taken out
        found = true;
      } else if (at + ahead < items.length && same(at + ahead, was)) {
        at += ahead;  // lines put in
        found = true;
      }
    }
    if (!found) {
      at += 1;  // a line changed
      was += 1;
    }
  }
  return paired;
}

// Makes `entry`'s element, that of `old` (drawn from another line), read as
// `entry.read`; where the two differ in their attributes' names (a mark, a
// heap slot coming into use) a new element takes its place, since attributes
// set anew would come in another order.
function reuse(entry, old, changes) {
  const { read } = entry;
  const was = old.read;
  if (was.tag !== read.tag || was.names.join(' ') !== read.names.join(' ')) {
    old.element.remove();
    return;
  }
  entry.element = old.element;
  entry.place = old.place;
  for (const [at, value] of read.values.entries()) {
    if (was.values[at] !== value) {
      entry.element.setAttribute(read.names[at], value);
    }
  }
  if (!entry.holds && was.text !== read.text) {
    entry.element.textContent = read.text;
  }
  noteChange(changes, was, read, entry.element);
}

// Makes the children of `parent` those that `items` (the lines of its
// children) describe, noting in `changes` the nodes that moved and the links
// that changed. Each child's entry (in drawnFrom) keeps its line, the line
// read and its element.
function updateChildren(parent, items, changes) {
  const before = drawnFrom.get(parent) ?? [];
  if (parent.childElementCount !== before.length) {
    // Something drawn over the picture (a heap's swap arc) goes with it.
    const ours = new Set(before.map((entry) => entry.element));
    for (const child of [...parent.children]) {
      if (!ours.has(child)) {
        child.remove();
      }
    }
  }
  for (const [at, entry] of before.entries()) {
    entry.place = at;
    entry.met = false;
  }
  // A line paired with one drawn before in the same order keeps its element.
  const paired = pairLines(items, before);
  for (const was of paired) {
    if (was >= 0) {
      before[was].met = true;
    }
  }
  // The other lines drawn before, by their words: each line's entry, or
  // those of a line drawn more than once in a list, the last drawn met again
  // first.
  const byLine = new Map();
  for (const entry of before) {
    if (!entry.holds && !entry.met) {
      const same = byLine.get(entry.text);
      if (same === undefined) {
        byLine.set(entry.text, entry);
      } else if (Array.isArray(same)) {
        same.push(entry);
      } else {
        byLine.set(entry.text, [same, entry]);
      }
    }
  }
  const metAgain = (line) => {
    const same = byLine.get(line);
    if (!Array.isArray(same)) {
      byLine.delete(line);
      return same;
    }
    return same.pop();
  };
  // A line met again word for word keeps its element as it is; the others
  // are read, and take the element of one not met again that stands for the
  // same thing, or a new one.
  const fresh = [];
  const entries = items.map((item, at) => {
    if (paired[at] >= 0) {
      return before[paired[at]];
    }
    const entry = item.children === undefined ? metAgain(item.line) : undefined;
    if (entry !== undefined) {
      entry.met = true;
      return entry;
    }
    const made = { text: item.line, read: readLine(item.line), element: null, holds: item.children !== undefined, place: -1, item };
    fresh.push(made);
    return made;
  });
  const gone = new Map();
  const goneCounts = new Map();
  const nodesBefore = centres(() => before.map((entry) => entry.text), centresDrawn.get(before));
  for (const entry of before) {
    if (!entry.met) {
      entry.read ??= readLine(entry.text);
      gone.set(nameOf(entry.read, goneCounts, nodesBefore), entry);
    }
  }
  const freshCounts = new Map();
  const nodesNow = centres(() => items.map((item) => item.line));
  for (const entry of fresh) {
    const name = nameOf(entry.read, freshCounts, nodesNow);
    const old = gone.get(name);
    if (old !== undefined) {
      gone.delete(name);
      reuse(entry, old, changes);
    }
    if (entry.element === null && entry.read.tag === 'circle') {
      changes.added.push(valueOf(entry.read, 'data-key'));
    }
    if (entry.element === null) {
      entry.element = makeElement(parent.ownerDocument, entry.read);
      // A label made anew (its node drawn without one before) still goes
      // with its node, should the node glide.
      noteLabel(changes, entry.read, entry.element);
    }
    if (entry.holds) {
      updateChildren(entry.element, entry.item.children, changes);
    }
    delete entry.item;
  }
  for (const old of gone.values()) {
    old.element.remove();
  }
  arrange(parent, entries);
  drawnFrom.set(parent, entries);
  if (nodesNow.found() !== null) {
    centresDrawn.set(entries, nodesNow.found());
  }
}

// Notes a node that moved (from where, to where: a circle's centre, a list
// box's corner), a label (which moves with its node) and a link that changed.
function noteChange(changes, was, read, element) {
  const key = valueOf(read, 'data-key');
  if (read.tag === 'circle' || (read.tag === 'rect' && key !== undefined)) {
    const [across, down] = read.tag === 'circle' ? ['cx', 'cy'] : ['x', 'y'];
    const x = Number(valueOf(read, across));
    const y = Number(valueOf(read, down));
    const dx = Number(valueOf(was, across)) - x;
    const dy = Number(valueOf(was, down)) - y;
    if (key !== undefined && (dx !== 0 || dy !== 0)) {
      changes.moved.push({ key, element, x, y, dx, dy });
    }
  } else if (read.tag === 'text') {
    noteLabel(changes, read, element);
  } else if (read.tag === 'line') {
    changes.links.push({ element, read, was });
  }
}

// Notes a node's label, which moves with its node.
function noteLabel(changes, read, element) {
  const label = read.tag === 'text' ? valueOf(read, 'data-label') : undefined;
  if (label !== undefined) {
    const labels = changes.labels.get(label) ?? [];
    labels.push(element);
    changes.labels.set(label, labels);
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

// An element that moved glides from its old place; a link that changed fades
// in. A document without animations (a test's) shows them at once.
export function glide(element, dx, dy) {
  if (typeof element.animate === 'function') {
    element.animate([{ transform: `translate(${dx}px, ${dy}px)` }, { transform: 'translate(0, 0)' }],
      { duration: kGlide, easing: 'ease-in-out' });
  }
}

export function fadeIn(element) {
  if (typeof element.animate === 'function') {
    element.animate([{ opacity: 0 }, { opacity: 1 }], { duration: kGlide });
  }
}

const ends = (read) => ['x1', 'y1', 'x2', 'y2'].map((name) => Number(valueOf(read, name)));

// Lets each node that moved and that the box shows, before or after, glide
// from its old place with its labels; the links that changed and are in
// sight fade in. Nodes out of sight jump: no one sees them, and a thousand
// animations would slow the page.
function glideShown(changes, shown) {
  const margin = 20;  // a node's radius and a little more
  const inSight = (x, y) => x >= shown.left - margin && x <= shown.right + margin
    && y >= shown.top - margin && y <= shown.bottom + margin;
  for (const { key, element, x, y, dx, dy } of changes.moved) {
    if (inSight(x, y) || inSight(x + dx, y + dy)) {
      glide(element, dx, dy);
      for (const label of changes.labels.get(key) ?? []) {
        glide(label, dx, dy);
      }
    }
  }
  for (const { element, read, was } of changes.links) {
    const [x1, y1, x2, y2] = ends(read);
    if (inSight(x1, y1) || inSight(x2, y2)) {
      // A link whose two ends moved alike (a subtree moved whole) moves with
      // them; one that joins other nodes now fades in.
      const [u1, v1, u2, v2] = ends(was);
      if (u1 - x1 === u2 - x2 && v1 - y1 === v2 - y2) {
        glide(element, u1 - x1, v1 - y1);
      } else {
        fadeIn(element);
      }
    }
  }
}

// Notes what each child of `parent` was drawn from, the children being in
// the order of `items`' lines (a drawing just made whole from them). A line is
// read only once its element changes.
function remember(parent, items) {
  const children = parent.children;
  drawnFrom.set(parent, items.map((item, at) => {
    const entry = { text: item.line, read: null, element: children[at], holds: item.children !== undefined, place: -1 };
    if (entry.holds) {
      remember(entry.element, item.children);
    }
    return entry;
  }));
}

// Past this many lines a drawing made afresh is put in over several turns
// of the browser, this many lines a turn: the browser's styling and layout of
// the new elements, which cost it several times their parsing, then fall
// into frames of their own rather than one long task.
export const kMostAtOnce = 1000;
// A drawing of more lines than this, or with more than kMostAtOnce of them
// to change, is changed in place in a turn of the browser of its own; past
// this many lines changed, it is put in afresh, over several turns, instead:
// each line changed is read and its element's attributes set one by one,
// which costs more than the parser's reading of a whole line.
const kMostChanged = 5000;

// The drawings under way over several turns (put in, or changed in place
// in turns of their own), each container's job; and those waiting for all
// of them to be whole (whenDrawn).
const pending = new Map();
let waiting = [];

// Resolves once every drawing being put in is whole: at once when none is.
// A drawing that replaces one under way is waited for too.
export async function whenDrawn() {
  while (pending.size > 0) {
    await new Promise((resolve) => { waiting.push(resolve); });
  }
}

function settle(container, job) {
  if (pending.get(container) === job) {
    pending.delete(container);
    container.removeAttribute('aria-busy');
  }
  if (pending.size === 0) {
    const resolved = waiting;
    waiting = [];
    for (const resolve of resolved) {
      resolve();
    }
  }
}

// The browser's turn with a frame drawn in it, so that the elements put in
// before are styled and laid out before more come; a hidden tab draws no
// frames, and there a timer stands in for one. A frame late on a busy
// machine is waited for all the same: turns gone on without it would leave
// their elements to one frame, as long as all their turns.
const framesTurn = () => new Promise((resolve) => {
  const timer = setInterval(() => {
    if (document.hidden) {
      clearInterval(timer);
      resolve();
    }
  }, 50);
  window.requestAnimationFrame(() => {
    clearInterval(timer);
    setTimeout(resolve, 0);
  });
});

// The leaves of `items`, in runs of at most kMostAtOnce lines each under
// one parent, and each element that holds others before its own children:
// the order in which a drawing put in over several turns is made.
function pieces(items, into) {
  const made = [];
  let run = null;
  for (const item of items) {
    if (item.children !== undefined) {
      run = null;
      made.push({ holder: item, into });
      made.push(...pieces(item.children, item));
    } else {
      if (run === null || run.lines.length >= kMostAtOnce) {
        run = { lines: [], into };
        made.push(run);
      }
      run.lines.push(item.line);
    }
  }
  return made;
}

// Puts the drawing `root` (splitLines) into the empty `container` over
// several turns, kMostAtOnce lines a turn. Meanwhile the container is
// marked busy (aria-busy), and a drawing asked of it anew replaces this
// one, which then does no more. What is in is shown as it comes: kept from
// sight until whole, the drawing would be laid out and painted whole again
// at the end, in one long task. Calls `begun()` once the drawing's root is
// in, with none of its children yet (so that its size, set then, costs no
// layout of them), and `whole()` once the drawing is whole, as a drawing
// put in at once is.
function drawInTurns(container, root, { begun, whole }) {
  const job = {};
  pending.set(container, job);
  container.setAttribute('aria-busy', 'true');
  const elements = new Map([[null, container]]);
  const steps = pieces([root], null);
  const next = (at) => {
    if (pending.get(container) !== job) {
      settle(container, job);
      return;
    }
    let lines = 0;
    for (; at < steps.length && lines < kMostAtOnce; at += 1) {
      const step = steps[at];
      const parent = elements.get(step.into);
      if (step.holder !== undefined) {
        const element = makeElement(container.ownerDocument, readLine(step.holder.line));
        elements.set(step.holder, element);
        parent.append(element);
        lines += 1;
        if (parent === container) {
          begun();
        }
      } else {
        parent.insertAdjacentHTML('beforeend', step.lines.join(''));
        lines += step.lines.length;
      }
    }
    if (at < steps.length) {
      framesTurn().then(() => next(at));
      return;
    }
    remember(container, [root]);
    settle(container, job);
    whole();
  };
  next(0);
}

// Marks `container` busy now and calls `write()`, which draws it
// (drawInPlace), in a turn of the browser of its own after this one's frame:
// the task that asks for a large drawing then ends without the modules'
// writing of its text, nor the reading of its lines. A drawing asked of the
// container meanwhile replaces this one, which then does nothing; one under
// way gives way to it.
export function drawLater(container, write) {
  const job = pending.get(container);
  if (job !== undefined) {
    settle(container, job);
  }
  const later = {};
  pending.set(container, later);
  container.setAttribute('aria-busy', 'true');
  framesTurn().then(() => {
    if (pending.get(container) === later) {
      write();
    }
    settle(container, later);
  });
}

// Marks the container as `marked` says: `large`, a drawing shown at its own
// size in a box that pans (zoom_view.js), and `unlabelled`, one whose
// labels are hidden and written over the part in sight alone.
function marks(container, marked) {
  for (const [name, on] of Object.entries(marked)) {
    container.classList.toggle(name, on);
  }
}

// How many lines `items` and those below them hold.
const linesIn = (items) => items.reduce((count, item) => count + 1 + (item.children === undefined ? 0 : linesIn(item.children)), 0);

// How many lines of `items` differ from those drawn before (`before`, an
// entry of drawnFrom), compared in order (pairLines), each element that
// holds others with the one drawn before in its place among them: how much
// of a drawing an update in place would change. The count stops once past
// `most`.
function changedLines(items, before, most) {
  const paired = pairLines(items, before);
  const holders = before.filter((entry) => entry.holds);
  let changed = 0;
  let holder = 0;
  for (let at = 0; at < items.length && changed <= most; at += 1) {
    const item = items[at];
    if (item.children === undefined) {
      changed += paired[at] < 0 ? 1 : 0;
      continue;
    }
    const old = holders[holder];
    holder += 1;
    changed += old === undefined ? linesIn([item])
      : (old.text === item.line ? 0 : 1) + changedLines(item.children, drawnFrom.get(old.element) ?? [], most - changed);
  }
  return changed;
}

// Makes the drawing in `container` the one that `svg`, text from the glue,
// gives ('' for none), and lets the nodes that were there before glide to
// their new places: those the box shows (`watched`, which reads the layout),
// or all of them while they are no more than `mostGliding`. Into an empty
// container the drawing is put whole: the browser's own parser, reading the
// text at once, makes a thousand elements quicker than a script does one by
// one. Where the caller lets it (`inTurns`: what else reads the drawing
// waits for whole), a drawing past kMostAtOnce lines is put in over several
// turns (drawInTurns), as is one that would change more than kMostChanged
// lines in place, and one of more lines than that, or that would change
// more than kMostAtOnce, is changed in a turn of its own. The container is
// marked `large` past `mostFitted` nodes (the lines that `nodes(line)` holds
// true of), and `unlabelled` past `mostLabelled` (marks). Calls `whole(changed)` once the drawing is
// whole, `changed` being the key of the node that changed, when one was put
// in or moved, and `begun()` when a drawing put in over several turns has
// its root in.
export function drawInPlace(container, svg, {
  animate, watched, mostGliding = Infinity, mostFitted, mostLabelled = Infinity, nodes, inTurns: turns, begun, whole,
}) {
  const job = pending.get(container);
  if (job !== undefined) {
    // A drawing not yet whole gives way to this one (what is in of one put
    // in part way, which drawnFrom does not hold, is then drawn afresh).
    settle(container, job);
  }
  const drawn = container.firstElementChild;
  if (drawn === null || drawnFrom.get(container)?.[0]?.element !== drawn) {
    // The container was emptied or drawn into by another hand.
    drawnFrom.delete(container);
  }
  if (svg === '') {
    container.replaceChildren();
    drawnFrom.delete(container);
    marks(container, { large: false, unlabelled: false });
    whole(undefined);
    return;
  }
  const { root, lines, nodes: count } = splitLines(svg, nodes);
  const marked = { large: count > mostFitted, unlabelled: count > mostLabelled };
  // A drawing put in over several turns is marked before its elements go
  // in, the class changing the style of every one of them; one changed in
  // place after, its glides starting from the part of it the box showed.
  const inTurns = () => {
    container.replaceChildren();
    drawnFrom.delete(container);
    marks(container, marked);
    drawInTurns(container, root, { begun, whole });
  };
  const inPlace = () => {
    const everywhere = { left: -Infinity, right: Infinity, top: -Infinity, bottom: Infinity };
    const shown = animate && count <= kMostGlidingAmong ? (watched ? shownWindow(container, drawn) : everywhere) : null;
    const changes = { moved: [], labels: new Map(), links: [], added: [] };
    updateChildren(container, [root], changes);
    if (shown !== null && changes.moved.length <= mostGliding) {
      glideShown(changes, shown);
    }
    marks(container, marked);
    return changes.added[0] ?? changes.moved[0]?.key;
  };
  if (!drawnFrom.has(container)) {
    if (turns && lines > kMostAtOnce) {
      inTurns();
      return;
    }
    // Without its line breaks the text makes no blank text nodes, as a
    // drawing changed in place has none.
    container.innerHTML = svg.replaceAll('\n', '');
    remember(container, [root]);
    marks(container, marked);
    whole(undefined);
  } else if (!turns) {
    whole(inPlace());
  } else {
    // How much would change is found at once, the lines compared in order.
    // A drawing is put in afresh when too much would change in place; one
    // of many lines, or with many to change, is changed in a turn of its own
    // after the one that asked for it (which had the modules write it),
    // with the view's follow-up (whole), so that the browser paints it
    // once; any other now.
    const changes = changedLines([root], drawnFrom.get(container), kMostChanged);
    if (changes > kMostChanged) {
      inTurns();
      return;
    }
    if (lines <= kMostChanged && changes <= kMostAtOnce) {
      whole(inPlace());
      return;
    }
    const changing = {};
    pending.set(container, changing);
    container.setAttribute('aria-busy', 'true');
    const current = () => {
      if (pending.get(container) === changing) {
        return true;
      }
      settle(container, changing);
      return false;
    };
    framesTurn().then(() => {
      if (current()) {
        const changed = inPlace();
        settle(container, changing);
        whole(changed);
      }
    });
  }
}

// Draws a tree, and brings the node that changed into sight of a large one:
// the node a step marks, or the last one numbered `near` (the number the
// last operation was about), or the one put in or moved. Calls `whole()`
// once the drawing is whole, which `inTurns` lets take several turns of the
// browser (drawInPlace).
export function drawTree(container, svg, { animate = true, near, inTurns = false, whole = () => {} } = {}) {
  drawInPlace(container, svg, {
    animate, inTurns, watched: true, mostFitted: kMostScaled, nodes: (line) => line.startsWith('<circle'),
    begun: () => showZoomed(container),
    whole: (changed) => {
      const marked = container.querySelector('circle[data-mark]');
      const numbered = near === undefined ? [] : container.querySelectorAll(`circle[data-number="${near}"]`);
      showZoomed(container, { follow: marked?.dataset.key ?? numbered[numbered.length - 1]?.dataset.key ?? changed });
      whole();
    },
  });
}
