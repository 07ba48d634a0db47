// Two structures side by side: one box feeds the same operations to both,
// so that what balancing buys shows on the same input (1 to 7 ascending: the
// search tree's chain against the AVL tree's three levels). Each side is
// drawn as the structure's own page draws it, with its count, its verdict
// and its steps, played by a player of its own (player_view.js) in a copy
// of the page's pane of steps. Both sides are the modules' own structures,
// which hold one structure of each kind: the page keeps only the one list of
// operations the two are fed (history.js), which the link writes
// ("#compare:bst,avl:+1,+2", fragment.js); Undo and Redo act on both.

import { perform } from './engine.js';
import { element } from './element.js';
import { chooseFault } from './faults.js';
import { formatCompareFragment, formatOperation, parseCompareFragment, parseNumber, parseWord, showValue } from './fragment.js';
import { add, canTravel, change, listed, makeHistory, openList, operationsOf, stepsTitle, travel } from './history.js';
import { motionReduced } from './motion.js';
import { makePlayerView, pause, showSteps } from './player_view.js';
import { boxKeyAction, countText, historyItems, messageIn, showVerdict, undoKeyAction, viewOf } from './structure_view.js';
import { structureOf, structures } from './structures.js';

const $ = (id) => document.getElementById(id);

// The one list of operations both sides are fed, and the two compared.
const history = makeHistory(['compare']);
let pair = ['bst', 'avl'];
// The modules and the writer of the link, as startCompare is given them.
let engine;
let writeLink;
// The two sides, made when the comparison is first shown: each {root,
// player, steps, around}, `steps` the frames of the operation it shows,
// read from the modules once recorded (the modules keep one operation's
// frames, and the other side's next operation records over them), and
// `around` the structure before and after it, null for none.
const sides = [];
// The operation whose steps are shown, numbered from 0; null for none of
// the history's (a look-up's).
let shownAt = null;

const noSteps = { frames: [], lost: false, svgs: [], texts: [], cost: [] };

// The frames the modules recorded last, each with its drawing and print,
// and what the operation on `kind` cost.
function recordedSteps(kind) {
  const frames = engine.frames();
  return {
    frames,
    lost: engine.framesLost(),
    cost: engine.cost(kind),
    svgs: frames.map((_, at) => engine.frameSvg(at)),
    texts: frames.map((_, at) => engine.frameText(at)),
  };
}

// The comparison takes structures drawn with their numbers, as each side
// keeps the drawings of its steps.
const mostNodes = () => engine.mostLabelled;

const setMessage = messageIn('compare-message');

// What an operation does to the structure `kind`: perform's outcome, or the
// refusal of an operation it has not, the modules not asked.
function performOn(kind, operation) {
  const { deletes, takes } = structureOf(kind);
  if (operation.type === 'take' && !takes) {
    return { done: false, message: 'it has no greatest to take out; Delete deletes a chosen value.' };
  }
  if (operation.type === 'delete' && !deletes) {
    return { done: false, message: 'it deletes no chosen value; Take greatest takes its greatest out.' };
  }
  if (operation.type === 'insert' && engine.count(kind) >= mostNodes()) {
    return { done: false, message: `it holds ${mostNodes()} nodes, the most the comparison takes: nothing was inserted.` };
  }
  return perform(engine, kind, operation);
}

// A side's outcome in words, named by its structure.
const sideSays = (kind, text) => `${structureOf(kind).name}: ${text}`;

// The drawing of `kind` now: an empty tree or heap has none; an empty list
// is drawn, its `front` pointing at the end.
const svgOf = (kind) => (engine.count(kind) === 0 && structureOf(kind).view !== 'list' ? '' : engine.stateSvg(kind));

// A structure as the states before and after an operation show it.
const stateOf = (kind) => ({ svg: svgOf(kind), count: engine.count(kind) });

// Does `operation` on side `at`, recording its steps, which it keeps when
// the module was asked and they are worth showing: what it did, with the
// structure before and after, or a list's search that changed nothing.
function performSide(at, operation) {
  const before = stateOf(pair[at]);
  const outcome = performOn(pair[at], operation);
  sides[at].steps = outcome.done || outcome.steps ? recordedSteps(pair[at]) : noSteps;
  sides[at].around = outcome.done ? { before, after: stateOf(pair[at]) } : null;
  return outcome;
}

// Makes both sides hold what the operations give, from empty; the steps of
// the one numbered `recorded` (the last unless told) are kept. Returns the
// first refusal of each side, or null.
function replay({ recorded = operationsOf(history).length - 1 } = {}) {
  const list = operationsOf(history);
  return pair.map((kind, at) => {
    engine.record(false);
    engine.clear(kind);
    Object.assign(sides[at], { steps: noSteps, around: null });
    let failure = null;
    for (const [number, operation] of list.entries()) {
      engine.record(number === recorded);
      const outcome = number === recorded ? performSide(at, operation) : performOn(kind, operation);
      failure ??= outcome.done ? null : outcome.message;
    }
    engine.record(true);
    return failure;
  });
}

// The refusals of the two sides as one message, each named; null for none.
function refusals(failures) {
  const said = failures.map((failure, at) => (failure === null ? null : sideSays(pair[at], failure))).filter((text) => text !== null);
  return said.length === 0 ? null : said.join(' ');
}

// Draws side `at`: its structure now, count and verdict, and the steps of
// operation `shown` of the history (null: none of the history's), played
// from the first when `start`.
function drawSide(at, { shown, start }) {
  const kind = pair[at];
  const { root, player } = sides[at];
  const structure = structureOf(kind);
  root.dataset.structure = kind;
  root.setAttribute('aria-label', structure.name);
  root.querySelector('[data-role="side-name"]').textContent = structure.name;
  root.querySelector('[data-role="side-count"]').textContent = countText(engine, kind);
  viewOf(engine, structure.view)(root.querySelector('[data-role="side-state"]'), svgOf(kind), { animate: !motionReduced(window) });
  showVerdict(root.querySelector('[data-role="side-verdict"]'), engine, kind);
  // A side that did not do the operation (it said why) has no steps of it.
  const title = stepsTitle(history, shown);
  const undone = shown !== null && sides[at].steps.frames.length === 0;
  showSteps(player, { start, large: false, title: undone ? `${title}, not done here` : title, around: sides[at].around });
}

// Lists the operations, the last forty of them (history.js's listed), each
// a button that shows its steps on both sides.
function drawHistory() {
  const { from, to, text } = listed(history);
  $('compare-history-text').textContent = text;
  $('compare-history').replaceChildren(...historyItems(history, {
    from, to, shownAt, title: (at) => `Operation ${at + 1}: its steps on both sides`, click: showOperation,
  }));
}

// Draws both sides, the steps of operation `at` of the history (the last
// unless told), the controls and the link.
function drawAll({ at = operationsOf(history).length - 1, start = false } = {}) {
  shownAt = at < 0 ? null : at;
  for (const side of sides.keys()) {
    drawSide(side, { shown: shownAt, start });
  }
  drawHistory();
  const { word, name } = structureOf(pair[0]);
  $('compare-left').value = pair[0];
  $('compare-right').value = pair[1];
  $('compare-value-label').textContent = word ? 'Word' : 'Number';
  $('compare-value').inputMode = word ? 'text' : 'numeric';
  $('compare-take').hidden = !pair.some((kind) => structureOf(kind).takes);
  $('compare-undo').disabled = !canTravel(history, 'past');
  $('compare-redo').disabled = !canTravel(history, 'future');
  $('title').textContent = `${name} and ${structureOf(pair[1]).noun}, side by side`;
}

const linkNow = () => formatCompareFragment(pair, operationsOf(history));

// The list of operations changed (undone, redone, cleared, the structures
// chosen): both are made again, `message` said unless one was refused.
function remade(message) {
  const failure = refusals(replay());
  setMessage(failure ?? message, failure !== null);
  writeLink(linkNow());
  drawAll();
}

// Shows operation `at`'s steps on both sides, made again from the list.
function showOperation(at) {
  replay({ recorded: at });
  drawAll({ at });
}

// Does `operation` on both sides; it joins the list when either did it,
// and each side that did not says why. True when either did.
function act(operation) {
  const outcomes = pair.map((_, at) => performSide(at, operation));
  const failure = refusals(outcomes.map((outcome) => (outcome.done ? null : outcome.message)));
  const taken = outcomes.filter((outcome) => outcome.taken !== undefined).map((outcome) => outcome.taken);
  setMessage(failure ?? (taken.length > 0 ? `Took out ${taken.join(' and ')}.` : ''), failure !== null);
  if (!outcomes.some((outcome) => outcome.done)) {
    // Nothing changed on either side: the link stays, each side shows what
    // it did (a list's search), and the history marks no operation.
    shownAt = null;
    drawHistory();
    for (const { player } of sides) {
      showSteps(player, { start: false, first: true, large: false, title: `Steps of ${formatOperation(operation)}, which changed nothing` });
    }
    return false;
  }
  add(history, operation);
  writeLink(linkNow());
  drawAll({ start: true });
  return true;
}

// Looks the value up on both sides, each saying what it found; false, as
// it changes nothing.
function lookUp(value) {
  const shown = showValue(value);
  const found = pair.map((kind, at) => {
    const there = engine.lookup(kind, value) === 1;
    Object.assign(sides[at], { steps: recordedSteps(kind), around: null });
    return sideSays(kind, `${shown} is ${there ? '' : 'not '}there.`);
  });
  setMessage(found.join(' '));
  shownAt = null;
  drawHistory();
  for (const { player } of sides) {
    showSteps(player, { start: false, first: true, large: false, title: `Steps of looking ${shown} up` });
  }
  return false;
}

// The value in the box given to `use`, unless the message says why it is
// none; as on the structure's page, a value used empties the box.
const withValue = (use) => () => {
  const box = $('compare-value');
  const read = (structureOf(pair[0]).word ? parseWord : parseNumber)(box.value);
  if (read.error) {
    setMessage(read.error, true);
  } else if (use(read.value)) {
    box.value = '';
  }
};

// Another structure chosen on side `at`: the other side keeps its own
// unless it holds another kind of value, or is the same structure, and then
// becomes the first other structure of the chosen one's kind of value. The
// operations go on to the new pair while their values are of its kind.
function choose(at, kind) {
  const word = Boolean(structureOf(kind).word);
  const kept = Boolean(structureOf(pair[0]).word) === word;
  const other = pair[1 - at];
  const fits = other !== kind && Boolean(structureOf(other).word) === word;
  pair = at === 0 ? [kind, fits ? other : firstOther(kind)] : [fits ? other : firstOther(kind), kind];
  if (!kept) {
    openList(history, 'compare', []);
  }
  remade('');
}

const firstOther = (kind) => structures.find((row) => row.kind !== kind && Boolean(row.word) === Boolean(structureOf(kind).word)).kind;

const clicks = {
  'compare-insert': withValue((value) => act({ type: 'insert', value })),
  'compare-delete': withValue((value) => act({ type: 'delete', value })),
  'compare-take': () => act({ type: 'take' }),
  'compare-lookup': withValue(lookUp),
  'compare-clear': () => {
    change(history, []);
    remade('Cleared.');
  },
  'compare-undo': () => travel(history, 'past') && remade('Undone on both.'),
  'compare-redo': () => travel(history, 'future') && remade('Redone on both.'),
};

// The buttons that the box's keys and the undo keys stand for.
const keyed = { insert: 'compare-insert', delete: 'compare-delete', lookup: 'compare-lookup', undo: 'compare-undo', redo: 'compare-redo' };

// In the box, Enter inserts, Shift+Enter deletes and Ctrl+Enter looks up,
// as on the structure's page.
function onBoxKey(event) {
  const action = boxKeyAction(event);
  if (action !== null) {
    event.preventDefault();
    clicks[keyed[action]]();
  }
}

// Ctrl+Z undoes on both, Ctrl+Shift+Z and Ctrl+Y redo (the Command key
// too), as on the structure's page, but in the box, where the browser
// undoes the typing.
function onUndoKey(event) {
  const action = undoKeyAction(event);
  if (action === null || !compareShown()
    || event.target instanceof window.HTMLInputElement || event.target instanceof window.HTMLSelectElement) {
    return;
  }
  event.preventDefault();
  clicks[keyed[action]]();
}

// A side: a heading with its structure and count, its state and verdict,
// and a copy of the structure's page's pane of steps, the ids that are the
// page's own and its downloads and print taken off, for the side's player.
function makeSide() {
  const root = element(document, 'section', { className: 'compare-side' });
  const heading = element(document, 'h2');
  for (const role of ['side-name', 'side-count']) {
    const part = element(document, 'span');
    part.dataset.role = role;
    heading.append(part, ' ');
  }
  const state = element(document, 'div', { className: 'drawing', tabIndex: 0 });
  state.dataset.role = 'side-state';
  state.setAttribute('role', 'region');
  state.setAttribute('aria-label', 'Drawing of its current state');
  const verdict = element(document, 'p');
  verdict.dataset.role = 'side-verdict';
  const steps = document.querySelector('#view .steps').cloneNode(true);
  steps.querySelector('.tools').remove();
  for (const element of [steps, ...steps.querySelectorAll('[id], [aria-labelledby]')]) {
    element.removeAttribute('id');
    element.removeAttribute('aria-labelledby');
  }
  steps.setAttribute('aria-label', 'Its steps');
  steps.querySelector('[data-role="code"]').setAttribute('aria-label', 'The code that ran');
  root.append(heading, state, verdict, steps);
  const side = { root, steps: noSteps, around: null };
  const framesOf = {
    frames: () => side.steps.frames,
    framesLost: () => side.steps.lost,
    frameSvg: (at) => side.steps.svgs[at],
    frameText: (at) => side.steps.texts[at],
    cost: () => side.steps.cost,
    count: (kind) => engine.count(kind),
    mostLabelled: engine.mostLabelled,
  };
  const structure = () => structureOf(root.dataset.structure);
  side.player = makePlayerView(root, framesOf, { structure, draw: () => viewOf(engine, structure().view), quiet: () => $('compare').hidden });
  return side;
}

// True when the comparison is shown.
export const compareShown = () => !$('compare').hidden;

// Shows the comparison the fragment names ("#compare:..."), both sides made
// again from its operations, and marks the page ready once drawn.
export function openCompare(fragment) {
  document.documentElement.dataset.ready = '0';
  if (sides.length === 0) {
    sides.push(makeSide(), makeSide());
    $('compare-sides').append(...sides.map((side) => side.root));
  }
  for (const id of ['home', 'view']) {
    $(id).hidden = true;
  }
  $('compare').hidden = false;
  document.body.classList.remove('home', 'running');
  document.body.dataset.structure = 'compare';
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.setAttribute('aria-pressed', 'false');
  }
  // A link refused leaves the comparison as it was, made again all the same:
  // the structure's page may have changed the modules' structures since.
  const parsed = parseCompareFragment(fragment);
  const insertions = parsed.operations?.filter((operation) => operation.type === 'insert').length ?? 0;
  const refusal = parsed.error ?? (insertions > mostNodes()
    ? `The link holds ${insertions} insertions, and the comparison takes structures of up to ${mostNodes()} nodes: it was not opened.` : null);
  if (refusal === null) {
    pair = parsed.pair;
    openList(history, 'compare', parsed.operations);
  }
  // Both sides run their modules as written.
  for (const kind of pair) {
    chooseFault(kind, 0);
  }
  const failure = refusals(replay());
  setMessage(refusal ?? failure, (refusal ?? failure) !== null);
  drawAll();
  document.documentElement.dataset.ready = '1';
}

// Puts the comparison away, its plays paused, for another view.
export function closeCompare() {
  $('compare').hidden = true;
  for (const { player } of sides) {
    pause(player);
  }
}

// Wires the comparison's controls. `modules` is the engine (engine.js);
// `write(fragment)` puts its link in the address.
export function startCompare(modules, write) {
  engine = modules;
  writeLink = write;
  for (const id of ['compare-left', 'compare-right']) {
    $(id).replaceChildren(...structures.map((row) => new Option(row.name, row.kind)));
  }
  $('compare-left').addEventListener('change', () => choose(0, $('compare-left').value));
  $('compare-right').addEventListener('change', () => choose(1, $('compare-right').value));
  for (const [id, click] of Object.entries(clicks)) {
    $(id).addEventListener('click', click);
  }
  $('compare-value').addEventListener('keydown', onBoxKey);
  document.addEventListener('keydown', onUndoKey);
  // A structure chosen in the navigation is shown alone.
  for (const button of document.querySelectorAll('nav [data-kind]')) {
    button.addEventListener('click', closeCompare);
  }
}
