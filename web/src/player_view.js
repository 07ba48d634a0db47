// The steps of the last operation on the page: the list of its frames, the
// frame shown (its drawing, caption, verdict, code and print), and the
// player's buttons and keys, which go through the frames or play them.

import { showCode } from './code_view.js';
import { atLast, changeSpeed, frameAfter, keys, makePlayer, speeds, speedText, statusText, waitingText } from './player.js';
import { showText } from './text_view.js';

// `engine` holds the frames; `structure()` is the row of the structure shown
// (structures.js) and `draw` its view. `quiet()` is true while the page's
// own keys are not the player's (the index is shown).
export function startPlayer(document, window, engine, { structure, draw, quiet }) {
  const $ = (id) => document.getElementById(id);
  const player = makePlayer();

  function show(move, { animate = true } = {}) {
    if (player.frames.length === 0) {
      $('frame').innerHTML = '';
      $('status').textContent = `No steps to show yet: insert a ${structure().word ? 'word' : 'number'}.`;
      $('frame-verdict').textContent = '';
      showCode($('code'), null);
      showText($('frame-text'), null, 'No steps yet.');
      return;
    }
    player.frame = frameAfter(player, move);
    const frame = player.frames[player.frame];
    draw()($('frame'), engine.frameSvg(player.frame), { animate });
    $('status').textContent = statusText(player);
    const verdict = $('frame-verdict');
    verdict.textContent = frame.verdict;
    verdict.className = frame.holds ? 'holds' : 'broken';
    showCode($('code'), frame);
    showText($('frame-text'), engine.frameText(player.frame), engine.count(structure().kind) > engine.mostLabelled
      ? `A step's print is kept for trees of up to ${engine.mostLabelled} nodes; the current state's text view has the whole tree.`
      : `The ${structure().noun} is empty at this step.`);
    for (const [at, item] of [...$('frames').children].entries()) {
      item.classList.toggle('current', at === player.frame);
    }
  }

  function pause() {
    if (player.playing !== null) {
      window.clearInterval(player.playing);
      player.playing = null;
    }
    $('play').textContent = 'Play';
  }

  function play() {
    pause();
    if (player.frames.length === 0) {
      return;
    }
    if (atLast(player)) {
      show('first');
    }
    $('play').textContent = 'Pause';
    player.playing = window.setInterval(() => (atLast(player) ? pause() : show('forward')), speeds[player.speed]);
  }

  function setSpeed(step) {
    changeSpeed(player, step);
    $('speed').textContent = speedText(player);
    if (player.playing !== null) {
      play();
    }
  }

  // A move asked for by a button, a key or a click on a step stops the play.
  const go = (move) => {
    pause();
    show(move);
  };
  const actions = {
    play: () => (player.playing === null ? play() : pause()),
    faster: () => setSpeed(1),
    slower: () => setSpeed(-1),
  };

  // Reads the frames of the last operation and lists them.
  function list() {
    player.frames = engine.frames();
    $('frames-lost').hidden = !engine.framesLost();
    const items = player.frames.map((frame, at) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = frame.caption;
      button.className = frame.holds ? 'holds' : 'broken';
      button.addEventListener('click', () => go(at));
      item.append(button);
      return item;
    });
    $('frames').replaceChildren(...items);
  }

  // The frames listed and none drawn: the last is the one a step key starts from.
  function putAway() {
    player.frame = player.frames.length - 1;
    $('frame').replaceChildren();
    $('status').textContent = waitingText(player);
    $('frame-verdict').textContent = '';
    showCode($('code'), null);
    showText($('frame-text'), null, 'The steps are drawn and printed once asked for.');
  }

  for (const move of ['first', 'back', 'forward', 'last']) {
    $(move).addEventListener('click', () => go(move));
  }
  for (const [id, action] of Object.entries(actions)) {
    $(id).addEventListener('click', action);
  }

  // The keyboard steps through the frames, except while a number, a word or a text is typed.
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof window.HTMLInputElement || event.target instanceof window.HTMLTextAreaElement
      || event.ctrlKey || event.metaKey || event.altKey || quiet()) {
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
  });
  setSpeed(0);
  return { list, show, play, pause, putAway, frames: () => player.frames };
}
