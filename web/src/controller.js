// The page's controller: reads what the person types and clicks, has the
// modules do it, and shows the outcome: the state, the steps of an
// operation (player_view.js), the history and the link. What the page knows
// of a structure is only its list of operations (history.js, and the link);
// the structure itself lives in the modules' memory, and the steps of any
// operation of the history are made again from the list when asked for.

import { perform, performAll } from './engine.js';
import { chooseFault, drawFaults, faultOf, splitFault, startFaults, withFault } from './faults.js';
import { formatOperation, insertionsOf, parseFragment, parseNumber, parseWord, showValue } from './fragment.js';
import { add, canTravel, change, kMostListed, linkOf, listed, makeHistory, openRead, operationsOf, stepsTitle, travel, withdraw } from './history.js';
import { drawHome, drawMenus, isHome, showHome } from './home.js';
import { showStateLegend, startLegends } from './legend.js';
import { motionReduced } from './motion.js';
import { listSteps, pause, playSteps, showStep, showSteps, startPlayer } from './player_view.js';
import { keepScores, makeSession, setScores, splitPredict, withPredict } from './predict.js';
import { checkScores, drawPredict, quizNext, quizRunning, startPredictView, stopQuiz } from './predict_view.js';
import { isRunFragment } from './run_fragment.js';
import { browsersTurn, makeLane } from './slices.js';
import { boxKeyAction, countText, historyItems, messageIn, showVerdict, undoKeyAction, viewOf } from './structure_view.js';
import { structureOf } from './structures.js';
import { showText, startTextViews } from './text_view.js';
import { drawLater, whenDrawn } from './tree_view.js';
import { startZoom } from './zoom_view.js';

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
const session = makeSession();  // the prediction mode and its scores (predict.js)
// The modules and the writer of the link, as startPage is given them, and
// the generator of Fill with N's random numbers (Fill at random draws with
// the programs' own, in the modules).
let engine;
let writeLink;
let random;
// The operation whose steps are shown (numbered from 0), null when they are
// no operation's of the history (a look-up's, or none); the first operation
// the history lists, null for its last ones (history.js's listed); and the
// state drawn last, as the state before the next operation shows it
// (stateNow).
let shownAt = null;
let listedFrom = null;
let stateShown = null;
// The player view of the steps shown (player_view.js), as startPage makes it.
let player;

const $ = (id) => document.getElementById(id);
// The link of the structure shown, its steps `fragment`: in the order
// ";predict=SCORES;fault=N", each only when in use (predict.js, faults.js).
const fullLink = (fragment) => withFault(session.on ? withPredict(fragment, session.scores[history.kind] ?? []) : fragment, history.kind);
const structure = () => structureOf(history.kind);
const draw = () => viewOf(engine, structure().view);
const setMessage = messageIn('message');
const refuse = (text) => setMessage(text, true);

// The structure now, as the states before and after an operation show it:
// {svg, count}; null past the most nodes drawn with their numbers, where
// two drawings more would cost each operation as much as its own.
function stateNow() {
  const count = engine.count(history.kind);
  if (count > engine.mostLabelled) {
    return null;
  }
  // An empty tree or heap has no drawing; an empty list is drawn, its
  // `front` pointing at the end.
  const empty = count === 0 && structure().view !== 'list';
  return { svg: empty ? '' : engine.stateSvg(history.kind), count };
}

const kBatch = 256;  // operations of a replay given to the modules in one call

// A long replay is done a few milliseconds at a time, the page answering
// meanwhile, with a line that says how far it has gone (slices.js); a
// replay started meanwhile replaces it.
const replays = makeLane((text) => {
  $('progress').hidden = text === null;
  $('progress').textContent = text ?? '';
});

// The replays begun or stopped so far: a replay that waits for a turn of the
// browser at its end goes no further when another began meanwhile. And how
// many wait so: their outcome not yet shown, the structure is not yet the
// one the page shows.
let replaysAsked = 0;
let replaysEnding = 0;

// Makes the structure shown hold what its operations give, from empty: the
// modules do every operation again, and the steps of the one numbered
// `recorded` (the last unless told) alone are recorded. The modules are
// deterministic, so those are the steps it had when it was done. The others
// go in batches of the glue's, unrecorded, a few milliseconds of them at a
// time (replays). Resolves to {failure, before, after}: the message of the
// first operation the module refused, or null, and the structure before and
// after the one recorded (stateNow; undefined when there is none).
async function replay({ recorded = operationsOf(history).length - 1 } = {}) {
  replaysAsked += 1;
  const asked = replaysAsked;
  const list = operationsOf(history);
  engine.record(false);
  engine.clear(history.kind);
  let failure = null;
  // The operations in pieces, each done in one go: batches before and after
  // the one recorded, and that one alone.
  const pieces = [];
  const batchesOf = (from, to) => {
    for (let at = from; at < to; at += kBatch) {
      pieces.push({ from: at, to: Math.min(at + kBatch, to), recorded: false });
    }
  };
  batchesOf(0, Math.min(Math.max(recorded, 0), list.length));
  if (recorded >= 0 && recorded < list.length) {
    pieces.push({ from: recorded, to: recorded + 1, recorded: true });
  }
  batchesOf(recorded + 1, list.length);
  let before;
  let after;
  await replays.run(pieces.length, (at) => {
    const piece = pieces[at];
    if (!piece.recorded) {
      // Every batch is done, whatever the one before refused (so the call
      // is not on the right of ??=, which would skip it).
      const refused = performAll(engine, history.kind, list, piece.from, piece.to);
      failure ??= refused;
      return;
    }
    before = stateNow();
    engine.record(true);
    const outcome = perform(engine, history.kind, list[piece.from]);
    engine.record(false);
    after = stateNow();
    failure ??= outcome.done ? null : outcome.message;
  }, (done) => `Replaying the link: ${pieces[done - 1].to.toLocaleString('en')} of ${list.length.toLocaleString('en')} operations done`);
  engine.record(true);
  if (list.length > kBatch) {
    // A long replay's last slice, with the operation recorded in it, ends
    // its task: what shows the outcome takes one of its own. A replay begun
    // or stopped meanwhile leaves this one unresolved, as the lane does.
    replaysEnding += 1;
    await browsersTurn();
    replaysEnding -= 1;
    if (asked !== replaysAsked) {
      await new Promise(() => {});
    }
  }
  return { failure, before, after };
}

// While a replay is under way the structure is not yet what its history
// says: an operation on it waits for the replay's end. True when it must.
function stillReplaying() {
  const busy = replays.busy() || replaysEnding > 0;
  if (busy) {
    setMessage('The link is still being replayed: try again once it is done.');
  }
  return busy;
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

// Past this many nodes the state's drawing is written in a turn of the
// browser after the one that asked for it (drawLater): the modules' writing
// of its text and the page's reading of its lines, each tens of
// milliseconds at the most nodes the page takes, then add nothing to the
// operation's own task. A drawing that large is changed or put in over turns
// of its own anyway.
const kMostWrittenAtOnce = 2000;

function drawState() {
  const { kind } = history;
  const count = engine.count(kind);
  // An empty tree or heap leaves the state's element empty; an empty list
  // is drawn, its `front` pointing at the end.
  const empty = count === 0 && structure().view !== 'list';
  // A large drawing opens on the number of the last operation. It may take
  // several turns of the browser, the page answering meanwhile, and says so;
  // a link's page is ready once it is whole (openPage).
  const progress = $('progress');
  const near = operationsOf(history).at(-1)?.value;
  const drawNow = () => {
    const svg = empty ? '' : engine.stateSvg(kind);
    draw()($('state'), svg, {
      animate: !motionReduced(window),
      near,
      inTurns: true,
      whole: () => {
        if (progress.dataset.drawing !== undefined) {
          delete progress.dataset.drawing;
          progress.hidden = true;
        }
      },
    });
    if (!empty && svg === '') {
      // The glue hands out a drawing whole or not at all.
      refuse(`The ${structure().noun} is too large to draw in the memory the page has: Text view shows it as its program prints it.`);
    }
    return svg;
  };
  if (large() && count > kMostWrittenAtOnce) {
    stateShown = null;
    // A replay begun meanwhile leaves the modules part way to another
    // state, which its own end draws.
    drawLater($('state'), () => {
      if (!replays.busy()) {
        drawNow();
      }
    });
  } else {
    const svg = drawNow();
    stateShown = large() ? null : { svg, count };
  }
  if ($('state').hasAttribute('aria-busy')) {
    progress.dataset.drawing = '';
    progress.textContent = `Drawing the ${structure().noun}: ${count.toLocaleString('en')} nodes`;
    progress.hidden = false;
  }
  showVerdict($('verdict'), engine, kind);
  $('count').textContent = countText(engine, kind);
  drawStateText();
}

// Shows the structures' view, or the terminal's pane alone (`running`): a
// program's run belongs to the terminal (terminal.js), the structures' own
// controls and drawings put away.
function showView(running) {
  pause(player);
  showHome(document, false);
  document.body.classList.toggle('running', running);
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.setAttribute('aria-pressed', String(!running && button.dataset.kind === history.kind));
  }
}

// Lists the history's operations, as many as kMostListed at a time, each a
// button that shows its steps; the one whose steps are shown is marked.
function drawHistory() {
  const count = operationsOf(history).length;
  const { from, to, text } = listed(history, listedFrom);
  $('history-text').textContent = text;
  const title = (at) => `Operation ${at + 1}: its steps, and the ${structure().noun} before and after it`;
  const click = (at) => {
    pause(player);
    stopQuiz();
    showOperation(at);
    drawPredict();
  };
  $('history').replaceChildren(...historyItems(history, { from, to, shownAt, title, click }));
  $('earlier').disabled = from === 0;
  $('later').disabled = to === count;
  $('history-pages').hidden = count <= kMostListed;
  $('play-history').disabled = count === 0;
}

// Shows the steps of operation `at` of the history, made again from it, with
// the structure before and after it, from the first; the structure itself
// ends as the whole history leaves it. `through` goes on to the next
// operation's steps (a play through the history). The steps are shown once
// the replay is done, which a long history does in slices.
async function showOperation(at, { through = null } = {}) {
  const { before, after } = await replay({ recorded: at });
  shownAt = at;
  const { from, to } = listed(history, listedFrom);
  if (at < from || at >= to) {
    // A play through the history goes past the operations listed.
    listedFrom = at;
  }
  drawHistory();
  showSteps(player, { start: false, first: true, large: large(), title: stepsTitle(history, at), around: before && after ? { before, after } : null, through });
  return before;
}

// Plays every operation's steps in turn, from the first, done on the empty
// structure, to the last.
function playHistory() {
  const through = () => {
    if (shownAt === null || shownAt + 1 >= operationsOf(history).length) {
      return false;
    }
    showOperation(shownAt + 1, { through });
    return true;
  };
  if (operationsOf(history).length > 0) {
    showOperation(0, { through }).then(() => playSteps(player));
  }
}

// The view of the structure shown, with the structure's own controls (a
// deletion, a take, a fill, a box for a word or a number), its state, its
// history, and the steps of its last operation, played from the first when
// `start`; `before` is the structure before that operation (stateNow).
// Resolves once the prediction mode, if on, has its question up.
function showAll({ start = false, before = null } = {}) {
  const { word, deletes, takes, fill, noun } = structure();
  showView(false);
  if (document.body.dataset.structure !== history.kind) {
    // A number or word typed for one structure is not another's.
    $('value').value = '';
  }
  document.body.dataset.structure = history.kind;
  $('delete').hidden = !deletes;
  $('take').hidden = !takes;
  $('fill').hidden = fill === undefined;
  $('fill').textContent = fill === 'text' ? 'Fill from the text' : 'Fill at random';
  $('fill-many-controls').hidden = word || takes;
  $('value-label').textContent = word ? 'Word' : 'Number';
  $('value').inputMode = word ? 'text' : 'numeric';
  $('title').textContent = `The ${noun}`;
  showStateLegend($('state-legend'), structure());
  drawState();
  const count = operationsOf(history).length;
  shownAt = count === 0 ? null : count - 1;
  listedFrom = null;
  drawHistory();
  $('undo').disabled = !canTravel(history, 'past');
  $('redo').disabled = !canTravel(history, 'future');
  const around = before && stateShown ? { before, after: stateShown } : null;
  showSteps(player, { start, large: large(), title: stepsTitle(history, shownAt), around });
  drawFaults(history.kind);
  // In the prediction mode the first operation not yet answered is asked,
  // once made again: resolves when its first question is up.
  return quizNext();
}

// The history changed: the structure is made again from its operations,
// `message` said unless one was refused, and the link written.
async function remade(message) {
  const { failure, before } = await replay();
  setMessage(failure ?? message, failure !== null);
  writeLink(linkOf(history));
  showAll({ before });
}

// The steps of an operation that changed nothing, or of a search, under
// `title`, from the first; on a large structure listed and drawn once asked
// for, as an operation's are (a search's first frame of a list of 20,000
// nodes, drawn at once, held the page for over a second).
function showFirstStep(title) {
  shownAt = null;
  drawHistory();
  if (large()) {
    showSteps(player, { start: false, first: true, large: true, title });
    return;
  }
  listSteps(player, title);
  showStep(player, 'first');
}

// The page takes structures of up to engine.mostNodes nodes, which it draws
// whole in the memory it has: a link, a fill or an insertion that could make
// one larger is refused before the modules are asked, and nothing changes.
// A link or a fill is measured by its insertions, the most nodes it can make.
const insertions = (list) => list.reduce((count, operation) => count + (operation.type === 'insert' ? 1 : 0), 0);
const mostNodes = () => engine.mostNodes.toLocaleString('en');

// Why a link is not opened, when it holds too many insertions; null
// otherwise. `operations` are its own, as parseFragment read them.
function linkTooLarge(operations) {
  const count = operations === undefined ? 0 : insertions(operations);
  return count > engine.mostNodes
    ? `The link holds ${count.toLocaleString('en')} insertions, and the page takes structures of up to ${mostNodes()} nodes: it was not opened.`
    : null;
}

// Does one operation the person asked for; it joins the history only when
// the module did it. True when it did.
function act(operation) {
  if (stillReplaying()) {
    return false;
  }
  if (operation.type === 'insert' && engine.count(history.kind) >= engine.mostNodes) {
    refuse(`The ${structure().noun} holds ${mostNodes()} nodes, the most the page takes: nothing was inserted.`);
    return false;
  }
  const before = stateShown;
  const outcome = perform(engine, history.kind, operation);
  if (!outcome.done) {
    // Nothing changed, so the state and the link stay as they were; a
    // list's search that found nothing to do still shows its steps.
    refuse(outcome.message);
    if (outcome.steps) {
      showFirstStep(`Steps of ${formatOperation(operation)}, which changed nothing`);
    }
    return false;
  }
  setMessage(outcome.taken !== undefined ? `Took out ${outcome.taken}.` : '');
  add(history, operation);
  writeLink(linkOf(history));
  showAll({ start: true, before });
  return true;
}

// Looks the value up; false, as it changes nothing.
function lookUp(value) {
  if (stillReplaying()) {
    return;
  }
  const found = engine.lookup(history.kind, value) === 1;
  const shown = showValue(value);
  setMessage(found ? `${shown} is there.` : `${shown} is not there.`);
  showFirstStep(`Steps of looking ${shown} up`);
  return false;
}

// Fills a word list with the words of the text box, as the word programs
// read them, or a tree or the heap, from empty, with the numbers its program
// draws at this second.
function fill() {
  const how = structure().fill;
  if (how === 'text') {
    const words = engine.split(new TextEncoder().encode($('text').value));
    if (words === null) {
      refuse('Not enough memory to read the text: the list is unchanged.');
      return;
    }
    fillWith(words,
      `Filled with the ${words.length} words of the text, read as the word programs read them.`);
    return;
  }
  // The program seeds its generator with the clock's seconds, cut to 32 bits.
  const seconds = Math.floor(Date.now() / 1000);
  engine.srand(seconds >>> 0);
  const values = Array.from({ length: how.count }, () => how.draw(engine.rand));
  fillWith(values,
    `Filled as ${structure().program} fills its ${structure().noun} at this second (${seconds}): ${values.join(' ')}.`);
}

// The most numbers "Fill with N" puts in.
const kMostFill = 10000;

// Fills a tree or the number list with N numbers, 1 to N ascending or N
// drawn at random from 1 to 10·N, from empty.
function fillMany() {
  const count = Number($('fill-count').value);
  if (!Number.isInteger(count) || count < 1 || count > kMostFill) {
    refuse(`Type how many numbers to fill with, from 1 to ${kMostFill.toLocaleString('en')}.`);
    return;
  }
  const ascending = $('fill-order').value === 'ascending';
  const values = Array.from({ length: count }, (_, index) => (ascending ? index + 1 : 1 + Math.floor(random() * 10 * count)));
  fillWith(values,
    ascending ? `Filled with 1 to ${count}, in ascending order.` : `Filled with ${count} random numbers from 1 to ${10 * count}.`);
}

// Makes the structure, from empty, `values` inserted in turn. A fill is made
// whole or not at all: when memory runs out part way, the structure goes
// back to what it held, rather than keep part of the fill.
async function fillWith(values, message) {
  const list = insertionsOf(values);
  if (insertions(list) > engine.mostNodes) {
    refuse(`The fill would make ${insertions(list).toLocaleString('en')} nodes, and the page takes structures of up to ${mostNodes()}: the ${structure().noun} is as it was.`);
    return;
  }
  change(history, list);
  let { failure, before } = await replay();
  if (failure === null) {
    setMessage(message);
  } else {
    withdraw(history);
    ({ before } = await replay());
    refuse(`Memory ran out part way through the fill, so none of it was made: the ${structure().noun} is as it was.`);
  }
  writeLink(linkOf(history));
  showAll({ before });
}

// The value in the box given to `use`, unless the message says why it is
// none. An operation done empties the box, so that the next value is typed
// afresh however the box is come back to (a click in a selected text would
// put the caret in it); a value refused or looked up stays, selected while
// the box has the focus, to be mended or used again.
const withValue = (use) => () => {
  const box = $('value');
  const read = (structure().word ? parseWord : parseNumber)(box.value);
  if (read.error) {
    refuse(read.error);
  } else if (use(read.value)) {
    box.value = '';
    return;
  }
  if (document.activeElement === box) {
    box.select();
  }
};

// What each of the view's buttons does.
const clicks = {
  insert: withValue((value) => act({ type: 'insert', value })),
  delete: withValue((value) => act({ type: 'delete', value })),
  take: () => act({ type: 'take' }),
  lookup: withValue(lookUp),
  fill,
  'fill-many': fillMany,
  clear: () => {
    change(history, []);
    remade('Cleared.');
  },
  undo: () => travel(history, 'past') && remade('Undone.'),
  redo: () => travel(history, 'future') && remade('Redone.'),
  earlier: () => {
    listedFrom = Math.max(0, listed(history, listedFrom).from - kMostListed);
    drawHistory();
  },
  later: () => {
    listedFrom = listed(history, listedFrom).from + kMostListed;
    drawHistory();
  },
  'play-history': playHistory,
};

async function choose(kind) {
  history.kind = kind;
  if (faultOf(kind) === 0) {
    chooseFault(kind, 0);  // a planted fault is one structure's: another runs as written
  }
  setMessage('');
  const { before } = await replay();
  writeLink(linkOf(history));
  showAll({ before });
}

// In the box, Enter inserts, Shift+Enter deletes and Ctrl+Enter looks up.
// The heap, which deletes no chosen value, says what it has instead.
function onBoxKey(event) {
  const id = boxKeyAction(event);
  if (id === null) {
    return;
  }
  event.preventDefault();
  if ($(id).hidden) {
    setMessage(`The ${structure().noun} deletes no chosen value: Take greatest takes its greatest out.`);
    return;
  }
  $(id).click();
}

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (the Command key too), but
// in a text box, where the browser undoes typing, and away from the
// structures' view (the index, the comparison, the programs and their
// terminal).
function onUndoKey(event) {
  const { target } = event;
  const id = undoKeyAction(event);
  if (id === null || $('view').hidden
    || document.body.classList.contains('running') || target instanceof window.HTMLInputElement
    || target instanceof window.HTMLTextAreaElement || target instanceof window.HTMLSelectElement
    || target.closest?.('#programs')) {
    return;
  }
  event.preventDefault();
  clicks[id]();
}

let opened = 0;  // the addresses opened so far

// Opens the state the fragment names: replays it and draws the final
// state, then marks the page ready in the same step as that drawing.
// `followed`: the address changed under the page (a link, Back), and a
// fragment naming what the view shows already needs no replay, which keeps
// what there is to undo.
export async function openPage(fragment, { followed = false } = {}) {
  const root = document.documentElement;
  opened += 1;
  const opening = opened;
  replays.stop();
  replaysAsked += 1;
  const viewShown = !$('view').hidden && !document.body.classList.contains('running');
  let focusTitle = false;
  root.dataset.ready = '0';
  if (isRunFragment(fragment)) {
    showView(true);
    $('title').textContent = 'The programs, at a terminal';
  } else if (!followed || !viewShown || fragment !== fullLink(linkOf(history))) {
    if (isHome(fragment)) {
      pause(player);
      stopQuiz();
      showHome(document, true);
    } else {
      const predicted = splitPredict(fragment);
      const { fragment: steps, fault } = splitFault(predicted.fragment);
      // A long link is read once: its words decoded, its numbers parsed.
      const read = parseFragment(steps);
      let failure = linkTooLarge(read.operations) ?? openRead(history, read);
      const named = read.kind;
      if (failure !== null && named !== undefined && named !== history.kind) {
        // A link whose steps cannot be read shows the structure it names,
        // as the page holds it, with the message.
        history.kind = named;
      }
      session.on = predicted.predict;
      setScores(session, history.kind, operationsOf(history), predicted.scores ?? []);
      if (predicted.scores === null) {
        failure ??= 'The link\'s scores are not well written (";predict=2/2.1/3", an operation\'s right answers of those asked, "-" for one skipped): they were left out.';
      }
      if (!chooseFault(history.kind, fault)) {
        chooseFault(history.kind, 0);
        failure ??= `The ${structure().noun} has no planted fault ${fault}: its module runs as written.`;
      }
      // A link's scores replay: each is out of as many questions as the
      // module's steps of its operation ask.
      const unfit = await checkScores((at) => replay({ recorded: at }));
      if (unfit !== null) {
        setScores(session, history.kind, operationsOf(history), []);
        failure ??= unfit;
      }
      // Made again even when the link is refused: the module it runs may
      // have changed with the fault.
      const replayed = await replay();
      const refusal = failure ?? replayed.failure;
      setMessage(refusal, refusal !== null);
      await showAll({ before: replayed.before });
    }
    // A link followed from a view the change hid leaves the focus nowhere:
    // it goes to the new view's title, which a screen reader then reads.
    const lost = document.activeElement === document.body || document.activeElement?.closest('[hidden]');
    focusTitle = followed && lost;
  }
  // Ready once the drawings are whole, a large one put in over several
  // turns; an address opened meanwhile is the one to make the page ready.
  // The title is focused then too: the focus lays the page out, which, a
  // large drawing just begun, would take a long task of its own.
  await whenDrawn();
  if (opening === opened) {
    if (focusTitle) {
      $('title').focus();
    }
    root.dataset.ready = '1';
  }
}

// Wires the structures' view. `modules` is the engine (engine.js);
// `write(fragment)` puts the state's link in the address. The page's router
// then opens every address with openPage.
export function startPage(modules, write) {
  engine = modules;
  // The link holds the prediction mode with its scores, and the planted
  // fault the structure runs, if any.
  writeLink = (fragment) => {
    keepScores(session, history.kind, operationsOf(history));
    write(fullLink(fragment));
  };
  random = makeRandom(Date.now());
  startLegends(document);
  // The player's keys would show the steps a prediction is asked of.
  player = startPlayer(engine, { structure, draw, quiet: () => $('view').hidden || quizRunning() });
  for (const [id, click] of Object.entries(clicks)) {
    $(id).addEventListener('click', click);
  }
  $('value').addEventListener('keydown', onBoxKey);
  document.addEventListener('keydown', onUndoKey);
  drawMenus(document.querySelector('nav'), $('program'));
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.addEventListener('click', () => choose(button.dataset.kind));
  }
  drawHome($('home'), engine.examples());
  startZoom(['state', 'frame']);
  startTextViews(document, drawStateText);
  startPredictView({
    engine, session, history, random, player, draw, large,
    showOperation,
    // The mode or the exercise changed: the link says so, and the view
    // starts over as the history now is.
    changed: (message) => remade(message),
    scored: () => writeLink(linkOf(history)),
    say: setMessage,
  });
  startFaults({
    kind: () => history.kind,
    changed: (number) => {
      chooseFault(history.kind, number);
      remade(number > 0 ? 'A fault is planted in the module: insert and delete, and watch the checker.' : 'The module runs as written.');
    },
    say: setMessage,
  });
}
