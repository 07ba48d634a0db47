// The steps of an operation on the page (the last one done, or one of the
// history's): the list of its frames, the frame shown (its drawing,
// caption, verdict, code and print), the structure before and after the
// operation, and the player's buttons and keys, which go through the frames
// or play them. player.js works out what a move or a key asks for; this
// shows it.
//
// A player view is made on a root element that holds its parts, each found
// by its data-role: the structure's page has one (startPlayer), and each
// side of the comparison (compare.js) one more. Every function here takes
// the view it works on.

import { showCode } from './code_view.js';
import { downloadDrawing } from './download.js';
import { element } from './element.js';
import { showStepLegend } from './legend.js';
import { costText } from './growth.js';
import { motionReduced } from './motion.js';
import { atLast, changeSpeed, frameAfter, keys, makePlayer, speeds, speedText, statusText, waitingText } from './player.js';
import { fillPrint } from './print_view.js';
import { messageIn } from './structure_view.js';
import { browsersTurn } from './slices.js';
import { showText } from './text_view.js';

// The part of the view whose data-role is `role`.
const part = (view, role) => view.root.querySelector(`[data-role="${role}"]`);

// A player view of the frames `engine` holds (its frames, frameSvg,
// frameText, framesLost, count and mostLabelled), in the parts within
// `root`, its buttons and keys wired. `structure()` is the row of the
// structure shown (structures.js) and `draw()` its view; `quiet()` is true
// while the page's keys are not the player's. The keys are heard from
// `keysFrom`: the whole document, or the root alone, whose keys then reach
// it while the focus is within it. The view is a plain record of these, of
// `player`, the frames it shows and how it plays them (player.js), and of
// the steps' list: `listing` counts the lists begun (the one under way is
// the last), `marked` is the step whose item is marked as shown, if any.
export function makePlayerView(root, engine, { structure, draw, quiet, keysFrom = root }) {
  const view = { root, engine, structure, draw, quiet, player: makePlayer(), listing: 0, marked: null };
  for (const move of ['first', 'back', 'forward', 'last']) {
    part(view, move).addEventListener('click', () => go(view, move));
  }
  for (const [role, action] of Object.entries(actions)) {
    part(view, role).addEventListener('click', () => action(view));
  }
  keysFrom.addEventListener('keydown', (event) => onKey(view, event));
  setSpeed(view, 0);
  return view;
}

// The frame pane with no frame drawn: `status` says why.
function showNoStep(view, status, note) {
  part(view, 'status').textContent = status;
  part(view, 'frame-verdict').textContent = '';
  showStepLegend(part(view, 'frame-legend'), part(view, 'frame'), view.structure(), null);
  showCode(part(view, 'code'), null);
  showText(part(view, 'frame-text'), null, note);
}

// Shows the frame that `move` (player.js's frameAfter) goes to.
export function showStep(view, move, { animate = true } = {}) {
  const { engine, player } = view;
  const shown = view.structure();
  if (player.frames.length === 0) {
    part(view, 'frame').innerHTML = '';
    showNoStep(view, `No steps to show yet: insert a ${shown.word ? 'word' : 'number'}.`, 'No steps yet.');
    return;
  }
  player.frame = frameAfter(player, move);
  const frame = player.frames[player.frame];
  const svg = engine.frameSvg(player.frame);
  view.draw()(part(view, 'frame'), svg, { animate: animate && !motionReduced(window) });
  // The glue hands out a drawing whole or not at all.
  part(view, 'status').textContent = svg === '' ? `${statusText(player)} Too large to draw in the memory the page has.` : statusText(player);
  const verdict = part(view, 'frame-verdict');
  verdict.textContent = frame.verdict;
  verdict.className = frame.holds ? 'holds' : 'broken';
  showStepLegend(part(view, 'frame-legend'), part(view, 'frame'), shown, frame);
  showCode(part(view, 'code'), frame);
  showText(part(view, 'frame-text'), engine.frameText(player.frame), engine.count(shown.kind) > engine.mostLabelled
    ? `A step's print is kept for trees of up to ${engine.mostLabelled} nodes; the current state's text view has the whole tree.`
    : `The ${shown.noun} is empty at this step.`);
  // A step not yet listed is marked as it is listed (listSteps).
  const list = part(view, 'frames');
  list.querySelector(':scope > li.current')?.classList.remove('current');
  list.children[player.frame]?.classList.add('current');
  view.marked = player.frame;
}

export function pause(view) {
  const { player } = view;
  if (player.playing !== null) {
    window.clearInterval(player.playing);
    player.playing = null;
  }
  part(view, 'play').textContent = 'Play';
}

// One frame on while the frames play: past the last, on to the next
// operation's first in a play through the history, or the play ends.
function playOn(view) {
  const { player } = view;
  if (!atLast(player)) {
    showStep(view, 'forward');
  } else if (player.through === null || !player.through()) {
    // The play ends; a play through the history goes on to the next
    // operation's steps, which through() shows from their first.
    pause(view);
  }
}

// Plays the frames from the one shown; a play through the history goes on
// past an operation with none (one a link holds that changed nothing).
function playFromHere(view) {
  const { player } = view;
  pause(view);
  if (player.frames.length > 0 || player.through !== null) {
    part(view, 'play').textContent = 'Pause';
    player.playing = window.setInterval(() => playOn(view), speeds[player.speed]);
  }
}

// Plays the frames from the one shown. From the last, a play through the
// history goes on to the next operation; any other starts again from the
// first frame.
function play(view) {
  const { player } = view;
  if (player.frames.length > 0 && atLast(player) && (player.through === null || !player.through())) {
    showStep(view, 'first');
  }
  playFromHere(view);
}

// Plays the steps listed from their first frame.
export function playSteps(view) {
  showStep(view, 'first');
  playFromHere(view);
}

function setSpeed(view, step) {
  changeSpeed(view.player, step);
  part(view, 'speed').textContent = speedText(view.player);
  if (view.player.playing !== null) {
    playFromHere(view);
  }
}

// A move asked for by a button, a key or a click on a step stops the play.
function go(view, move) {
  pause(view);
  showStep(view, move);
}

// The structure before or after the operation, drawn as the state is, its
// ids and numbers too, in a shadow root of its own: the page's ids stay
// one each and its state the one element whose nodes have their numbers.
// The page's style sheet is copied in, so that it is drawn in the same
// colours. The drawing has a parent element, as every drawing does, where
// the zoom looks for the numbers written over a large one.
function aroundBox(view, when) {
  const host = part(view, when);
  if (host.shadowRoot === null) {
    const box = document.createElement('div');
    box.className = 'drawing around';
    const frame = document.createElement('div');
    frame.append(box);
    host.attachShadow({ mode: 'open' }).append(document.querySelector('style').cloneNode(true), frame);
  }
  return host.shadowRoot.lastElementChild.firstElementChild;
}

// Draws the structure before and after the operation (`around`: each
// {svg, count}), or none (null).
function showAround(view, around) {
  part(view, 'around').hidden = around === null;
  if (around === null) {
    return;
  }
  for (const when of ['before', 'after']) {
    const { svg, count } = around[when];
    view.draw()(aroundBox(view, when), svg, { animate: false });
    part(view, `${when}-caption`).textContent = `${when === 'before' ? 'Before' : 'After'}${count === 0 ? ': empty' : ''}`;
  }
}

// The steps listed in one turn of the browser. A search through a long
// list has up to two thousand; their buttons laid out in one task would
// hold the page for a few hundred milliseconds, so past the first turn's
// they are listed over the turns that follow.
const kListedAtOnce = 200;

// Reads the frames the modules recorded last and lists them under
// `title`, with no state before and after.
export function listSteps(view, title) {
  const { engine, player } = view;
  part(view, 'steps-title').textContent = title;
  player.through = null;
  showAround(view, null);
  player.frames = engine.frames();
  part(view, 'cost').textContent = costText(engine.cost(view.structure().kind), view.structure().noun);
  part(view, 'frames-lost').hidden = !engine.framesLost();
  const list = part(view, 'frames');
  const { frames } = player;
  // A list begun for other steps goes no further.
  view.listing += 1;
  const listing = view.listing;
  const item = (frame, at) => {
    const button = element(document, 'button', {
      type: 'button', textContent: frame.caption, className: frame.holds ? 'holds' : 'broken',
    });
    button.addEventListener('click', () => go(view, at));
    return element(document, 'li', at === view.marked ? { className: 'current' } : {}, [button]);
  };
  const listFrom = (from) => {
    const to = Math.min(frames.length, from + kListedAtOnce);
    list.append(...frames.slice(from, to).map((frame, at) => item(frame, from + at)));
    if (to < frames.length) {
      browsersTurn().then(() => listing === view.listing && listFrom(to));
    }
  };
  view.marked = null;
  list.replaceChildren();
  listFrom(0);
}

// Lists the steps of an operation under `title` and shows them: from the
// first, playing (`start`), the first paused (`first`), or the last
// alone; a large structure's (`large`) are listed and none drawn, the
// last being the one a step key starts from. `around` is the structure
// before and after the operation (showAround); `through` goes on to the
// next operation's steps in a play through the history (player.js).
export function showSteps(view, { start, first = false, large, title, around = null, through = null }) {
  const { player } = view;
  listSteps(view, title);
  showAround(view, around);
  player.through = through;
  if (large) {
    player.frame = player.frames.length - 1;
    part(view, 'frame').replaceChildren();
    showNoStep(view, waitingText(player), 'The steps are drawn and printed once asked for.');
    return;
  }
  showStep(view, start || first ? 'first' : 'last', { animate: false });
  if (start && player.frames.length > 1) {
    play(view);
  }
}

// What a key or a button other than a move does, to `view`.
const actions = {
  play: (view) => (view.player.playing === null ? play(view) : pause(view)),
  faster: (view) => setSpeed(view, 1),
  slower: (view) => setSpeed(view, -1),
};

// The keyboard steps through the frames, except while a number, a word or
// a text is typed, or the page's keys are not the player's (`quiet()`).
function onKey(view, event) {
  if (event.target instanceof window.HTMLInputElement || event.target instanceof window.HTMLTextAreaElement
    || event.ctrlKey || event.metaKey || event.altKey || view.quiet()) {
    return;
  }
  // In a box that pans (a large drawing, a long text view) the keys move
  // over it, as in any scrolling box, while it has the focus.
  const box = event.target.closest?.('.drawing, .text-view');
  if (box && (box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight)) {
    return;
  }
  const action = keys[event.key];
  if (action !== undefined) {
    event.preventDefault();
    (actions[action] ?? go)(view, action);
  }
}

// The structure's page's player view, its buttons and keys wired, and the
// teacher's tools under it. `framesOf` is the engine that holds the frames;
// `structure()`, `draw()` and `quiet()` are makePlayerView's, the page's
// keys the player's throughout the document.
export function startPlayer(framesOf, { structure, draw, quiet }) {
  const view = makePlayerView(document.querySelector('#view .steps'), framesOf, { structure, draw, quiet, keysFrom: document });
  startTools(view);
  return view;
}

// The teacher's tools: each drawing downloaded as SVG or PNG, and the steps
// printed, one block each.
function startTools(view) {
  const $ = (id) => document.getElementById(id);
  const downloads = [['state', () => 'now'], ['frame', () => `step-${view.player.frame + 1}`]];
  for (const [drawing, named] of downloads) {
    for (const type of ['svg', 'png']) {
      $(`${drawing}-${type}`).addEventListener('click', async () => {
        const failure = await downloadDrawing($(drawing), `${view.structure().kind}-${named()}`, type);
        if (failure !== null) {
          messageIn('message')(failure, true);
        }
      });
    }
  }
  const fill = () => fillPrint($('print-steps'), view.engine, { structure: view.structure(), draw: view.draw(), history: $('history').textContent });
  window.addEventListener('beforeprint', fill);
  $('print').addEventListener('click', () => {
    pause(view);
    fill();
    window.print();
  });
}
