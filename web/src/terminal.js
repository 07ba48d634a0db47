// The programs' pane: one of the six programs, compiled from its own main,
// runs in a terminal on the page. The terminal shows the command line, what
// the program writes as it writes it, and the keys typed, which its line
// discipline echoes and hands over a line at a time; beside it, the picture
// of the structure the program holds, asked of the program whenever it waits
// for input and when it ends. The address holds the run (run_fragment.js):
// the clock's time, the command line, the file and the keys typed so far, so
// that the link replays it.

import { makeLineDiscipline, pieces } from './line_discipline.js';
import { makeProgram, programPicture, runMain } from './program_run.js';
import { commandLine, formatRun, isRunFragment, parseRun } from './run_fragment.js';

const encoder = new TextEncoder();

export function startTerminal(document, window) {
  const $ = (id) => document.getElementById(id);
  const screen = $('terminal');
  const picture = $('program-picture');
  const caption = $('program-picture-caption');
  const said = $('program-status');
  const factories = new Map();
  let current = null;  // the run on the screen: { setup, tty, module, ended }
  let editing = null;  // the span of the line being typed, the screen's last

  function load(program) {
    if (!factories.has(program)) {
      factories.set(program, new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = `programs/${program}.js`;
        script.onload = () => resolve(window[`create${program[0].toUpperCase()}${program.slice(1)}`]);
        script.onerror = () => reject(new Error(`programs/${program}.js could not be loaded`));
        document.head.append(script);
      }));
    }
    return factories.get(program);
  }

  // Text on the screen before the line being typed, in a span of its kind
  // ("out" and "err" for the program's streams, "echo" for a line typed,
  // "shell" for the command line); a run of one kind stays one span.
  function show(kind, text) {
    const last = editing.previousSibling;
    if (last !== null && last.className === kind) {
      last.append(text);
    } else {
      const span = document.createElement('span');
      span.className = kind;
      span.textContent = text;
      screen.insertBefore(span, editing);
    }
    screen.scrollTop = screen.scrollHeight;
  }

  function echo(change) {
    if (change.text !== undefined) {
      editing.append(change.text);
    } else if (change.erase !== undefined) {
      editing.textContent = [...editing.textContent].slice(0, -1).join('');
    } else {
      const typed = editing.textContent + change.end;
      editing.textContent = '';
      if (typed !== '') {
        show('echo', typed);
      }
    }
  }

  function drawPicture(run) {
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
      list.textContent = drawn.text;
      picture.append(list);
    }
    caption.textContent = run.ended
      ? 'The structure as the program released it'
      : 'The structure now, as the program waits for input';
  }

  // A run whose link would be too long for the browser (a text of
  // megabytes) runs all the same; its address is left as it was.
  function writeFragment(setup) {
    const fragment = formatRun(setup);
    if (window.location.hash === fragment) {
      return;
    }
    try {
      window.history.replaceState(null, '', fragment);
    } catch {
      said.textContent = 'This run is too long for a link: the address does not keep it.';
    }
  }

  // Standard input from the file the command line names after "<": its
  // bytes, then the end.
  function fileInput(setup) {
    let rest = setup.file === setup.stdin ? encoder.encode(setup.text) : new Uint8Array(0);
    return (most) => {
      const bytes = rest.subarray(0, most);
      rest = rest.subarray(bytes.length);
      return Promise.resolve(bytes);
    };
  }

  // Runs what `setup` says (as parseRun reads it from a link: the program,
  // its clock, command line and file, and the keys typed so far, which are
  // typed again a line at each wait).
  async function run(setup) {
    if (setup.time === null) {
      setup.time = Math.floor(Date.now() / 1000);
    }
    const replay = pieces(setup.input);
    setup.input = '';
    said.textContent = '';
    writeFragment(setup);
    screen.replaceChildren();
    screen.dataset.waits = '0';
    delete screen.dataset.status;
    editing = document.createElement('span');
    editing.className = 'editing';
    screen.append(editing);
    picture.replaceChildren();
    caption.textContent = '';
    show('shell', `$ ${commandLine(setup)}\n`);

    const tty = makeLineDiscipline(echo);
    const runNow = { setup, tty, module: null, ended: false };
    current = runNow;
    screen.dataset.state = 'starting';
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    const fromFile = setup.stdin !== null ? fileInput(setup) : null;
    const read = (most) => {
      if (fromFile !== null) {
        return fromFile(most);
      }
      const given = tty.read(most);
      if (tty.waits()) {
        if (replay.length > 0) {
          queueMicrotask(() => tty.type(replay.shift()));
        } else {
          screen.dataset.state = 'waiting';
          screen.dataset.waits = String(Number(screen.dataset.waits ?? 0) + 1);
          // The program's stack is being unwound now; it can be asked for
          // its picture once that is done.
          queueMicrotask(() => drawPicture(runNow));
        }
      }
      return given.then((bytes) => {
        if (runNow === current) {
          screen.dataset.state = 'running';
          setup.input = tty.given();
          writeFragment(setup);
        }
        return bytes;
      });
    };
    const write = (fd, bytes) => {
      if (runNow === current) {
        show(fd === 1 ? 'out' : 'err', decoders[fd].decode(bytes, { stream: true }));
      }
    };
    try {
      const factory = await load(setup.program);
      const files = setup.file !== null ? [{ path: setup.file, bytes: encoder.encode(setup.text) }] : [];
      runNow.module = await makeProgram(factory, { time: setup.time, files, read, write });
      screen.dataset.state = 'running';
      const status = await runMain(runNow.module, setup.program, setup.args);
      if (runNow !== current) {
        return;
      }
      runNow.ended = true;
      drawPicture(runNow);
      // After what was said of the link, if anything.
      said.textContent = `${setup.program} ended with status ${status}. ${said.textContent}`.trim();
      screen.dataset.status = String(status);
      screen.dataset.state = 'ended';
    } catch (error) {
      said.textContent = `The program could not run: ${error}`;
      screen.dataset.state = 'failed';
    }
  }

  // The terminal keeps the keys typed into it from the page's own keys
  // (space, the arrows, + and -), and takes those of a terminal. Tab is a
  // character here, so Escape leaves the terminal.
  screen.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (event.key === 'Escape') {
      screen.blur();
      return;
    }
    if (current === null || current.ended || event.altKey || event.metaKey) {
      return;
    }
    const key = event.key === 'Tab' ? '\t' : event.key;
    if (current.tty.key(key, event.ctrlKey)) {
      event.preventDefault();
    }
  });
  // The text is typed as text, spaces included.
  $('program-text').addEventListener('keydown', (event) => event.stopPropagation());
  screen.addEventListener('paste', (event) => {
    if (current !== null && !current.ended) {
      event.preventDefault();
      current.tty.type(event.clipboardData.getData('text').replace(/\r\n?/g, '\n'));
    }
  });

  $('program-file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    if (file === undefined) {
      return;
    }
    const reader = new window.FileReader();
    reader.onload = () => {
      $('program-text').value = reader.result;
      $('program-file-name').value = file.name.replace(/[/ ]/g, '_');
    };
    reader.readAsText(file);
  });

  // The run the form asks for: the text, if any, is a file that wordbrowse
  // is given by name and wordtally as its standard input.
  $('program-run').addEventListener('click', () => {
    const program = $('program').value;
    const text = $('program-text').value;
    const name = $('program-file-name').value.replace(/[/ ]/g, '_') || 'text.txt';
    const setup = { program, time: null, args: [], file: null, text: '', stdin: null, input: '' };
    if (program === 'wordbrowse' || (program === 'wordtally' && text !== '')) {
      setup.file = name;
      setup.text = text;
      if (program === 'wordbrowse') {
        setup.args = [name];
      } else {
        setup.stdin = name;
      }
    }
    run(setup);
    screen.focus();
  });

  function open(fragment) {
    if (!isRunFragment(fragment)) {
      return;
    }
    const setup = parseRun(fragment);
    if (setup.error !== undefined) {
      said.textContent = setup.error;
      return;
    }
    $('program').value = setup.program;
    $('programs').scrollIntoView?.();
    run(setup);
  }
  window.addEventListener('hashchange', () => open(window.location.hash));
  open(window.location.hash);
}
