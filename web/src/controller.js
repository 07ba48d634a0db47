// The page's controller: reads what the person types and clicks, has the
// modules do it, and shows the outcome: the state, the steps of the last
// operation with the checker's verdict on each, the history, and the link.
// What the page knows of a structure is only its list of operations (also in
// the URL's fragment); the structure itself lives in the modules' memory.

import { heapSlots, perform } from './engine.js';
import { formatFragment, formatOperation, kinds, parseFragment, parseNumber } from './fragment.js';
import { drawHeap } from './heap_view.js';
import { drawTree } from './tree_view.js';

const names = { avl: 'AVL tree', bst: 'binary search tree', heap: 'max-heap' };

// The random fill of each structure, as its program draws: prunetree 19
// numbers from 1 to 100, balancetree 20 from 1 to 60, pilesort 19 values
// 1, 4, 7, ... 58. The page draws them with its own generator.
const fills = {
  bst: { count: 19, draw: (random) => 1 + Math.floor(random() * 100) },
  avl: { count: 20, draw: (random) => 1 + Math.floor(random() * 60) },
  heap: { count: 19, draw: (random) => 1 + 3 * Math.floor(random() * 20) },
};

const speeds = [2000, 1200, 700, 400, 200, 100];  // ms per frame while playing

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

export function startPage(engine, document, window) {
  const $ = (id) => document.getElementById(id);
  const root = document.documentElement;
  const random = makeRandom(Date.now());
  const page = {
    kind: 'avl',
    operations: { avl: [], bst: [], heap: [] },
    past: { avl: [], bst: [], heap: [] },    // earlier lists of operations, for undo
    future: { avl: [], bst: [], heap: [] },  // lists undone, for redo
    frames: [],
    frame: 0,
    playing: null,
    speed: 2,
  };

  const setMessage = (text) => {
    $('message').textContent = text ?? '';
  };

  function drawState() {
    // An empty structure leaves the state's element empty.
    const svg = engine.count(page.kind) === 0 ? '' : engine.stateSvg(page.kind);
    const draw = page.kind === 'heap' ? drawHeap : drawTree;
    draw($('state'), svg);
    const holds = engine.stateHolds(page.kind);
    const verdict = $('verdict');
    verdict.textContent = holds ? engine.stateVerdict(page.kind) : `FAILURE: the checker rejects this state. ${engine.stateVerdict(page.kind)}`;
    verdict.className = holds ? 'holds' : 'failure';
    $('count').textContent = `${engine.count(page.kind)} ${page.kind === 'heap' ? `of ${heapSlots} slots used` : 'nodes'}`;
  }

  function drawHistory() {
    const list = page.operations[page.kind];
    // A long history shows its end; the link holds all of it.
    const shown = list.slice(-40).map(formatOperation).join(', ');
    $('history').textContent = list.length === 0 ? 'nothing done yet'
      : list.length > 40 ? `${list.length} operations, the last 40: ${shown}` : shown;
    $('undo').disabled = page.past[page.kind].length === 0;
    $('redo').disabled = page.future[page.kind].length === 0;
  }

  function showFrame(index, { animate = true } = {}) {
    const frames = page.frames;
    if (frames.length === 0) {
      $('frame').innerHTML = '';
      $('status').textContent = 'No steps to show yet: insert a number.';
      $('frame-verdict').textContent = '';
      return;
    }
    page.frame = Math.max(0, Math.min(index, frames.length - 1));
    const frame = frames[page.frame];
    const draw = page.kind === 'heap' ? drawHeap : drawTree;
    draw($('frame'), engine.frameSvg(page.frame), { animate });
    $('status').textContent = `Step ${page.frame + 1} of ${frames.length}: ${frame.caption}.`;
    const verdict = $('frame-verdict');
    verdict.textContent = frame.verdict;
    verdict.className = frame.holds ? 'holds' : 'broken';
    for (const [at, item] of [...$('frames').children].entries()) {
      item.classList.toggle('current', at === page.frame);
    }
  }

  function listFrames() {
    page.frames = engine.frames();
    const list = $('frames');
    list.replaceChildren();
    for (const [at, frame] of page.frames.entries()) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = frame.caption;
      button.className = frame.holds ? 'holds' : 'broken';
      button.addEventListener('click', () => {
        pause();
        showFrame(at);
      });
      item.append(button);
      list.append(item);
    }
  }

  function pause() {
    if (page.playing !== null) {
      window.clearInterval(page.playing);
      page.playing = null;
    }
    $('play').textContent = 'Play';
  }

  function play() {
    pause();
    if (page.frames.length === 0) {
      return;
    }
    if (page.frame >= page.frames.length - 1) {
      showFrame(0);
    }
    $('play').textContent = 'Pause';
    page.playing = window.setInterval(() => {
      if (page.frame >= page.frames.length - 1) {
        pause();
        return;
      }
      showFrame(page.frame + 1);
    }, speeds[page.speed]);
  }

  function setSpeed(step) {
    page.speed = Math.max(0, Math.min(speeds.length - 1, page.speed + step));
    $('speed').textContent = `${(1000 / speeds[page.speed]).toFixed(1)} steps a second`;
    if (page.playing !== null) {
      play();
    }
  }

  function writeFragment() {
    const fragment = formatFragment(page.kind, page.operations[page.kind]);
    if (window.location.hash !== fragment) {
      window.location.hash = fragment;
    }
  }

  // Makes the structure hold what `list` gives, from empty: the modules do
  // every operation again, and the last one's steps are recorded.
  function replay(kind, list) {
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

  // Past this many nodes a new operation's steps are drawn only once asked
  // for (a step key, a click on a step, play), so the operation itself stays
  // quick: at a thousand nodes its first step drawn too would take it from
  // about 40 ms to about 60.
  const kMostDrawnAtOnce = 200;

  function showAll({ play: start = false } = {}) {
    pause();
    for (const button of document.querySelectorAll('[data-kind]')) {
      button.setAttribute('aria-pressed', String(button.dataset.kind === page.kind));
    }
    document.body.dataset.structure = page.kind;
    $('delete').hidden = page.kind !== 'bst';
    $('take').hidden = page.kind !== 'heap';
    $('title').textContent = `The ${names[page.kind]}`;
    drawState();
    drawHistory();
    listFrames();
    if (engine.count(page.kind) > kMostDrawnAtOnce) {
      page.frame = page.frames.length - 1;
      $('frame').replaceChildren();
      $('status').textContent = `${page.frames.length} steps: press space, an arrow key or a step below to see them.`;
      $('frame-verdict').textContent = '';
      return;
    }
    showFrame(start ? 0 : page.frames.length - 1, { animate: false });
    if (start && page.frames.length > 1) {
      play();
    }
  }

  // Does one operation the person asked for; it joins the history only when
  // the module did it.
  function act(operation) {
    const kind = page.kind;
    const outcome = perform(engine, kind, operation);
    if (!outcome.done) {
      // Nothing changed, so the state, its steps and the link stay as they were.
      setMessage(outcome.message);
      return;
    }
    setMessage(outcome.taken !== undefined ? `Took out ${outcome.taken}.` : '');
    page.past[kind].push(page.operations[kind]);
    page.operations[kind] = [...page.operations[kind], operation];
    page.future[kind] = [];
    writeFragment();
    showAll({ play: true });
  }

  function readValue() {
    const number = parseNumber($('value').value);
    if (number.error) {
      setMessage(number.error);
      return null;
    }
    return number.value;
  }

  function changeList(list, { message = '' } = {}) {
    const kind = page.kind;
    page.past[kind].push(page.operations[kind]);
    page.future[kind] = [];
    page.operations[kind] = list;
    const failure = replay(kind, list);
    setMessage(failure ?? message);
    writeFragment();
    showAll();
  }

  $('insert').addEventListener('click', () => {
    const value = readValue();
    if (value !== null) {
      act({ type: 'insert', value });
    }
  });
  $('delete').addEventListener('click', () => {
    const value = readValue();
    if (value !== null) {
      act({ type: 'delete', value });
    }
  });
  $('take').addEventListener('click', () => act({ type: 'take' }));
  $('lookup').addEventListener('click', () => {
    const value = readValue();
    if (value === null) {
      return;
    }
    const found = engine.lookup(page.kind, value) === 1;
    setMessage(found ? `${value} is there.` : `${value} is not there.`);
    listFrames();
    showFrame(0);
  });
  $('fill').addEventListener('click', () => {
    const fill = fills[page.kind];
    const list = Array.from({ length: fill.count }, () => ({ type: 'insert', value: fill.draw(random) }));
    changeList(list, { message: `Filled with ${fill.count} random numbers, as the program does.` });
  });
  $('clear').addEventListener('click', () => changeList([], { message: 'Cleared.' }));
  const undoOrRedo = (from, to, word) => {
    const kind = page.kind;
    if (page[from][kind].length === 0) {
      return;
    }
    page[to][kind].push(page.operations[kind]);
    page.operations[kind] = page[from][kind].pop();
    const failure = replay(kind, page.operations[kind]);
    setMessage(failure ?? `${word}.`);
    writeFragment();
    showAll();
  };
  $('undo').addEventListener('click', () => undoOrRedo('past', 'future', 'Undone'));
  $('redo').addEventListener('click', () => undoOrRedo('future', 'past', 'Redone'));
  $('value').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      $('insert').click();
    }
  });
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.addEventListener('click', () => {
      page.kind = button.dataset.kind;
      setMessage('');
      replay(page.kind, page.operations[page.kind]);
      writeFragment();
      showAll();
    });
  }
  $('fit').addEventListener('click', () => {
    const fit = document.body.classList.toggle('fit');
    $('fit').textContent = fit ? 'Own size' : 'Fit the whole';
  });
  $('first').addEventListener('click', () => { pause(); showFrame(0); });
  $('back').addEventListener('click', () => { pause(); showFrame(page.frame - 1); });
  $('forward').addEventListener('click', () => { pause(); showFrame(page.frame + 1); });
  $('last').addEventListener('click', () => { pause(); showFrame(page.frames.length - 1); });
  $('play').addEventListener('click', () => (page.playing === null ? play() : pause()));
  $('slower').addEventListener('click', () => setSpeed(-1));
  $('faster').addEventListener('click', () => setSpeed(1));

  // The keyboard steps through the frames, except while a number is typed.
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof window.HTMLInputElement || event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    const keys = {
      ' ': () => (page.playing === null ? play() : pause()),
      ArrowRight: () => { pause(); showFrame(page.frame + 1); },
      ArrowLeft: () => { pause(); showFrame(page.frame - 1); },
      Home: () => { pause(); showFrame(0); },
      End: () => { pause(); showFrame(page.frames.length - 1); },
      '+': () => setSpeed(1),
      '=': () => setSpeed(1),
      '-': () => setSpeed(-1),
    };
    const action = keys[event.key];
    if (action !== undefined) {
      event.preventDefault();
      action();
    }
  });

  // Opens the state the fragment names: replays it and draws the final
  // state, then marks the page ready in the same step as that drawing.
  function open(fragment) {
    root.dataset.ready = '0';
    const parsed = parseFragment(fragment);
    if (parsed.error) {
      setMessage(parsed.error);
    } else {
      page.kind = parsed.kind;
      page.operations[page.kind] = parsed.operations;
      page.past[page.kind] = [];
      page.future[page.kind] = [];
      setMessage(replay(page.kind, parsed.operations) ?? '');
    }
    showAll();
    root.dataset.ready = '1';
  }

  window.addEventListener('hashchange', () => {
    // A fragment that says what the page shows already (the page's own
    // change of it) needs no replay.
    if (window.location.hash === formatFragment(page.kind, page.operations[page.kind])) {
      root.dataset.ready = '1';
      return;
    }
    open(window.location.hash);
  });
  setSpeed(0);
  open(window.location.hash);
  return { kinds };
}
