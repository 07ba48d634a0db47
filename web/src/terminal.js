// The programs' pane: one of the programs, compiled from its own main, runs
// in a terminal on the page (terminal_run.js). This wires the pane: the keys
// and the pastes the terminal takes, the form that starts a run, and a run's
// link opened.

import { programOf } from './programs.js';
import { isRunFragment, parseRun } from './run_fragment.js';
import { runningTty, runProgram, startRunner } from './terminal_run.js';
import { say } from './terminal_screen.js';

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

// The keys a terminal gives a meaning of its own; printable keys, Backspace
// and whatever else edits a text come through the text box's edits.
const terminalKey = (event) => (event.ctrlKey ? event.key === 'd' || event.key === 'D'
  : event.key === 'Enter' || event.key === 'Tab');
// Keys that would move the caret within the text box: the line is edited at
// its end, as a terminal edits it.
const caretKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End']);

// Wires the pane. `writeLink(fragment)` puts a run's link in the address,
// false when it could not; the page's router then opens every address with
// openTerminal.
//
// What is typed goes through a text box over the screen, which holds the
// line being edited: a phone's keyboard, an input method, a dead key or a
// compose key edit that box as they edit any, and the line discipline is
// made to follow each edit (line_discipline.js's edit), so that the program
// is handed the UTF-8 bytes of what was typed, as a terminal hands them. The
// box is set back to the line whenever the line changes otherwise (a link's
// keys typed, a line handed over), but not while an input method composes.
export function startTerminal(writeLink) {
  const screen = $('terminal');
  const box = $('terminal-input');
  let composing = false;
  const keepInStep = () => {
    if (!composing) {
      box.value = runningTty()?.editing() ?? '';
    }
  };
  const shown = startRunner(writeLink, keepInStep);
  // Text typed once the program has ended says how to run it again.
  const typedAfterEnd = () => {
    if (['ended', 'failed'].includes(screen.dataset.state)) {
      say(shown, 'The program has ended: press Run to run it again.');
    }
  };
  const follow = () => {
    const tty = runningTty();
    if (tty === null) {
      box.value = '';
      typedAfterEnd();
    } else {
      tty.edit(box.value);
    }
  };

  // The screen's focus, and a click on it that selects no text, go to the box.
  let pressed = false;
  screen.addEventListener('pointerdown', () => {
    pressed = true;
  });
  for (const type of ['pointerup', 'pointercancel']) {
    screen.ownerDocument.addEventListener(type, () => {
      pressed = false;
    });
  }
  screen.addEventListener('focus', () => {
    if (!pressed) {
      box.focus();
    }
  });
  screen.addEventListener('click', () => {
    if (screen.ownerDocument.getSelection().isCollapsed) {
      box.focus();
    }
  });
  // The screen keeps its focus after a selection; a key typed then goes to
  // the box, which takes the key's text, and is not the page's.
  screen.addEventListener('keydown', (event) => {
    event.stopPropagation();
    box.focus();
  });

  box.addEventListener('input', follow);
  box.addEventListener('compositionstart', () => {
    composing = true;
  });
  box.addEventListener('compositionend', () => {
    composing = false;
    follow();
  });
  // The terminal keeps the keys typed into it from the page's own keys
  // (space, the arrows, + and -), and takes those of a terminal. Tab is a
  // character here, so Escape leaves the terminal. A key that an input
  // method takes is the input method's.
  box.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (event.isComposing || event.keyCode === 229) {
      return;
    }
    if (event.key === 'Escape') {
      box.blur();
      return;
    }
    if (event.altKey || event.metaKey) {
      return;
    }
    const tty = runningTty();
    if (tty === null) {
      if (event.key === 'Enter' || event.key === 'Backspace' || (event.ctrlKey && terminalKey(event))) {
        event.preventDefault();
        typedAfterEnd();
      }
      return;
    }
    if (caretKeys.has(event.key)) {
      event.preventDefault();
    } else if (terminalKey(event)) {
      event.preventDefault();
      tty.key(event.key === 'Tab' ? '\t' : event.key, event.ctrlKey);
    }
  });
  box.addEventListener('paste', (event) => {
    event.preventDefault();
    const tty = runningTty();
    if (tty !== null) {
      tty.type(event.clipboardData.getData('text').replace(/\r\n?/g, '\n'));
    }
  });
  // Ctrl-D for a keyboard that has no Control key.
  $('terminal-end').addEventListener('click', () => {
    const tty = runningTty();
    if (tty === null) {
      typedAfterEnd();
    } else {
      tty.key('d', true);
    }
    box.focus();
  });
  // The text is typed as text, spaces included.
  $('program-text').addEventListener('keydown', (event) => event.stopPropagation());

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
    box.focus();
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
  // The form shows the run: its program, and the file its link holds.
  $('program').value = setup.program;
  if (programOf(setup.program).text !== null) {
    $('program-text').value = setup.text;
    $('program-file-name').value = setup.file ?? '';
  }
  $('programs').scrollIntoView?.();
  runProgram(setup);
}
