// The programs' pane: one of the programs, compiled from its own main, runs
// in a terminal on the page (terminal_run.js). This wires the pane: the keys
// and the pastes the terminal takes, the form that starts a run, and a run's
// link opened.

import { programOf } from './programs.js';
import { isRunFragment, parseRun } from './run_fragment.js';
import { browsersTurn } from './slices.js';
import { loadAhead, runningTty, runProgram, startRunner } from './terminal_run.js';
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

// What is typed goes through a text box over the screen, which holds the
// line being edited: a phone's keyboard, an input method, a dead key or a
// compose key edit that box as they edit any, and the line discipline is
// made to follow each edit (line_discipline.js's edit), so that the program
// is handed the UTF-8 bytes of what was typed, as a terminal hands them. The
// box is set back to the line whenever the line changes otherwise (a link's
// keys typed, a line handed over), but not while an input method composes.
function keepInStep(pane) {
  if (!pane.composing) {
    pane.box.value = runningTty()?.editing() ?? '';
  }
}

// Text typed once the program has ended says how to run it again.
function typedAfterEnd(pane) {
  if (['ended', 'failed'].includes(pane.element.dataset.state)) {
    say(pane.screen, 'The program has ended: press Run to run it again.');
  }
}

function follow(pane) {
  const tty = runningTty();
  if (tty === null) {
    pane.box.value = '';
    typedAfterEnd(pane);
  } else {
    tty.edit(pane.box.value);
  }
}

// The screen's focus, and a click on it that selects no text, go to the box.
function passFocus(element, box) {
  let pressed = false;
  element.addEventListener('pointerdown', () => {
    pressed = true;
  });
  for (const type of ['pointerup', 'pointercancel']) {
    element.ownerDocument.addEventListener(type, () => {
      pressed = false;
    });
  }
  element.addEventListener('focus', () => {
    if (!pressed) {
      box.focus();
    }
  });
  element.addEventListener('click', () => {
    if (element.ownerDocument.getSelection().isCollapsed) {
      box.focus();
    }
  });
  // The screen keeps its focus after a selection; a key typed then goes to
  // the box, which takes the key's text, and is not the page's.
  element.addEventListener('keydown', (event) => {
    event.stopPropagation();
    box.focus();
  });
}

// A key pressed in the box. The terminal keeps the keys typed into it from
// the page's own keys (space, the arrows, + and -), and takes those of a
// terminal. Tab is a character here, so Escape leaves the terminal. A key
// that an input method takes is the input method's.
function boxKey(pane, event) {
  event.stopPropagation();
  if (event.isComposing || event.keyCode === 229) {
    return;
  }
  if (event.key === 'Escape') {
    pane.box.blur();
    return;
  }
  if (event.altKey || event.metaKey) {
    return;
  }
  const tty = runningTty();
  if (tty === null) {
    if (event.key === 'Enter' || event.key === 'Backspace' || (event.ctrlKey && terminalKey(event))) {
      event.preventDefault();
      typedAfterEnd(pane);
    }
    return;
  }
  if (caretKeys.has(event.key)) {
    event.preventDefault();
  } else if (terminalKey(event)) {
    event.preventDefault();
    tty.key(event.key === 'Tab' ? '\t' : event.key, event.ctrlKey);
  }
}

// The box's edits, keys and pastes, and the button that stands for Ctrl-D.
function wireBox(pane) {
  const { box } = pane;
  box.addEventListener('input', () => follow(pane));
  box.addEventListener('compositionstart', () => {
    pane.composing = true;
  });
  box.addEventListener('compositionend', () => {
    pane.composing = false;
    follow(pane);
  });
  box.addEventListener('keydown', (event) => boxKey(pane, event));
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
      typedAfterEnd(pane);
    } else {
      tty.key('d', true);
    }
    box.focus();
  });
}

// The form that starts a run; a run started gives the box the focus. The
// program chosen is loaded as soon as it is chosen.
function wireForm(box) {
  $('program').addEventListener('change', () => loadAhead($('program').value));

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

// Wires the pane. `writeLink(fragment)` puts a run's link in the address,
// false when it could not; the page's router then opens every address with
// openTerminal. The pane is the terminal's element, the text box over it,
// the screen the runs are shown on (terminal_screen.js), and whether an
// input method is composing in the box.
export function startTerminal(writeLink) {
  const pane = { element: $('terminal'), box: $('terminal-input'), screen: null, composing: false };
  pane.screen = startRunner(writeLink, () => keepInStep(pane));
  passFocus(pane.element, pane.box);
  wireBox(pane);
  wireForm(pane.box);
}

// A run's link names its program before the page has started: its script
// is loaded and its code compiled meanwhile, so that the run, once the page
// starts it, waits for neither.
export function prepareTerminal(fragment) {
  const name = isRunFragment(fragment) ? String(fragment).slice('#run:'.length).split(';')[0] : '';
  if (programOf(name) !== undefined) {
    loadAhead(name);
  }
}

// A run's link starts the run; any other address is not the terminal's.
// `followed` says the link was followed in the open page, rather than opened
// with it.
export function openTerminal(fragment, { followed = false } = {}) {
  if (!isRunFragment(fragment)) {
    return;
  }
  // "#run:" alone (the navigation's link) opens the terminal for its form,
  // nothing run yet.
  if (fragment === '#run:') {
    $('program-status').textContent = 'Pick a program, give it a file\'s text if it reads one, and press Run.';
    loadAhead($('program').value);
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
  // The pane is scrolled to in the next frame, whose layout finds where it
  // is, rather than in a layout of its own in this task. A followed link's
  // run clears the screen first, so that the browser does not lay out the
  // last run's text to find it. A page opened at the link starts the run
  // once its first frame, which lays out the whole page, is drawn: the run
  // is not held by it (and a tab opened in the background starts it when
  // first shown, as the browser draws no frame for it before).
  const scroll = () => $('programs').scrollIntoView?.();
  if (followed) {
    runProgram(setup);
    window.requestAnimationFrame(scroll);
    return;
  }
  window.requestAnimationFrame(() => {
    scroll();
    // Unless another address was opened meanwhile.
    browsersTurn().then(() => window.location.hash === fragment && runProgram(setup));
  });
}
