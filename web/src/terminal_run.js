// A run of one of the programs in the terminal: its script loaded once, the
// command line on the screen, its standard streams joined to the screen and
// the line discipline, the keys of its link typed again a line at each wait,
// and beside it the picture of the structure the program holds, asked of the
// program whenever it waits for input and when it ends. The address holds
// the run (run_fragment.js): the clock's time, the command line, the file
// and the keys typed so far, so that the link replays it.
//
// The runner is a plain record: the page's document and window, the writer
// of the link, the terminal's elements, the programs' factories loaded, and
// the run on the screen ({ setup, tty, module, ended }), null before the first.

import { makeLineDiscipline, pieces } from './line_discipline.js';
import { programOf } from './programs.js';
import { filesOf, makeProgram, programPicture, runMain, standardInput } from './program_run.js';
import { commandLine, formatRun } from './run_fragment.js';
import { makeScreen } from './terminal_screen.js';

// `writeLink(fragment)` puts the run's link in the address; false when the
// address could not take it.
export function makeRunner(document, window, writeLink) {
  const $ = (id) => document.getElementById(id);
  return {
    document,
    window,
    writeLink,
    terminal: $('terminal'),
    screen: makeScreen($('terminal')),
    picture: $('program-picture'),
    caption: $('program-picture-caption'),
    said: $('program-status'),
    factories: new Map(),
    current: null,
  };
}

function load(runner, program) {
  const { document, factories, window } = runner;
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

function drawPicture(runner, run) {
  const { picture } = runner;
  if (run !== runner.current) {
    return;
  }
  const drawn = programPicture(run.module);
  picture.replaceChildren();
  if (drawn.svg !== undefined) {
    picture.innerHTML = drawn.svg;
  }
  if (drawn.text !== undefined) {
    const list = runner.document.createElement('pre');
    list.dataset.role = 'program-list';
    list.textContent = drawn.text;
    picture.append(list);
  }
  runner.caption.textContent = run.ended
    ? 'The structure as the program released it'
    : 'The structure now, as the program waits for input';
}

// A run whose link would be too long for the browser (a text of
// megabytes) runs all the same; its address is left as it was.
function writeRun(runner, setup) {
  if (!runner.writeLink(formatRun(setup))) {
    runner.said.textContent = 'This run is too long for a link: the address does not keep it.';
  }
}

// Standard input: a file, or the terminal's keys. At each wait the next
// line of the link's keys is typed, or else the terminal waits for the
// person and the picture is drawn; the keys handed over join the link.
function inputOf(runner, run, replay) {
  const { terminal } = runner;
  const { setup, tty } = run;
  const waited = () => {
    if (replay.length > 0) {
      queueMicrotask(() => tty.type(replay.shift()));
      return;
    }
    terminal.dataset.state = 'waiting';
    terminal.dataset.waits = String(Number(terminal.dataset.waits ?? 0) + 1);
    // The program's stack is being unwound now; it can be asked for its
    // picture once that is done.
    queueMicrotask(() => drawPicture(runner, run));
  };
  const read = standardInput(setup, tty, waited);
  return setup.stdin !== null ? read : (most) => read(most).then((bytes) => {
    if (run === runner.current) {
      terminal.dataset.state = 'running';
      setup.input = tty.given();
      writeRun(runner, setup);
    }
    return bytes;
  });
}

// A clean screen for a new run, the command line on it.
function startScreen(runner, setup) {
  const { terminal } = runner;
  runner.said.textContent = '';
  writeRun(runner, setup);
  runner.screen.clear();
  terminal.dataset.waits = '0';
  delete terminal.dataset.status;
  runner.picture.replaceChildren();
  runner.caption.textContent = '';
  runner.screen.show('shell', `$ ${commandLine(setup)}\n`);
}

// Runs what `setup` says (as parseRun reads it from a link: the program,
// its clock, command line and file, and the keys typed so far, which are
// typed again a line at each wait).
export async function runProgram(runner, setup) {
  const { terminal, screen, said } = runner;
  if (setup.time === null) {
    setup.time = Math.floor(Date.now() / 1000);
  }
  const replay = pieces(setup.input);
  setup.input = '';
  startScreen(runner, setup);
  const run = { setup, tty: makeLineDiscipline(screen.echo), module: null, ended: false };
  runner.current = run;
  terminal.dataset.state = 'starting';
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const write = (fd, bytes) => {
    if (run === runner.current) {
      screen.show(fd === 1 ? 'out' : 'err', decoders[fd].decode(bytes, { stream: true }));
    }
  };
  try {
    const factory = await load(runner, setup.program);
    run.module = await makeProgram(factory, { time: setup.time, files: filesOf(setup), read: inputOf(runner, run, replay), write });
    terminal.dataset.state = 'running';
    const status = await runMain(run.module, setup.program, setup.args);
    if (run !== runner.current) {
      return;
    }
    run.ended = true;
    drawPicture(runner, run);
    // After what was said of the link, if anything.
    said.textContent = `${setup.program} ended with status ${status}. ${said.textContent}`.trim();
    terminal.dataset.status = String(status);
    terminal.dataset.state = 'ended';
  } catch (error) {
    said.textContent = `The program could not run: ${error}`;
    terminal.dataset.state = 'failed';
  }
}
