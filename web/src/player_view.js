// The steps of an operation on the page (the last one done, or one of the
// history's): the list of its frames, the frame shown (its drawing,
// caption, verdict, code and print), the structure before and after the
// operation, and the player's buttons and keys, which go through the frames
// or play them. player.js works out what a move or a key asks for; this
// shows it.
//
// A player is made on a root element that holds its parts, each found by
// its data-role: the structure's page has one, and each side of the
// comparison (compare.js) one more.

import { showCode } from './code_view.js';
import { downloadDrawing } from './download.js';
import { showStepLegend } from './legend.js';
import { costText } from './growth.js';
import { motionReduced } from './motion.js';
import { atLast, changeSpeed, frameAfter, keys, makePlayer, speeds, speedText, statusText, waitingText } from './player.js';
import { fillPrint } from './print_view.js';
import { showText } from './text_view.js';

// A player of the frames `engine` holds (its frames, frameSvg, frameText,
// framesLost, count and mostLabelled), in the parts within `root`.
// `structure()` is the row of the structure shown (structures.js) and
// `draw()` its view; `quiet()` is true while the page's keys are not the
// player's. The keys are heard from `keysFrom`: the whole document, or the
// root alone, whose keys then reach it while the focus is within it.
export function makePlayerView(root, engine, { structure, draw, quiet, keysFrom = root }) {
  const $ = (role) => root.querySelector(`[data-role="${role}"]`);
  const player = makePlayer();

  // The frame pane with no frame drawn: `status` says why.
  function showNoStep(status, note) {
    $('status').textContent = status;
    $('frame-verdict').textContent = '';
    showStepLegend($('frame-legend'), $('frame'), structure(), null);
    showCode($('code'), null);
    showText($('frame-text'), null, note);
  }

  // Shows the frame that `move` (player.js's frameAfter) goes to.
  function showStep(move, { animate = true } = {}) {
    const shown = structure();
    if (player.frames.length === 0) {
      $('frame').innerHTML = '';
      showNoStep(`No steps to show yet: insert a ${shown.word ? 'word' : 'number'}.`, 'No steps yet.');
      return;
    }
    player.frame = frameAfter(player, move);
    const frame = player.frames[player.frame];
    const svg = engine.frameSvg(player.frame);
    draw()($('frame'), svg, { animate: animate && !motionReduced(window) });
    // The glue hands out a drawing whole or not at all.
    $('status').textContent = svg === '' ? `${statusText(player)} Too large to draw in the memory the page has.` : statusText(player);
    const verdict = $('frame-verdict');
    verdict.textContent = frame.verdict;
    verdict.className = frame.holds ? 'holds' : 'broken';
    showStepLegend($('frame-legend'), $('frame'), shown, frame);
    showCode($('code'), frame);
    showText($('frame-text'), engine.frameText(player.frame), engine.count(shown.kind) > engine.mostLabelled
      ? `A step's print is kept for trees of up to ${engine.mostLabelled} nodes; the current state's text view has the whole tree.`
      : `The ${shown.noun} is empty at this step.`);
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

  // One frame on while the frames play: past the last, on to the next
  // operation's first in a play through the history, or the play ends.
  function playOn() {
    if (!atLast(player)) {
      showStep('forward');
    } else if (player.through === null || !player.through()) {
      // The play ends; a play through the history goes on to the next
      // operation's steps, which through() shows from their first.
      pause();
    }
  }

  // Plays the frames from the one shown; a play through the history goes on
  // past an operation with none (one a link holds that changed nothing).
  function playFromHere() {
    pause();
    if (player.frames.length > 0 || player.through !== null) {
      $('play').textContent = 'Pause';
      player.playing = window.setInterval(playOn, speeds[player.speed]);
    }
  }

  // Plays the frames from the one shown. From the last, a play through the
  // history goes on to the next operation; any other starts again from the
  // first frame.
  function play() {
    if (player.frames.length > 0 && atLast(player) && (player.through === null || !player.through())) {
      showStep('first');
    }
    playFromHere();
  }

  // Plays the steps listed from their first frame.
  function playSteps() {
    showStep('first');
    playFromHere();
  }

  function setSpeed(step) {
    changeSpeed(player, step);
    $('speed').textContent = speedText(player);
    if (player.playing !== null) {
      playFromHere();
    }
  }

  // A move asked for by a button, a key or a click on a step stops the play.
  function go(move) {
    pause();
    showStep(move);
  }

  // The structure before or after the operation, drawn as the state is, its
  // ids and numbers too, in a shadow root of its own: the page's ids stay
  // one each and its state the one element whose nodes have their numbers.
  // The page's style sheet is copied in, so that it is drawn in the same
  // colours. The drawing has a parent element, as every drawing does, where
  // the zoom looks for the numbers written over a large one.
  function aroundBox(when) {
    const host = $(when);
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
  function showAround(around) {
    $('around').hidden = around === null;
    if (around === null) {
      return;
    }
    for (const when of ['before', 'after']) {
      const { svg, count } = around[when];
      draw()(aroundBox(when), svg, { animate: false });
      $(`${when}-caption`).textContent = `${when === 'before' ? 'Before' : 'After'}${count === 0 ? ': empty' : ''}`;
    }
  }

  // Reads the frames the modules recorded last and lists them under
  // `title`, with no state before and after.
  function listSteps(title) {
    $('steps-title').textContent = title;
    player.through = null;
    showAround(null);
    player.frames = engine.frames();
    $('cost').textContent = costText(engine.cost(structure().kind), structure().noun);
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

  // Lists the steps of an operation under `title` and shows them: from the
  // first, playing (`start`), the first paused (`first`), or the last
  // alone; a large structure's (`large`) are listed and none drawn, the
  // last being the one a step key starts from. `around` is the structure
  // before and after the operation (showAround); `through` goes on to the
  // next operation's steps in a play through the history (player.js).
  function showSteps({ start, first = false, large, title, around = null, through = null }) {
    listSteps(title);
    showAround(around);
    player.through = through;
    if (large) {
      player.frame = player.frames.length - 1;
      $('frame').replaceChildren();
      showNoStep(waitingText(player), 'The steps are drawn and printed once asked for.');
      return;
    }
    showStep(start || first ? 'first' : 'last', { animate: false });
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
  }

  for (const move of ['first', 'back', 'forward', 'last']) {
    $(move).addEventListener('click', () => go(move));
  }
  for (const [role, action] of Object.entries(actions)) {
    $(role).addEventListener('click', action);
  }
  keysFrom.addEventListener('keydown', onKey);
  setSpeed(0);
  return { showStep, pause, playSteps, listSteps, showSteps, frame: () => player.frame };
}

// The player of the structure's page, and its engine and structure, as
// startPlayer made it.
let page;
let engine;
let shown;

export const showStep = (move, options) => page.showStep(move, options);
export const pause = () => page.pause();
export const playSteps = () => page.playSteps();
export const listSteps = (title) => page.listSteps(title);
export const showSteps = (options) => page.showSteps(options);

// Wires the structure's page's player, its buttons and keys. `framesOf` is
// the engine that holds the frames; `structure()`, `draw()` and `quiet()`
// are makePlayerView's, the page's keys the player's throughout the
// document.
export function startPlayer(framesOf, { structure, draw, quiet }) {
  engine = framesOf;
  shown = { structure, draw };
  page = makePlayerView(document.querySelector('#view .steps'), engine, { structure, draw, quiet, keysFrom: document });
  startTools();
}

// The teacher's tools: each drawing downloaded as SVG or PNG, and the steps
// printed, one block each.
function startTools() {
  const $ = (id) => document.getElementById(id);
  const downloads = [['state', () => 'now'], ['frame', () => `step-${page.frame() + 1}`]];
  for (const [drawing, named] of downloads) {
    for (const type of ['svg', 'png']) {
      $(`${drawing}-${type}`).addEventListener('click', async () => {
        const failure = await downloadDrawing($(drawing), `${shown.structure().kind}-${named()}`, type);
        if (failure !== null) {
          $('message').textContent = failure;
          $('message').className = 'refused';
        }
      });
    }
  }
  const fill = () => fillPrint($('print-steps'), engine, { structure: shown.structure(), draw: shown.draw(), history: $('history').textContent });
  window.addEventListener('beforeprint', fill);
  $('print').addEventListener('click', () => {
    pause();
    fill();
    window.print();
  });
}
