// The legends beside the drawings, in words a learner reads: how a drawing
// of each structure is read, what each mark on a step's drawing is, and
// what the checker checks and why a step's verdict may say an invariant is
// broken. The marks are one table: the colours the drawings are given come
// from the same rows as the legend's swatches, so the two cannot differ.

import sources from 'source-lines';
import { element } from './element.js';

// The elements a drawing marks: the glue writes data-mark="1" on a tree's
// node or a heap's slot the step is about, and on a list "locus" or
// "predecessor"; data-path on the nodes a tree's walk down has passed; the
// heap's view joins the two slots of a swap with an arc.
const about = '[data-mark="1"], [data-mark="locus"]';

// What a mark is, its colour (a variable of style.css) and its words. A
// row with `drawn` is always that element; the others are what the marked
// node (`about`) is at a step, as markOf finds it.
export const marks = [
  { name: 'new', colour: '--new-node', words: 'the new node: the value just put in' },
  { name: 'compared', colour: '--mark', words: 'the node compared: the walk down from the root is here, and the caption says which way it goes and why' },
  { name: 'found', colour: '--mark', words: 'the node found: it holds the value sought' },
  { name: 'about', colour: '--mark', words: 'the node this step is about, as its caption says' },
  { name: 'unbalanced', colour: '--unbalanced', words: 'the node out of balance: its two subtrees\' heights differ by two' },
  { name: 'rotated', colour: '--mark', words: 'the node the rotation turns about: it goes down a level, and its child on the other side comes up in its place' },
  { name: 'successor', colour: '--successor', words: 'the successor: the least number right of the node being deleted' },
  { name: 'copied', colour: '--successor', words: 'the node being deleted, its number replaced by its successor\'s: the successor\'s old node, below, goes next' },
  { name: 'parent', colour: '--mark', words: 'where the node taken out hung: the climb back up to the root starts here' },
  { name: 'moved', colour: '--mark', words: 'the last value, moved to the top: it now goes down to its place' },
  { name: 'swap', colour: '--mark', words: 'the two slots swapped, joined by an arc below the array' },
  // The swap's arc, which the swap's entry explains with its two slots.
  { name: 'arc', colour: '--mark', drawn: 'path.swap', paint: 'stroke', words: null },
  { name: 'locus', colour: '--mark', words: 'the locus: the first node not less than the value sought (NULL marked: the end of the list)' },
  { name: 'counted', colour: '--mark', words: 'the word found there already: its count went up by one' },
  { name: 'predecessor', colour: '--predecessor', drawn: '[data-mark="predecessor"]', words: 'the predecessor: the last node less than the value sought, whose link the operation reads or changes' },
  { name: 'path', colour: '--mark', drawn: 'circle[data-path]', paint: 'stroke', words: 'the path: the nodes the walk down from the root has passed, outlined' },
];

const markNamed = (name) => marks.find((mark) => mark.name === name);

// What the marked node is at each step a module reports, by the step's name
// in common/step_report.h.
const stepMarks = {
  kBstWentLeft: 'compared',
  kBstWentRight: 'compared',
  kBstFound: 'found',
  kBstSuccessorWalked: 'compared',
  kAvlWentLeft: 'compared',
  kAvlWentRight: 'compared',
  kAvlFound: 'found',
  kAvlSuccessorWalked: 'compared',
  kAvlClimbed: 'new',
  kAvlBalanceRead: 'unbalanced',
  kAvlRightRight: 'unbalanced',
  kAvlRightLeft: 'unbalanced',
  kAvlLeftLeft: 'unbalanced',
  kAvlLeftRight: 'unbalanced',
  kAvlRightEven: 'unbalanced',
  kAvlLeftEven: 'unbalanced',
  kAvlRotateLeft: 'rotated',
  kAvlRotateRight: 'rotated',
  kBstSuccessorFound: 'successor',
  kAvlSuccessorFound: 'successor',
  kBstSuccessorMoved: 'copied',
  kAvlSuccessorMoved: 'copied',
  kAvlRemovalClimbed: 'parent',
  kHeapPlaced: 'new',
  kHeapLastToTop: 'moved',
  kHeapSwappedUp: 'swap',
  kHeapSwappedDown: 'swap',
  kListWalked: 'locus',
  kListStopped: 'locus',
  kListLinked: 'new',
  kListCounted: 'counted',
};

// What the marked node of a frame is: by the step that took it, or for the
// glue's own frame by the call (an insertion's last frame marks the new
// node, a search's the node found; the heap's look-up, which reads the
// slots itself, calls none).
export function markOf(frame) {
  const step = frame.step >= 0 ? sources.steps[frame.step] : undefined;
  if (step !== undefined) {
    return stepMarks[step] ?? 'about';
  }
  if (/Insert$|addNode$/.test(frame.call)) {
    return 'new';
  }
  return /Retrieve$|searchList$|^$/.test(frame.call) ? 'found' : 'about';
}

// The style that colours the marks: the marked node by what it is at the
// step (the drawing's data-about, set by showStepLegend; a drawing without
// one marks it as 'about'), and the marks that are always the same thing by
// themselves.
function markStyle() {
  const rules = marks.map((mark) => (mark.drawn === undefined
    ? `.drawing[data-about="${mark.name}"] :is(${about}) { fill: var(${mark.colour}); }`
    : `.drawing ${mark.drawn} { ${mark.paint ?? 'fill'}: var(${mark.colour}); }`));
  return [`.drawing :is(${about}) { fill: var(${markNamed('about').colour}); }`, ...rules].join('\n');
}

// Gives the page the marks' colours, after its own style sheet.
export function startLegends(document) {
  const style = document.createElement('style');
  style.dataset.role = 'mark-style';
  style.textContent = markStyle();
  document.head.append(style);
}

// How a drawing is read: a tree's (the heap's too) or a list's, and what
// a structure's adds.
const reading = {
  tree: 'Each circle is a node, its number written in it; a line links a parent to a child below it.',
  avl: 'Under each node, h is the height stored in it (a leaf has height 1) and b its balance: the left subtree\'s height minus the right one\'s. So "h2 b-1" is a node of height 2 whose right subtree is one level taller than its left.',
  heap: 'The row of boxes is the array the heap lives in, slot 0 first, each slot\'s number below it; a dashed box is a slot not in use. The tree above holds the same values: the children of slot i are slots 2i+1 and 2i+2.',
  list: 'Each box is a node; an arrow is its link to the next node. front points at the first node, and NULL is the end of the list.',
  words: 'The small number in a box is how many times its word was counted.',
  biwords: 'The arrows below the boxes are the links back to the node before; rear points at the last node.',
};

// The invariants each structure's checker tests, each [number, name,
// words], numbered as its verdicts number them (null: the only one, not
// numbered).
const invariants = {
  avl: [
    [1, 'order', 'every number left of a node is less than its own, every number right of it equal or greater'],
    [2, 'height', 'each node stores its true height: 1 for a leaf, one more than its taller child\'s'],
    [3, 'balance', 'every node\'s balance (left height minus right height) is -1, 0 or +1'],
    [4, 'count', 'nodeCount is the number of nodes reachable from the root'],
  ],
  bst: [[null, 'order', 'every number left of a node is less than its own, every number right of it equal or greater']],
  heap: [[null, 'heap order', 'no value is greater than its parent\'s, so the greatest is in slot 0']],
  numbers: [
    [1, 'order', 'each number is less than the one after it: sorted, none twice'],
    [2, 'length', 'length is the number of nodes from front to NULL'],
  ],
  words: [
    [1, 'order', 'each word comes before the one after it in byte order: sorted, none twice'],
    [2, 'length', 'length is the number of nodes from front to NULL'],
  ],
};
invariants.biwords = [...invariants.words,
  [3, 'back links and rear', 'each node\'s link back names the node before it (the first node\'s none), and rear names the last node']];

// Why an invariant is broken for a moment in the middle of an operation, as
// the operation's later steps mend it: by structure and invariant's name.
const midway = {
  avl: {
    height: 'The heights stored above the change are not yet updated: the climb back up to the root sets each one.',
    balance: 'A node above the change is out of balance: the climb back up rotates it.',
    count: 'The node is linked in (or taken out) already, and nodeCount is changed once the operation is back at the top.',
  },
  heap: {
    'heap order': 'A value is not yet in its place: the swaps move it up (after an insertion) or down (after a take) until none is above its parent\'s.',
  },
};

// The invariant a verdict names broken: its row, or undefined.
function brokenOf(kind, verdict) {
  const rows = invariants[kind] ?? [];
  const numbered = /\((\d)\) [a-z ]+ broken/.exec(verdict);
  if (numbered !== null) {
    return rows.find(([number]) => number === Number(numbered[1]));
  }
  return rows.length === 1 && / broken/.test(verdict) ? rows[0] : undefined;
}

const invariantName = ([number, name]) => (number === null ? name : `(${number}) ${name}`);
const invariantText = (row) => `${invariantName(row)}: ${row[2]}`;

// A legend entry with a swatch of `mark`'s colour; `drawn` is the selector
// of the elements of the drawing it explains.
function markEntry(document, mark, drawn, words) {
  const swatch = element(document, 'span', { className: 'swatch' });
  swatch.style.background = `var(${mark.colour})`;
  const entry = element(document, 'li', {}, [swatch, ` ${words}`]);
  entry.dataset.mark = mark.name;
  entry.dataset.drawn = drawn;
  entry.dataset.paint = mark.paint ?? 'fill';
  return entry;
}

// Fills `legend` with how the drawing of the structure `structure` (a row of
// structures.js) is read and what its checker checks.
export function showStateLegend(legend, structure) {
  const document = legend.ownerDocument;
  const { kind, view } = structure;
  const lines = [reading[view === 'list' ? 'list' : 'tree'], reading[kind], view === 'heap' ? reading.heap : undefined]
    .filter((line) => line !== undefined);
  legend.replaceChildren(
    element(document, 'p', {}, [lines.join(' ')]),
    element(document, 'p', {}, ['The checker tests the structure after every step, and its verdict says what holds:']),
    element(document, 'ul', { className: 'invariants' }, invariants[kind].map((row) => element(document, 'li', {}, [invariantText(row)]))),
  );
}

// Marks what the step `frame` drew in `drawing` is (its data-about), and
// fills `legend` with each mark drawn and the words on its verdict; `frame`
// null empties both.
export function showStepLegend(legend, drawing, structure, frame) {
  const document = legend.ownerDocument;
  if (frame === null) {
    delete drawing.dataset.about;
    legend.replaceChildren();
    return;
  }
  const name = markOf(frame);
  drawing.dataset.about = name;
  const entries = [];
  if (drawing.querySelector(about) !== null) {
    const mark = markNamed(name);
    const arc = markNamed('arc');
    const swapped = name === 'swap' && drawing.querySelector(arc.drawn) !== null;
    entries.push(markEntry(document, mark, swapped ? `${about}, ${arc.drawn}` : about, mark.words));
  }
  // The marks that are always the same thing, each explained where drawn.
  for (const mark of marks.filter((row) => row.drawn !== undefined && row.words !== null)) {
    if (drawing.querySelector(mark.drawn) !== null) {
      entries.push(markEntry(document, mark, mark.drawn, mark.words));
    }
  }
  const parts = [element(document, 'p', {}, [entries.length === 0 ? 'Nothing is marked at this step.' : 'Marked at this step:'])];
  if (entries.length > 0) {
    parts.push(element(document, 'ul', { className: 'marks' }, entries));
  }
  if (frame.holds) {
    parts.push(element(document, 'p', { className: 'holds' }, ['The checker accepts the structure at this step: every invariant holds.']));
  } else {
    const broken = brokenOf(structure.kind, frame.verdict);
    const why = broken === undefined ? undefined : midway[structure.kind]?.[broken[1]];
    parts.push(element(document, 'p', { className: 'broken' }, [
      broken === undefined ? 'An orange step: the checker finds an invariant broken in the middle of the operation. '
        : `An orange step: in the middle of the operation the checker finds ${invariantName(broken)} broken, the rule that ${broken[2]}. `,
      why ?? 'The operation\'s later steps restore it before it returns.',
    ]));
  }
  legend.replaceChildren(...parts);
}
