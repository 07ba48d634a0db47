// The page's controller: reads what the person types and clicks, has the
// modules do it, and shows the outcome: the state, the steps of the last
// operation with the checker's verdict on each and the code that made it, the
// history, and the link.
// What the page knows of a structure is only its list of operations (also in
// the URL's fragment); the structure itself lives in the modules' memory.

import { showCode } from './code_view.js';
import { heapSlots, isList, perform } from './engine.js';
import { formatFragment, formatOperation, kinds, parseFragment, parseNumber, parseWord, showWord, wordKinds } from './fragment.js';
import { isRunFragment } from './run_fragment.js';
import { drawHeap } from './heap_view.js';
import { drawHome, homeShown, isHome, showHome } from './home.js';
import { drawList } from './list_view.js';
import { showText, startTextViews } from './text_view.js';
import { drawTree } from './tree_view.js';

const names = {
  avl: 'AVL tree', bst: 'binary search tree', heap: 'max-heap',
  numbers: 'number list', words: 'one-way word list', biwords: 'two-way word list',
};
const viewOf = (kind) => (isList(kind) ? drawList : kind === 'heap' ? drawHeap : drawTree);
const eachKind = () => Object.fromEntries(kinds.map((kind) => [kind, []]));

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
    operations: eachKind(),
    past: eachKind(),    // earlier lists of operations, for undo
    future: eachKind(),  // lists undone, for redo
    frames: [],
    frame: 0,
    playing: null,
    speed: 2,
  };

  const setMessage = (text) => {
    $('message').textContent = text ?? '';
  };

  function drawState() {
    // An empty tree or heap leaves the state's element empty; an empty list
    // is drawn, its `front` pointing at the end.
    const svg = engine.count(page.kind) === 0 && !isList(page.kind) ? '' : engine.stateSvg(page.kind);
    viewOf(page.kind)($('state'), svg);
    const holds = engine.stateHolds(page.kind);
    const verdict = $('verdict');
    verdict.textContent = holds ? engine.stateVerdict(page.kind) : `FAILURE: the checker rejects this state. ${engine.stateVerdict(page.kind)}`;
    verdict.className = holds ? 'holds' : 'failure';
    $('count').textContent = `${engine.count(page.kind)} ${page.kind === 'heap' ? `of ${heapSlots} slots used` : 'nodes'}`;
    drawStateText();
  }

  // A large tree's print is written only while the text views are shown: a
  // thousand lines cost the browser as much to lay out as the drawing.
  function drawStateText() {
    const count = engine.count(page.kind);
    if (count > kMostDrawnAtOnce && !document.body.classList.contains('texts')) {
      showText($('state-text'), null, `${count} nodes: press Text view to have their print written here.`);
      return;
    }
    showText($('state-text'), engine.stateText(page.kind), `The ${names[page.kind]} is empty: its print writes nothing.`);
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
      $('status').textContent = `No steps to show yet: insert a ${wordKinds.includes(page.kind) ? 'word' : 'number'}.`;
      $('frame-verdict').textContent = '';
      showCode($('code'), null);
      showText($('frame-text'), null, 'No steps yet.');
      return;
    }
    page.frame = Math.max(0, Math.min(index, frames.length - 1));
    const frame = frames[page.frame];
    viewOf(page.kind)($('frame'), engine.frameSvg(page.frame), { animate });
    $('status').textContent = `Step ${page.frame + 1} of ${frames.length}: ${frame.caption}.`;
    const verdict = $('frame-verdict');
    verdict.textContent = frame.verdict;
    verdict.className = frame.holds ? 'holds' : 'broken';
    showCode($('code'), frame);
    showText($('frame-text'), engine.frameText(page.frame), engine.count(page.kind) > kMostDrawnAtOnce
      ? 'A step\'s print is kept for trees of up to 200 nodes; the current state\'s text view has the whole tree.'
      : `The ${names[page.kind]} is empty at this step.`);
    for (const [at, item] of [...$('frames').children].entries()) {
      item.classList.toggle('current', at === page.frame);
    }
  }

  function listFrames() {
    page.frames = engine.frames();
    $('frames-lost').hidden = !engine.framesLost();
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

  // A program's run belongs to the terminal (terminal.js): the page shows
  // its pane alone, the structures' own controls and drawings put away.
  function showRun() {
    pause();
    showHome(document, false);
    document.body.classList.add('running');
    for (const button of document.querySelectorAll('[data-kind]')) {
      button.setAttribute('aria-pressed', 'false');
    }
    $('title').textContent = 'The programs, at a terminal';
  }

  function showAll({ play: start = false } = {}) {
    pause();
    showHome(document, false);
    document.body.classList.remove('running');
    for (const button of document.querySelectorAll('[data-kind]')) {
      button.setAttribute('aria-pressed', String(button.dataset.kind === page.kind));
    }
    document.body.dataset.structure = page.kind;
    $('delete').hidden = page.kind !== 'bst' && !isList(page.kind);
    $('take').hidden = page.kind !== 'heap';
    $('fill').hidden = page.kind === 'numbers';
    $('fill').textContent = wordKinds.includes(page.kind) ? 'Fill from the text' : 'Fill at random';
    $('value-label').textContent = wordKinds.includes(page.kind) ? 'Word' : 'Number';
    $('value').inputMode = wordKinds.includes(page.kind) ? 'text' : 'numeric';
    $('title').textContent = `The ${names[page.kind]}`;
    drawState();
    drawHistory();
    listFrames();
    if (engine.count(page.kind) > kMostDrawnAtOnce) {
      page.frame = page.frames.length - 1;
      $('frame').replaceChildren();
      const count = page.frames.length;
      $('status').textContent = `${count} ${count === 1 ? 'step' : 'steps'}: press space, an arrow key or a step below to see ${count === 1 ? 'it' : 'them'}.`;
      $('frame-verdict').textContent = '';
      showCode($('code'), null);
      showText($('frame-text'), null, 'The steps are drawn and printed once asked for.');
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
      // Nothing changed, so the state and the link stay as they were; a
      // list's search that found nothing to do still shows its steps.
      setMessage(outcome.message);
      if (outcome.steps) {
        listFrames();
        showFrame(0);
      }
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
    const read = (wordKinds.includes(page.kind) ? parseWord : parseNumber)($('value').value);
    if (read.error) {
      setMessage(read.error);
      return null;
    }
    return read.value;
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
    const shown = value instanceof Uint8Array ? showWord(value) : value;
    setMessage(found ? `${shown} is there.` : `${shown} is not there.`);
    listFrames();
    showFrame(0);
  });
  $('fill').addEventListener('click', () => {
    if (wordKinds.includes(page.kind)) {
      const words = engine.split(new TextEncoder().encode($('text').value));
      if (words === null) {
        setMessage('Not enough memory to read the text: the list is unchanged.');
        return;
      }
      changeList(words.map((word) => ({ type: 'insert', value: word })),
        { message: `Filled with the ${words.length} words of the text, read as the word programs read them.` });
      return;
    }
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

  // The keyboard steps through the frames, except while a number, a word or a text is typed.
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof window.HTMLInputElement || event.target instanceof window.HTMLTextAreaElement
      || event.ctrlKey || event.metaKey || event.altKey || homeShown(document)) {
      return;
    }
    // In a box that pans (a large drawing, a long text view) the keys move
    // over it, as in any scrolling box, while it has the focus.
    const box = event.target.closest?.('.drawing, .text-view');
    if (box && (box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight)) {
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
    if (isHome(fragment)) {
      pause();
      showHome(document, true);
      root.dataset.ready = '1';
      return;
    }
    if (isRunFragment(fragment)) {
      showRun();
      root.dataset.ready = '1';
      return;
    }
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
    if (isRunFragment(window.location.hash)) {
      showRun();
      root.dataset.ready = '1';
      return;
    }
    // A fragment that says what the page shows already (the page's own
    // change of it) needs no replay.
    const viewShown = !homeShown(document) && !document.body.classList.contains('running');
    if (viewShown && window.location.hash === formatFragment(page.kind, page.operations[page.kind])) {
      root.dataset.ready = '1';
      return;
    }
    open(window.location.hash);
    // A link followed from a view the change hid leaves the focus nowhere:
    // it goes to the new view's title, which a screen reader then reads.
    if (document.activeElement === document.body || document.activeElement?.closest('[hidden]')) {
      $('title').focus();
    }
  });
  drawHome($('home'), engine.examples());
  startTextViews(document, drawStateText);
  setSpeed(0);
  open(window.location.hash);
  return { kinds };
}
