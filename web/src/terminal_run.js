// A run of one of the programs in the terminal: its script loaded once, the
// command line on the screen, its standard streams joined to the screen and
// the line discipline, the keys of its link typed again a line at each wait,
// and beside it the picture of the structure the program holds, asked of the
// program whenever it waits for input and when it ends. The address holds
// the run (run_fragment.js): the clock's time, the command line, the file
// and the keys typed so far, so that the link replays it. The browser takes
// about a millisecond to write each 16 K characters of an address, so the
// link is written when the run starts, as its link gave it, and again only
// when the keys handed over have changed by then: when the program waits for
// the person and when it ends, never at each line of a link's keys typed
// again.

import { makeLineDiscipline, pieces } from './line_discipline.js';
import { programOf } from './programs.js';
import { compileProgram, filesOf, makeProgram, programPicture, runMain, standardInput } from './program_run.js';
import { commandLine, formatRun } from './run_fragment.js';
import { browsersTurn, kSlice } from './slices.js';
import { clear, echo, end, makeScreen, say, show, whenShown } from './terminal_screen.js';

const $ = (id) => document.getElementById(id);
// What a run over is given in place of its input or its turn: a promise
// that never settles, so that the program does no more. A new one each
// time: one kept for ever would keep, through what waits on it, the module
// of every run stopped.
const never = () => new Promise(() => {});
const factories = new Map();  // each program's factory, once its script is loaded
// The run on the screen ({ setup, tty, module, ended, started }), null
// before the first; its setup's input is the keys its link in the address
// holds.
let current = null;
let writeLink;
let screen;

// Readies the terminal; `write(fragment)` puts a run's link in the address,
// false when the address could not take it, and `edited()` is told when the
// line being typed has changed (terminal_screen.js). Returns the screen.
export function startRunner(write, edited) {
  writeLink = write;
  screen = makeScreen($('terminal'), edited);
  $('program-stop').addEventListener('click', stop);
  return screen;
}

// The line that says how far a long run has gone, shown once it has lasted
// longer than the browser's first turn; null hides it.
function tellProgress(run, text) {
  const line = $('program-progress');
  if (run !== current || (run.ended && text !== null)) {
    return;
  }
  if (text === null) {
    line.hidden = true;
    line.textContent = '';
  } else if (performance.now() - run.started > kSlice) {
    line.textContent = text;
    line.hidden = false;
  }
}

// The run is over, stopped or replaced: it is given no more input, and
// the screen shows no progress and no Stop for it.
function runOver(run) {
  run.ended = true;
  if (run === current) {
    tellProgress(run, null);
    $('program-stop').hidden = true;
  }
}

// Stop ends the run on the screen where it stands: its reads, waiting for
// the browser's turn or for the person, are never answered, so the program
// does no more, and what it made is let go with its module.
function stop() {
  const run = current;
  if (run === null || run.ended) {
    return;
  }
  runOver(run);
  show(screen, 'shell', `\n[${run.setup.program} stopped]\n`);
  $('program-status').textContent = `${run.setup.program} was stopped before it ended.`;
  $('program-picture-caption').textContent = '';
  whenShown(screen, () => {
    $('terminal').dataset.state = 'stopped';
  });
}

// The line discipline of the run on the screen while it runs, else null.
export const runningTty = () => (current !== null && !current.ended ? current.tty : null);

// The program's factory, its script loaded at the first call.
function load(program) {
  if (!factories.has(program)) {
    factories.set(program, new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `programs/${program}.js`;
      script.onload = () => resolve(window[programOf(program).factory]);
      script.onerror = () => reject(new Error(`programs/${program}.js could not be loaded`));
      document.head.append(script);
    }));
  }
  return factories.get(program);
}

// Loads the program's script and compiles its code ahead of its first run,
// while the person gives it its text, or while the page starts for a link
// that runs it: a script of some 170 KB takes the browser tens of
// milliseconds to read from the page's folder, and its code about as long
// again to compile. A script that cannot be loaded, or code that does not
// compile, is said so when the program is run (and the compiling is tried
// again then).
export function loadAhead(program) {
  load(program).then(compileProgram).catch(() => {});
}

const kPrintBlock = 4096;  // characters of a list's print a block of it holds

// A list's print, in blocks of whole lines: the browser lays out only the
// blocks in sight of the picture's box, so that a print of ten thousand
// words costs no more to show than the few lines seen.
function printBlocks(text) {
  const blocks = [];
  for (let start = 0; start < text.length;) {
    const cut = text.indexOf('\n', start + kPrintBlock) + 1 || text.length;
    const block = document.createElement('span');
    block.style.display = 'block';
    block.style.contentVisibility = 'auto';
    block.style.containIntrinsicSize = 'auto 20em';
    block.textContent = text.slice(start, cut);
    blocks.push(block);
    start = cut;
  }
  return blocks;
}

function drawPicture(run) {
  const picture = $('program-picture');
  if (run !== current) {
    return;
  }
  const drawn = programPicture(run.module);
  picture.replaceChildren();
  if (drawn.svg !== undefined) {
    picture.innerHTML = drawn.svg;
  }
  if (drawn.text !== undefined) {
    const list = document.createElement('pre');
    list.dataset.role = 'program-list';
    list.append(...printBlocks(drawn.text));
    picture.append(list);
  }
  const when = run.ended ? 'The structure as the program released it' : 'The structure now, as the program waits for input';
  // A list too long to draw is shown by its print alone (program_glue.cpp).
  $('program-picture-caption').textContent = drawn.svg === undefined && drawn.text !== undefined
    ? `${when}, as its program prints it: a list this long is not drawn`
    : when;
}

// The longest link of a run the address is given: writing one of 512 K
// characters (a text of some 400 KB) holds the page for about 30 ms, and
// the link of a megabyte of text would hold it past 100 ms.
const kMostLinkLength = 512 * 1024;

// A run whose link would be too long for the address (a text of a
// megabyte) runs all the same; its address is left as it was.
function writeRun(setup) {
  const link = formatRun(setup);
  if (link.length > kMostLinkLength || !writeLink(link)) {
    $('program-status').textContent = 'This run is too long for a link: the address does not keep it.';
  }
}

// The keys handed over so far into the run's link, when they are not
// there already.
function linkKeys(run) {
  const given = run.tty.given();
  if (given !== run.setup.input) {
    run.setup.input = given;
    writeRun(run.setup);
  }
}

// The run's turns for the browser in a long computation, every few
// milliseconds of its work (program_run.js's makeProgram).
function turnsOf(run) {
  let sliceStart = performance.now();
  return () => {
    if (performance.now() - sliceStart <= kSlice) {
      return null;
    }
    return browsersTurn().then(() => {
      sliceStart = performance.now();
      return run !== current || run.ended ? never() : undefined;
    });
  };
}

// Standard input: a file, or the terminal's keys. At each wait the next
// line of the link's keys is typed, or else the terminal waits for the
// person and the picture is drawn; the keys handed over join the link. The
// link's keys may end in a line not finished, which is typed into the line
// being edited and then waits for the person like any other.
function inputOf(run, replay) {
  const terminal = $('terminal');
  const { setup, tty } = run;
  const lines = replay.length;
  // Once what the program wrote before it waits is on the screen.
  const waitForPerson = () => whenShown(screen, () => {
    if (run !== current || run.ended) {
      return;
    }
    tellProgress(run, null);
    linkKeys(run);
    terminal.dataset.state = 'waiting';
    terminal.dataset.waits = String(Number(terminal.dataset.waits ?? 0) + 1);
    drawPicture(run);
  });
  // The program's stack is being unwound when it waits; it can be asked for
  // its picture, or given its next line, once that is done. A long replay
  // lets the browser in every few milliseconds; a run replaced meanwhile is
  // given no more keys.
  let sliceStart = performance.now();
  const waited = () => {
    if (replay.length === 0) {
      queueMicrotask(waitForPerson);
      return;
    }
    const piece = replay.shift();
    tellProgress(run, `Typing the link's keys again: line ${lines - replay.length} of ${lines}`);
    const typeNext = () => {
      if (run !== current || run.ended) {
        return;
      }
      tty.type(piece);
      if (tty.waits()) {
        waitForPerson();
      }
    };
    if (performance.now() - sliceStart <= kSlice) {
      queueMicrotask(typeNext);
      return;
    }
    browsersTurn().then(() => {
      sliceStart = performance.now();
      typeNext();
    });
  };
  const read = standardInput(setup, tty, waited);
  if (setup.stdin !== null) {
    const size = setup.file === setup.stdin ? new TextEncoder().encode(setup.text).length : 0;
    let given = 0;
    return (most) => read(most).then((bytes) => {
      given += bytes.length;
      tellProgress(run, `${setup.program} runs: ${kilobytes(given)} of ${kilobytes(size)} KB read`);
      return run !== current || run.ended ? never() : bytes;
    });
  }
  return (most) => read(most).then((bytes) => {
    if (run !== current || run.ended) {
      return never();
    }
    terminal.dataset.state = 'running';
    return bytes;
  });
}

// Whole kilobytes, their thousands apart with commas. Not toLocaleString:
// its first call in a tab loads the browser's number formats, some 20 ms,
// which would fall in the first read of the tab's first run.
const kilobytes = (bytes) => String(Math.round(bytes / 1000)).replace(/\B(?=(\d{3})+$)/g, ',');

// A clean screen for a new run, the command line on it, and its link in
// the address.
function startScreen(setup) {
  const terminal = $('terminal');
  $('program-status').textContent = '';
  writeRun(setup);
  clear(screen);
  terminal.dataset.waits = '0';
  delete terminal.dataset.status;
  $('program-picture').replaceChildren();
  $('program-picture-caption').textContent = '';
  show(screen, 'shell', `$ ${commandLine(setup)}\n`);
  // A program that reads its text as standard input writes no prompt when
  // it reads the keys instead: the screen says what to type.
  const { text, type } = programOf(setup.program);
  if (text === 'stdin' && setup.stdin === null) {
    say(screen, type);
  }
}

// Runs what `setup` says (as parseRun reads it from a link: the program,
// its clock, command line and file, and the keys typed so far, which are
// typed again a line at each wait).
export async function runProgram(setup) {
  const terminal = $('terminal');
  const said = $('program-status');
  if (setup.time === null) {
    setup.time = Math.floor(Date.now() / 1000);
  }
  if (current !== null) {
    runOver(current);
  }
  startScreen(setup);
  // The link's keys are typed again, as the program asks for them.
  const replay = pieces(setup.input);
  const run = { setup, tty: makeLineDiscipline((change) => echo(screen, change)), module: null, ended: false, started: performance.now() };
  current = run;
  $('program-stop').hidden = false;
  terminal.dataset.state = 'starting';
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const write = (fd, bytes) => {
    if (run === current) {
      show(screen, fd === 1 ? 'out' : 'err', decoders[fd].decode(bytes, { stream: true }));
    }
  };
  try {
    const factory = await load(setup.program);
    run.module = await makeProgram(factory, { time: setup.time, files: filesOf(setup), read: inputOf(run, replay), write, turn: turnsOf(run) });
    terminal.dataset.state = 'running';
    const status = await runMain(run.module, setup.program, setup.args);
    // Once all the program wrote is on the screen.
    await new Promise((resolve) => { whenShown(screen, resolve); });
    if (run !== current) {
      return;
    }
    runOver(run);
    linkKeys(run);
    drawPicture(run);
    // After what was said of the link, if anything.
    said.textContent = `${setup.program} ended with status ${status}. ${said.textContent}`.trim();
    end(screen, `${setup.program} ended with status ${status}.`);
    terminal.dataset.status = String(status);
    terminal.dataset.state = 'ended';
  } catch (error) {
    runOver(run);
    said.textContent = `The program could not run: ${error}`;
    end(screen, said.textContent);
    terminal.dataset.state = 'failed';
  }
}
