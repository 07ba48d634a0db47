// The steps of the last operation on the page: the list of its frames, the
// frame shown (its drawing, caption, verdict, code and print), and the
// player's buttons and keys, which go through the frames or play them. The
// view is a plain record: the page's document and window, the engine that
// holds the frames, the player (player.js), and how the structure shown is
// found and drawn.

import { showCode } from './code_view.js';
import { atLast, changeSpeed, frameAfter, keys, makePlayer, speeds, speedText, statusText, waitingText } from './player.js';
import { showText } from './text_view.js';

const $ = (view, id) => view.document.getElementById(id);

// Shows the frame that `move` (player.js's frameAfter) goes to.
export function showStep(view, move, { animate = true } = {}) {
  const { engine, player } = view;
  const structure = view.structure();
  if (player.frames.length === 0) {
    $(view, 'frame').innerHTML = '';
    $(view, 'status').textContent = `No steps to show yet: insert a ${structure.word ? 'word' : 'number'}.`;
    $(view, 'frame-verdict').textContent = '';
    showCode($(view, 'code'), null);
    showText($(view, 'frame-text'), null, 'No steps yet.');
    return;
  }
  player.frame = frameAfter(player, move);
  const frame = player.frames[player.frame];
  view.draw()($(view, 'frame'), engine.frameSvg(player.frame), { animate });
  $(view, 'status').textContent = statusText(player);
  const verdict = $(view, 'frame-verdict');
  verdict.textContent = frame.verdict;
  verdict.className = frame.holds ? 'holds' : 'broken';
  showCode($(view, 'code'), frame);
  showText($(view, 'frame-text'), engine.frameText(player.frame), engine.count(structure.kind) > engine.mostLabelled
    ? `A step's print is kept for trees of up to ${engine.mostLabelled} nodes; the current state's text view has the whole tree.`
    : `The ${structure.noun} is empty at this step.`);
  for (const [at, item] of [...$(view, 'frames').children].entries()) {
    item.classList.toggle('current', at === player.frame);
  }
}

export function pause(view) {
  const { player } = view;
  if (player.playing !== null) {
    view.window.clearInterval(player.playing);
    player.playing = null;
  }
  $(view, 'play').textContent = 'Play';
}

// Plays the frames from the one shown, or from the first when the last is.
export function play(view) {
  const { player } = view;
  pause(view);
  if (player.frames.length === 0) {
    return;
  }
  if (atLast(player)) {
    showStep(view, 'first');
  }
  $(view, 'play').textContent = 'Pause';
  player.playing = view.window.setInterval(() => (atLast(player) ? pause(view) : showStep(view, 'forward')),
    speeds[player.speed]);
}

function setSpeed(view, step) {
  changeSpeed(view.player, step);
  $(view, 'speed').textContent = speedText(view.player);
  if (view.player.playing !== null) {
    play(view);
  }
}

// A move asked for by a button, a key or a click on a step stops the play.
function go(view, move) {
  pause(view);
  showStep(view, move);
}

// Reads the frames of the last operation and lists them.
export function listSteps(view) {
  const { document, engine, player } = view;
  player.frames = engine.frames();
  $(view, 'frames-lost').hidden = !engine.framesLost();
  $(view, 'frames').replaceChildren(...player.frames.map((frame, at) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = frame.caption;
    button.className = frame.holds ? 'holds' : 'broken';
    button.addEventListener('click', () => go(view, at));
    item.append(button);
    return item;
  }));
}

// The frames listed and none drawn: the last is the one a step key starts from.
export function putStepsAway(view) {
  const { player } = view;
  player.frame = player.frames.length - 1;
  $(view, 'frame').replaceChildren();
  $(view, 'status').textContent = waitingText(player);
  $(view, 'frame-verdict').textContent = '';
  showCode($(view, 'code'), null);
  showText($(view, 'frame-text'), null, 'The steps are drawn and printed once asked for.');
}

// What a key or a button other than a move does.
const actions = {
  play: (view) => (view.player.playing === null ? play(view) : pause(view)),
  faster: (view) => setSpeed(view, 1),
  slower: (view) => setSpeed(view, -1),
};

// The keyboard steps through the frames, except while a number, a word or
// a text is typed, or the page's keys are not the player's (`quiet()`).
function onKey(view, event) {
  const { window } = view;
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
    (actions[action] ?? ((shown) => go(shown, action)))(view);
  }
}

// Wires the player's buttons and keys. `engine` holds the frames;
// `structure()` is the row of the structure shown (structures.js) and
// `draw()` its view; `quiet()` is true while the page's keys are not the
// player's (the index is shown). Returns the view.
export function startPlayer(document, window, engine, { structure, draw, quiet }) {
  const view = { document, window, engine, player: makePlayer(), structure, draw, quiet };
  for (const move of ['first', 'back', 'forward', 'last']) {
    $(view, move).addEventListener('click', () => go(view, move));
  }
  for (const [id, action] of Object.entries(actions)) {
    $(view, id).addEventListener('click', () => action(view));
  }
  document.addEventListener('keydown', (event) => onKey(view, event));
  setSpeed(view, 0);
  return view;
}
