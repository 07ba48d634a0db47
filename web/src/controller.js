// The page's controller: reads what the person types and clicks, has the
// modules do it, and shows the outcome: the state, the steps of the last
// operation (player_view.js), the history and the link. What the page knows
// of a structure is only its list of operations (history.js, and the link);
// the structure itself lives in the modules' memory.

import { perform, performAll } from './engine.js';
import { parseNumber, parseWord, showWord } from './fragment.js';
import { drawHeap } from './heap_view.js';
import { add, canTravel, change, historyText, kindNamed, linkOf, makeHistory, operationsOf, readLink, travel, withdraw } from './history.js';
import { drawHome, drawMenus, homeShown, isHome, showHome } from './home.js';
import { drawList } from './list_view.js';
import { listSteps, pause, showStep, showSteps, startPlayer } from './player_view.js';
import { isRunFragment } from './run_fragment.js';
import { makeLane } from './slices.js';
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

const history = makeHistory();  // what was done to each structure (history.js), not the browser's
// The modules and the writer of the link, as startPage is given them, and
// the generator of the random fills.
let engine;
let writeLink;
let random;

const $ = (id) => document.getElementById(id);
const structure = () => structureOf(history.kind);
const draw = () => views[structure().view];
const setMessage = (text) => {
  $('message').textContent = text ?? '';
};

const kBatch = 256;  // operations of a replay given to the modules in one call

// A long replay is done a few milliseconds at a time, the page answering
// meanwhile, with a line that says how far it has gone (slices.js); a
// replay started meanwhile replaces it.
const replays = makeLane((text) => {
  $('progress').hidden = text === null;
  $('progress').textContent = text ?? '';
});

// Makes the structure shown hold what its operations give, from empty: the
// modules do every operation again, and the last one's steps are recorded.
// Resolves to the message of the first operation the module refused, or null.
async function replay() {
  const list = operationsOf(history);
  engine.record(false);
  engine.clear(history.kind);
  let failure = null;
  // All but the last operation in batches of the glue's, unrecorded; the
  // last one recorded.
  const batches = Math.ceil(Math.max(list.length - 1, 0) / kBatch);
  await replays.run(batches, (at) => {
    // Every batch is done, whatever the one before refused.
    const refused = performAll(engine, history.kind, list.slice(at * kBatch, Math.min((at + 1) * kBatch, list.length - 1)));
    failure ??= refused;
  }, (done) => `Replaying the link: ${(done * kBatch).toLocaleString('en')} of ${list.length.toLocaleString('en')} operations done`);
  engine.record(true);
  if (list.length > 0) {
    const outcome = perform(engine, history.kind, list.at(-1));
    failure ??= outcome.done ? null : outcome.message;
  }
  return failure;
}

// While a replay is under way the structure is not yet what its history
// says: an operation on it waits for the replay's end. True when it must.
function stillReplaying() {
  if (replays.busy()) {
    setMessage('The link is still being replayed: try again once it is done.');
  }
  return replays.busy();
}

// Past this many nodes the steps of an operation are drawn only once asked
// for (a step key, a click on a step, play), so the operation itself stays
// quick: at a thousand nodes its first step drawn too would take it from
// about 40 ms to about 60. The glue keeps a step's print up to the same size.
const large = () => engine.count(history.kind) > engine.mostLabelled;

// A large tree's print is written only while the text views are shown: a
// thousand lines cost the browser as much to lay out as the drawing.
function drawStateText() {
  const count = engine.count(history.kind);
  if (large() && !document.body.classList.contains('texts')) {
    showText($('state-text'), null, `${count} nodes: press Text view to have their print written here.`);
    return;
  }
  showText($('state-text'), engine.stateText(history.kind), `The ${structure().noun} is empty: its print writes nothing.`);
}

function drawState() {
  const { kind } = history;
  // An empty tree or heap leaves the state's element empty; an empty list
  // is drawn, its `front` pointing at the end.
  const empty = engine.count(kind) === 0 && structure().view !== 'list';
  const svg = empty ? '' : engine.stateSvg(kind);
  draw()($('state'), svg);
  if (!empty && svg === '') {
    // The glue hands out a drawing whole or not at all.
    setMessage(`The ${structure().noun} is too large to draw in the memory the page has: Text view shows it as its program prints it.`);
  }
  const holds = engine.stateHolds(kind);
  const verdict = $('verdict');
  verdict.textContent = holds ? engine.stateVerdict(kind) : `FAILURE: the checker rejects this state. ${engine.stateVerdict(kind)}`;
  verdict.className = holds ? 'holds' : 'failure';
  $('count').textContent = `${engine.count(kind)} ${structure().takes ? `of ${engine.heapSlots} slots used` : 'nodes'}`;
  drawStateText();
}

// Shows the structures' view, or the terminal's pane alone (`running`): a
// program's run belongs to the terminal (terminal.js), the structures' own
// controls and drawings put away.
function showView(running) {
  pause();
  showHome(document, false);
  document.body.classList.toggle('running', running);
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.setAttribute('aria-pressed', String(!running && button.dataset.kind === history.kind));
  }
}

// The view of the structure shown, with the structure's own controls (a
// deletion, a take, a fill, a box for a word or a number), its state, its
// history, and the steps of its last operation, played from the first when
// `start`.
function showAll({ start = false } = {}) {
  const { word, deletes, takes, fill, noun } = structure();
  showView(false);
  document.body.dataset.structure = history.kind;
  $('delete').hidden = !deletes;
  $('take').hidden = !takes;
  $('fill').hidden = fill === undefined;
  $('fill').textContent = fill === 'text' ? 'Fill from the text' : 'Fill at random';
  $('value-label').textContent = word ? 'Word' : 'Number';
  $('value').inputMode = word ? 'text' : 'numeric';
  $('title').textContent = `The ${noun}`;
  drawState();
  $('history').textContent = historyText(history);
  $('undo').disabled = !canTravel(history, 'past');
  $('redo').disabled = !canTravel(history, 'future');
  showSteps({ start, large: large() });
}

// The history changed: the structure is made again from its operations,
// `message` said unless one was refused, and the link written.
async function remade(message) {
  setMessage((await replay()) ?? message);
  writeLink(linkOf(history));
  showAll();
}

// The steps of an operation that changed nothing, or of a search, from the first.
function showFirstStep() {
  listSteps();
  showStep('first');
}

// Does one operation the person asked for; it joins the history only when
// the module did it.
function act(operation) {
  if (stillReplaying()) {
    return;
  }
  const outcome = perform(engine, history.kind, operation);
  if (!outcome.done) {
    // Nothing changed, so the state and the link stay as they were; a
    // list's search that found nothing to do still shows its steps.
    setMessage(outcome.message);
    if (outcome.steps) {
      showFirstStep();
    }
    return;
  }
  setMessage(outcome.taken !== undefined ? `Took out ${outcome.taken}.` : '');
  add(history, operation);
  writeLink(linkOf(history));
  showAll({ start: true });
}

function lookUp(value) {
  if (stillReplaying()) {
    return;
  }
  const found = engine.lookup(history.kind, value) === 1;
  const shown = value instanceof Uint8Array ? showWord(value) : value;
  setMessage(found ? `${shown} is there.` : `${shown} is not there.`);
  showFirstStep();
}

// Fills a word list with the words of the text box, as the word programs
// read them, or a tree or the heap with random numbers, as its program draws.
function fill() {
  const how = structure().fill;
  if (how === 'text') {
    const words = engine.split(new TextEncoder().encode($('text').value));
    if (words === null) {
      setMessage('Not enough memory to read the text: the list is unchanged.');
      return;
    }
    fillWith(words.map((word) => ({ type: 'insert', value: word })),
      `Filled with the ${words.length} words of the text, read as the word programs read them.`);
    return;
  }
  fillWith(Array.from({ length: how.count }, () => ({ type: 'insert', value: how.draw(random) })),
    `Filled with ${how.count} random numbers, as the program does.`);
}

// A fill is made whole or not at all: when memory runs out part way, the
// structure goes back to what it held, rather than keep part of the fill.
async function fillWith(list, message) {
  change(history, list);
  if ((await replay()) === null) {
    setMessage(message);
  } else {
    withdraw(history);
    await replay();
    setMessage(`Memory ran out part way through the fill, so none of it was made: the ${structure().noun} is as it was.`);
  }
  writeLink(linkOf(history));
  showAll();
}

// The value in the box given to `use`, unless the message says why it is none.
const withValue = (use) => () => {
  const read = (structure().word ? parseWord : parseNumber)($('value').value);
  if (read.error) {
    setMessage(read.error);
    return;
  }
  use(read.value);
};

// What each of the view's buttons does.
const clicks = {
  insert: withValue((value) => act({ type: 'insert', value })),
  delete: withValue((value) => act({ type: 'delete', value })),
  take: () => act({ type: 'take' }),
  lookup: withValue(lookUp),
  fill,
  clear: () => {
    change(history, []);
    remade('Cleared.');
  },
  undo: () => travel(history, 'past') && remade('Undone.'),
  redo: () => travel(history, 'future') && remade('Redone.'),
  fit: () => {
    const fitted = document.body.classList.toggle('fit');
    $('fit').textContent = fitted ? 'Own size' : 'Fit the whole';
  },
};

async function choose(kind) {
  history.kind = kind;
  setMessage('');
  await replay();
  writeLink(linkOf(history));
  showAll();
}

// Opens the state the fragment names: replays it and draws the final
// state, then marks the page ready in the same step as that drawing.
// `followed`: the address changed under the page (a link, Back), and a
// fragment naming what the view shows already needs no replay, which keeps
// what there is to undo.
export async function openPage(fragment, { followed = false } = {}) {
  const root = document.documentElement;
  replays.stop();
  const viewShown = !homeShown(document) && !document.body.classList.contains('running');
  root.dataset.ready = '0';
  if (isRunFragment(fragment)) {
    showView(true);
    $('title').textContent = 'The programs, at a terminal';
  } else if (!followed || !viewShown || fragment !== linkOf(history)) {
    if (isHome(fragment)) {
      pause();
      showHome(document, true);
    } else {
      const failure = readLink(history, fragment);
      const named = kindNamed(fragment);
      if (failure !== null && named !== undefined && named !== history.kind) {
        // A link whose steps cannot be read shows the structure it names,
        // as the page holds it, with the message.
        history.kind = named;
        await replay();
      }
      setMessage(failure ?? (await replay()) ?? '');
      showAll();
    }
    // A link followed from a view the change hid leaves the focus nowhere:
    // it goes to the new view's title, which a screen reader then reads.
    const lost = document.activeElement === document.body || document.activeElement?.closest('[hidden]');
    if (followed && lost) {
      $('title').focus();
    }
  }
  root.dataset.ready = '1';
}

// Wires the structures' view. `modules` is the engine (engine.js);
// `write(fragment)` puts the state's link in the address. The page's router
// then opens every address with openPage.
export function startPage(modules, write) {
  engine = modules;
  writeLink = write;
  random = makeRandom(Date.now());
  startPlayer(engine, { structure, draw, quiet: () => homeShown(document) });
  for (const [id, click] of Object.entries(clicks)) {
    $(id).addEventListener('click', click);
  }
  $('value').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      $('insert').click();
    }
  });
  drawMenus(document.querySelector('nav'), $('program'));
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.addEventListener('click', () => choose(button.dataset.kind));
  }
  drawHome($('home'), engine.examples());
  startTextViews(document, drawStateText);
}
