// The page's fault mode: a structure run by its module with one planted
// fault, from the table web/faults/faults.json, which the build also plants
// in the module's source. The learner works the structure as usual, sees the
// checker's verdict turn, looks for the broken line in the code beside the
// steps, and may ask for the hint and then the fault itself: its line as
// written beside the line planted. The link holds the choice: ";fault=N"
// after the steps, N counted from 1 within the structure's faults.
//
// Every state and frame still comes from a module: in fault mode from the
// fault module (its structures' variants chosen by web_fault_choose), which
// the engine the page holds forwards to.

import table from '../faults/faults.json';
import sources from 'source-lines';
import { patchLine } from './code_view.js';
import { element } from './element.js';

const $ = (id) => document.getElementById(id);

// The faults of `kind`, in the table's order: the first is fault 1.
export const faultsOf = (kind) => table.faults.filter((fault) => fault.kind === kind);

// The fault chosen: its structure and number; 0, the module as written.
const chosen = { kind: null, number: 0 };
// What the learner has been shown of it: 0 nothing, 1 the hint, 2 the fault.
let revealed = 0;

export const faultOf = (kind) => (chosen.kind === kind ? chosen.number : 0);

// The line of `fault` in its file, numbered from 1, as the page's sources hold it.
const lineOf = (fault) => sources.files[fault.file].indexOf(fault.line) + 1;

// A link's steps and its fault: {fragment, fault}, ";fault=N" taken off.
export function splitFault(fragment) {
  const match = /;fault=(\d+)$/.exec(fragment);
  return match === null ? { fragment, fault: 0 }
    : { fragment: fragment.slice(0, match.index), fault: Number(match[1]) };
}

export const withFault = (fragment, kind) => (faultOf(kind) > 0 ? `${fragment};fault=${faultOf(kind)}` : fragment);

// The fault module's engine, once withFaults has started it.
let faulty = null;

// The engine the page holds: the normal modules', or the fault module's
// while a fault is chosen. Each call goes to the one in use then. The normal
// one alone when the fault module could not start.
export function withFaults(normal, faultEngine) {
  if (!faultEngine.start()) {
    return normal;
  }
  faulty = faultEngine;
  return new Proxy({}, { get: (_, name) => (chosen.number > 0 ? faulty : normal)[name] });
}

// Runs `kind` with its fault `number` (0: as written) from its next
// clearing on. False when there is no such fault, the choice unchanged.
export function chooseFault(kind, number) {
  const fault = faultsOf(kind)[number - 1];
  if (number > 0 && (fault === undefined || faulty === null || !faulty.chooseFault(kind, number))) {
    return false;
  }
  chosen.kind = number > 0 ? kind : null;
  chosen.number = number;
  revealed = 0;
  // The code beside the steps is the variant's: the fault's line in place.
  patchLine(fault === undefined ? null : { file: fault.file, number: lineOf(fault), text: fault.replacement });
  return true;
}

// The fault pane for the structure `kind`: the chooser's choices, and what
// has been shown of the fault chosen.
export function drawFaults(kind) {
  const select = $('fault');
  const count = faultsOf(kind).length;
  select.replaceChildren(new Option('as written', '0'),
    ...Array.from({ length: count }, (_, at) => new Option(`with fault ${at + 1} of ${count}`, String(at + 1))));
  select.value = String(faultOf(kind));
  const fault = faultsOf(kind)[faultOf(kind) - 1];
  $('fault-quiz').hidden = fault === undefined;
  $('fault-show').textContent = revealed === 0 ? 'Show a hint' : 'Show the fault';
  $('fault-show').disabled = revealed === 2;
  const pane = $('fault-shown');
  pane.hidden = fault === undefined || revealed === 0;
  if (pane.hidden) {
    pane.replaceChildren();
    return;
  }
  const parts = [paragraph('fault-hint', `Hint: ${fault.hint}`)];
  if (revealed === 2) {
    const at = `${fault.file}, line ${lineOf(fault)}`;
    parts.push(paragraph('fault-what', `The fault, breaking ${fault.checker}: ${fault.invariant}`),
      codeLine('fault-original', `${at}, as written:`, fault.line),
      codeLine('fault-planted', `${at}, with the fault:`, fault.replacement));
  }
  pane.replaceChildren(...parts);
}

// A paragraph of the fault pane, named by its role.
function paragraph(role, text) {
  const made = element(document, 'p', { textContent: text });
  made.dataset.role = role;
  return made;
}

// A labelled line of code; an empty one is said to be left out.
function codeLine(role, label, text) {
  const code = element(document, 'code', { textContent: text === '' ? '(the line left out)' : text });
  code.classList.toggle('left-out', text === '');
  const line = element(document, 'div', {}, [element(document, 'span', { textContent: label }), code]);
  line.dataset.role = role;
  line.className = 'fault-line';
  return line;
}

// The learner's guess at the broken line, a number in the box: the verdict
// in words.
function guessText(kind, typed) {
  const fault = faultsOf(kind)[faultOf(kind) - 1];
  const number = Number(typed.trim());
  if (!/^\d+$/.test(typed.trim())) {
    return `Type the number of a line of ${fault.file}, as the code beside the steps numbers it.`;
  }
  return number === lineOf(fault)
    ? `Right: line ${number} of ${fault.file} is the planted fault. Show the fault to see the line as written.`
    : `Not line ${number}: it is as written in ${fault.file}. Step through the frames of the operation that broke the structure.`;
}

// Wires the fault pane. `kind()` is the structure shown; `changed(number)`
// is told when the learner chooses another fault (0: as written).
export function startFaults({ kind, changed, say }) {
  $('fault').addEventListener('change', () => changed(Number($('fault').value)));
  $('fault-show').addEventListener('click', () => {
    revealed = Math.min(2, revealed + 1);
    drawFaults(kind());
  });
  const guess = () => say(guessText(kind(), $('fault-line').value));
  // A click on a line's number in the code beside the steps names that line.
  $('code').addEventListener('click', (event) => {
    const number = event.target.closest('.number');
    if (number !== null && faultOf(kind()) > 0) {
      $('fault-line').value = number.textContent;
      guess();
    }
  });
  $('fault-guess').addEventListener('click', guess);
  $('fault-line').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      guess();
    }
  });
}
