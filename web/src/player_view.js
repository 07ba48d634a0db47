// The steps of the last operation on the page: the list of its frames, the
// frame shown (its drawing, caption, verdict, code and print), and the
// player's buttons and keys, which go through the frames or play them.
// player.js works out what a move or a key asks for; this shows it.

import { showCode } from './code_view.js';
import { costText } from './growth.js';
import { atLast, changeSpeed, frameAfter, keys, makePlayer, speeds, speedText, statusText, waitingText } from './player.js';
import { showText } from './text_view.js';

const $ = (id) => document.getElementById(id);
const player = makePlayer();
// What startPlayer was given: the engine that holds the frames, and how the
// structure shown is found and drawn.
let engine;
let shown;

// The frame pane with no frame drawn: `status` says why.
function showNoStep(status, note) {
  $('status').textContent = status;
  $('frame-verdict').textContent = '';
  showCode($('code'), null);
  showText($('frame-text'), null, note);
}

// Shows the frame that `move` (player.js's frameAfter) goes to.
export function showStep(move, { animate = true } = {}) {
  const structure = shown.structure();
  if (player.frames.length === 0) {
    $('frame').innerHTML = '';
    showNoStep(`No steps to show yet: insert a ${structure.word ? 'word' : 'number'}.`, 'No steps yet.');
    return;
  }
  player.frame = frameAfter(player, move);
  const frame = player.frames[player.frame];
  const svg = engine.frameSvg(player.frame);
  shown.draw()($('frame'), svg, { animate });
  // The glue hands out a drawing whole or not at all.
  $('status').textContent = svg === '' ? `${statusText(player)} Too large to draw in the memory the page has.` : statusText(player);
  const verdict = $('frame-verdict');
  verdict.textContent = frame.verdict;
  verdict.className = frame.holds ? 'holds' : 'broken';
  showCode($('code'), frame);
  showText($('frame-text'), engine.frameText(player.frame), engine.count(structure.kind) > engine.mostLabelled
    ? `A step's print is kept for trees of up to ${engine.mostLabelled} nodes; the current state's text view has the whole tree.`
    : `The ${structure.noun} is empty at this step.`);
  for (const [at, item] of [...$('frames').children].entries()) {
    item.classList.toggle('current', at === player.frame);
  }
}

export function pause() {
  if (player.playing !== null) {
    window.clearInterval(player.playing);
    player.playing = null;
  }
  $('play').textContent = 'Play';
}

// Plays the frames from the one shown, or from the first when the last is.
function play() {
  pause();
  if (player.frames.length === 0) {
    return;
  }
  if (atLast(player)) {
    showStep('first');
  }
  $('play').textContent = 'Pause';
  player.playing = window.setInterval(() => (atLast(player) ? pause() : showStep('forward')), speeds[player.speed]);
}

function setSpeed(step) {
  changeSpeed(player, step);
  $('speed').textContent = speedText(player);
  if (player.playing !== null) {
    play();
  }
}

// A move asked for by a button, a key or a click on a step stops the play.
function go(move) {
  pause();
  showStep(move);
}

// Reads the frames of the last operation and lists them.
export function listSteps() {
  player.frames = engine.frames();
  $('cost').textContent = costText(engine.cost(shown.structure().kind), shown.structure().noun);
  $('frames-lost').hidden = !engine.framesLost();
  $('frames').replaceChildren(...player.frames.map((frame, at) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = frame.caption;
    button.className = frame.holds ? 'holds' : 'broken';
    button.addEventListener('click', () => go(at));
    item.append(button);
    return item;
  }));
}

// Lists the steps of an operation just done and shows them: from the first,
// playing (`start`), or the last alone; a large structure's (`large`) are
// listed and none drawn, the last being the one a step key starts from.
export function showSteps({ start, large }) {
  listSteps();
  if (large) {
    player.frame = player.frames.length - 1;
    $('frame').replaceChildren();
    showNoStep(waitingText(player), 'The steps are drawn and printed once asked for.');
    return;
  }
  showStep(start ? 'first' : 'last', { animate: false });
  if (start && player.frames.length > 1) {
    play();
  }
}

// What a key or a button other than a move does.
const actions = {
  play: () => (player.playing === null ? play() : pause()),
  faster: () => setSpeed(1),
  slower: () => setSpeed(-1),
};

// The keyboard steps through the frames, except while a number, a word or
// a text is typed, or the page's keys are not the player's (`quiet()`).
function onKey(event) {
  if (event.target instanceof window.HTMLInputElement || event.target instanceof window.HTMLTextAreaElement
    || event.ctrlKey || event.metaKey || event.altKey || shown.quiet()) {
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
    (actions[action] ?? (() => go(action)))();
  }
}

// Wires the player's buttons and keys. `framesOf` is the engine that holds
// the frames; `structure()` is the row of the structure shown (structures.js)
// and `draw()` its view; `quiet()` is true while the page's keys are not the
// player's (the index is shown).
export function startPlayer(framesOf, { structure, draw, quiet }) {
  engine = framesOf;
  shown = { structure, draw, quiet };
  for (const move of ['first', 'back', 'forward', 'last']) {
    $(move).addEventListener('click', () => go(move));
  }
  for (const [id, action] of Object.entries(actions)) {
    $(id).addEventListener('click', action);
  }
  document.addEventListener('keydown', onKey);
  setSpeed(0);
}
