// The programs' pane: one of the programs, compiled from its own main, runs
// in a terminal on the page (terminal_run.js). This wires the pane: the keys
// and the pastes the terminal takes, the form that starts a run, and a run's
// link opened.

import { programOf } from './programs.js';
import { isRunFragment, parseRun } from './run_fragment.js';
import { runningTty, runProgram, startRunner } from './terminal_run.js';

const $ = (id) => document.getElementById(id);

// The name a file picked or typed is given in the program's folder.
const fileName = (name) => name.replace(/[/ ]/g, '_');

// The run the form asks for: the text, if any, is a file that the program
// is given by name or as its standard input, as its row says.
function formRun() {
  const program = $('program').value;
  const text = $('program-text').value;
  const name = fileName($('program-file-name').value) || 'text.txt';
  const run = { program, time: null, args: [], file: null, text: '', stdin: null, input: '' };
  const given = programOf(program).text;
  if (given === 'argument') {
    return { ...run, args: [name], file: name, text };
  }
  return given === 'stdin' && text !== '' ? { ...run, file: name, text, stdin: name } : run;
}

// Wires the pane. `writeLink(fragment)` puts a run's link in the address,
// false when it could not; the page's router then opens every address with
// openTerminal.
export function startTerminal(writeLink) {
  const screen = $('terminal');
  startRunner(writeLink);

  // The terminal keeps the keys typed into it from the page's own keys
  // (space, the arrows, + and -), and takes those of a terminal. Tab is a
  // character here, so Escape leaves the terminal.
  screen.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (event.key === 'Escape') {
      screen.blur();
      return;
    }
    const tty = runningTty();
    if (tty === null || event.altKey || event.metaKey) {
      return;
    }
    if (tty.key(event.key === 'Tab' ? '\t' : event.key, event.ctrlKey)) {
      event.preventDefault();
    }
  });
  // The text is typed as text, spaces included.
  $('program-text').addEventListener('keydown', (event) => event.stopPropagation());
  screen.addEventListener('paste', (event) => {
    const tty = runningTty();
    if (tty !== null) {
      event.preventDefault();
      tty.type(event.clipboardData.getData('text').replace(/\r\n?/g, '\n'));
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
      $('program-file-name').value = fileName(file.name);
    };
    reader.readAsText(file);
  });

  $('program-run').addEventListener('click', () => {
    runProgram(formRun());
    screen.focus();
  });
}

// A run's link starts the run; any other address is not the terminal's.
export function openTerminal(fragment) {
  if (!isRunFragment(fragment)) {
    return;
  }
  // "#run:" alone (the navigation's link) opens the terminal for its form,
  // nothing run yet.
  if (fragment === '#run:') {
    $('program-status').textContent = 'Pick a program, give it a file\'s text if it reads one, and press Run.';
    return;
  }
  const setup = parseRun(fragment);
  if (setup.error !== undefined) {
    $('program-status').textContent = setup.error;
    return;
  }
  $('program').value = setup.program;
  $('programs').scrollIntoView?.();
  runProgram(setup);
}
