// The page's controller: reads what the person types and clicks, has the
// modules do it, and shows the outcome: the state, the steps of the last
// operation (player_view.js), the history and the link. What the page knows
// of a structure is only its list of operations (history.js, and the link);
// the structure itself lives in the modules' memory. The page is a plain
// record: its document, the engine, the history, the steps' view, the
// generator of random fills and the writer of the link.

import { perform } from './engine.js';
import { parseNumber, parseWord, showWord } from './fragment.js';
import { drawHeap } from './heap_view.js';
import { add, canTravel, change, historyText, linkOf, makeHistory, operationsOf, readLink, travel } from './history.js';
import { drawHome, drawMenus, homeShown, isHome, showHome } from './home.js';
import { drawList } from './list_view.js';
import { listSteps, pause, play, putStepsAway, showStep, startPlayer } from './player_view.js';
import { isRunFragment } from './run_fragment.js';
import { structureOf } from './structures.js';
import { showText, startTextViews } from './text_view.js';
import { drawTree } from './tree_view.js';

const views = { tree: drawTree, heap: drawHeap, list: drawList };

// A small seeded generator (mulberry32), seeded from the clock.
function makeRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Makes structure `kind` hold what `list` gives, from empty: the modules do
// every operation again, and the last one's steps are recorded. Returns the
// message of the first operation the module refused, or null.
function replay(engine, kind, list) {
  engine.record(false);
  engine.clear(kind);
  let failure = null;
  for (const [at, operation] of list.entries()) {
    if (at === list.length - 1) {
      engine.record(true);
    }
    const outcome = perform(engine, kind, operation);
    if (!outcome.done && failure === null) {
      failure = outcome.message;
    }
  }
  engine.record(true);
  return failure;
}

const $ = (page, id) => page.document.getElementById(id);
const structure = (page) => structureOf(page.history.kind);
const draw = (page) => views[structure(page).view];
const setMessage = (page, text) => {
  $(page, 'message').textContent = text ?? '';
};

// Past this many nodes the steps of an operation are drawn only once asked
// for (a step key, a click on a step, play), so the operation itself stays
// quick: at a thousand nodes its first step drawn too would take it from
// about 40 ms to about 60. The glue keeps a step's print up to the same size.
const large = (page) => page.engine.count(page.history.kind) > page.engine.mostLabelled;

// A large tree's print is written only while the text views are shown: a
// thousand lines cost the browser as much to lay out as the drawing.
function drawStateText(page) {
  const { engine, history } = page;
  const count = engine.count(history.kind);
  if (large(page) && !page.document.body.classList.contains('texts')) {
    showText($(page, 'state-text'), null, `${count} nodes: press Text view to have their print written here.`);
    return;
  }
  showText($(page, 'state-text'), engine.stateText(history.kind), `The ${structure(page).noun} is empty: its print writes nothing.`);
}

function drawState(page) {
  const { engine } = page;
  const { kind } = page.history;
  // An empty tree or heap leaves the state's element empty; an empty list
  // is drawn, its `front` pointing at the end.
  const svg = engine.count(kind) === 0 && structure(page).view !== 'list' ? '' : engine.stateSvg(kind);
  draw(page)($(page, 'state'), svg);
  const holds = engine.stateHolds(kind);
  const verdict = $(page, 'verdict');
  verdict.textContent = holds ? engine.stateVerdict(kind) : `FAILURE: the checker rejects this state. ${engine.stateVerdict(kind)}`;
  verdict.className = holds ? 'holds' : 'failure';
  $(page, 'count').textContent = `${engine.count(kind)} ${structure(page).takes ? `of ${engine.heapSlots} slots used` : 'nodes'}`;
  drawStateText(page);
}

// The structure's own controls: a deletion, a take, a fill, and a box for
// a word or a number.
function showControls(page) {
  const { word, deletes, takes, fill } = structure(page);
  $(page, 'delete').hidden = !deletes;
  $(page, 'take').hidden = !takes;
  $(page, 'fill').hidden = fill === undefined;
  $(page, 'fill').textContent = fill === 'text' ? 'Fill from the text' : 'Fill at random';
  $(page, 'value-label').textContent = word ? 'Word' : 'Number';
  $(page, 'value').inputMode = word ? 'text' : 'numeric';
}

// Shows the structures' view, or the terminal's pane alone (`running`): a
// program's run belongs to the terminal (terminal.js), the structures' own
// controls and drawings put away.
function showView(page, running) {
  const { document } = page;
  pause(page.steps);
  showHome(document, false);
  document.body.classList.toggle('running', running);
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.setAttribute('aria-pressed', String(!running && button.dataset.kind === page.history.kind));
  }
}

function showAll(page, { play: start = false } = {}) {
  const { history, steps } = page;
  showView(page, false);
  page.document.body.dataset.structure = history.kind;
  showControls(page);
  $(page, 'title').textContent = `The ${structure(page).noun}`;
  drawState(page);
  $(page, 'history').textContent = historyText(history);
  $(page, 'undo').disabled = !canTravel(history, 'past');
  $(page, 'redo').disabled = !canTravel(history, 'future');
  listSteps(steps);
  if (large(page)) {
    putStepsAway(steps);
    return;
  }
  showStep(steps, start ? 'first' : 'last', { animate: false });
  if (start && steps.player.frames.length > 1) {
    play(steps);
  }
}

// The history changed: the structure is made again from its operations,
// `message` said unless one was refused, and the link written.
function remade(page, message) {
  setMessage(page, replay(page.engine, page.history.kind, operationsOf(page.history)) ?? message);
  page.writeLink(linkOf(page.history));
  showAll(page);
}

// Does one operation the person asked for; it joins the history only when
// the module did it.
function act(page, operation) {
  const outcome = perform(page.engine, page.history.kind, operation);
  if (!outcome.done) {
    // Nothing changed, so the state and the link stay as they were; a
    // list's search that found nothing to do still shows its steps.
    setMessage(page, outcome.message);
    if (outcome.steps) {
      listSteps(page.steps);
      showStep(page.steps, 'first');
    }
    return;
  }
  setMessage(page, outcome.taken !== undefined ? `Took out ${outcome.taken}.` : '');
  add(page.history, operation);
  page.writeLink(linkOf(page.history));
  showAll(page, { play: true });
}

// The value in the box, or null once the message has said why it is none.
function readValue(page) {
  const read = (structure(page).word ? parseWord : parseNumber)($(page, 'value').value);
  if (read.error) {
    setMessage(page, read.error);
    return null;
  }
  return read.value;
}

function lookUp(page, value) {
  const found = page.engine.lookup(page.history.kind, value) === 1;
  const shown = value instanceof Uint8Array ? showWord(value) : value;
  setMessage(page, found ? `${shown} is there.` : `${shown} is not there.`);
  listSteps(page.steps);
  showStep(page.steps, 'first');
}

// Fills a word list with the words of the text box, as the word programs
// read them, or a tree or the heap with random numbers, as its program draws.
function fill(page) {
  const how = structure(page).fill;
  if (how === 'text') {
    const words = page.engine.split(new TextEncoder().encode($(page, 'text').value));
    if (words === null) {
      setMessage(page, 'Not enough memory to read the text: the list is unchanged.');
      return;
    }
    change(page.history, words.map((word) => ({ type: 'insert', value: word })));
    remade(page, `Filled with the ${words.length} words of the text, read as the word programs read them.`);
    return;
  }
  change(page.history, Array.from({ length: how.count }, () => ({ type: 'insert', value: how.draw(page.random) })));
  remade(page, `Filled with ${how.count} random numbers, as the program does.`);
}

function choose(page, kind) {
  page.history.kind = kind;
  setMessage(page, '');
  replay(page.engine, kind, operationsOf(page.history));
  page.writeLink(linkOf(page.history));
  showAll(page);
}

// What each of the view's buttons does.
const withValue = (use) => (page) => {
  const value = readValue(page);
  if (value !== null) {
    use(page, value);
  }
};
const clicks = {
  insert: withValue((page, value) => act(page, { type: 'insert', value })),
  delete: withValue((page, value) => act(page, { type: 'delete', value })),
  take: (page) => act(page, { type: 'take' }),
  lookup: withValue(lookUp),
  fill,
  clear: (page) => {
    change(page.history, []);
    remade(page, 'Cleared.');
  },
  undo: (page) => travel(page.history, 'past') && remade(page, 'Undone.'),
  redo: (page) => travel(page.history, 'future') && remade(page, 'Redone.'),
  fit: (page) => {
    const fitted = page.document.body.classList.toggle('fit');
    $(page, 'fit').textContent = fitted ? 'Own size' : 'Fit the whole';
  },
};

// Opens the state the fragment names: replays it and draws the final
// state, then marks the page ready in the same step as that drawing.
// `followed`: the address changed under the page (a link, Back), and a
// fragment naming what the view shows already needs no replay, which keeps
// what there is to undo.
function open(page, fragment, { followed = false } = {}) {
  const { document, history } = page;
  const root = document.documentElement;
  const viewShown = !homeShown(document) && !document.body.classList.contains('running');
  root.dataset.ready = '0';
  if (isRunFragment(fragment)) {
    showView(page, true);
    $(page, 'title').textContent = 'The programs, at a terminal';
  } else if (!followed || !viewShown || fragment !== linkOf(history)) {
    if (isHome(fragment)) {
      pause(page.steps);
      showHome(document, true);
    } else {
      const failure = readLink(history, fragment);
      setMessage(page, failure ?? replay(page.engine, history.kind, operationsOf(history)) ?? '');
      showAll(page);
    }
    // A link followed from a view the change hid leaves the focus nowhere:
    // it goes to the new view's title, which a screen reader then reads.
    const lost = document.activeElement === document.body || document.activeElement?.closest('[hidden]');
    if (followed && lost) {
      $(page, 'title').focus();
    }
  }
  root.dataset.ready = '1';
}

// Wires the structures' view. `writeLink(fragment)` puts the state's link in
// the address. Returns open(fragment, { followed }), which the page's router
// calls with every address.
export function startPage(engine, document, window, writeLink) {
  const history = makeHistory();
  const page = { engine, document, history, steps: null, random: makeRandom(Date.now()), writeLink };
  page.steps = startPlayer(document, window, engine,
    { structure: () => structure(page), draw: () => draw(page), quiet: () => homeShown(document) });
  for (const [id, click] of Object.entries(clicks)) {
    $(page, id).addEventListener('click', () => click(page));
  }
  $(page, 'value').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      $(page, 'insert').click();
    }
  });
  drawMenus(document.querySelector('nav'), $(page, 'program'));
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.addEventListener('click', () => choose(page, button.dataset.kind));
  }
  drawHome($(page, 'home'), engine.examples());
  startTextViews(document, () => drawStateText(page));
  return { open: (fragment, options) => open(page, fragment, options) };
}
