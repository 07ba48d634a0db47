// What has been done to each structure, as the page keeps it: the list of
// operations that makes the structure what it is (the link writes it), the
// lists it was before, for undo, and those undone, for redo. A structure is
// only ever its list of operations here; the modules hold the structure.
// Nothing here touches the page, so node tests it alone.

import { formatFragment, formatOperation, kinds, parseFragment } from './fragment.js';

const eachKind = () => Object.fromEntries(kinds.map((kind) => [kind, []]));

// The history of every structure, the AVL tree's shown, nothing done yet.
export function makeHistory() {
  return { kind: 'avl', operations: eachKind(), past: eachKind(), future: eachKind() };
}

// The operations of the structure shown.
export const operationsOf = (history) => history.operations[history.kind];

// Makes `list` the structure's operations, its list before kept for undo and
// nothing left to redo.
export function change(history, list) {
  const { kind } = history;
  history.past[kind].push(history.operations[kind]);
  history.future[kind] = [];
  history.operations[kind] = list;
}

// Takes back the last change, which the modules could not make whole: the
// list before is the structure's again, with nothing left to redo.
export function withdraw(history) {
  const { kind } = history;
  history.operations[kind] = history.past[kind].pop();
  history.future[kind] = [];
}

// One operation more.
export const add = (history, operation) => change(history, [...operationsOf(history), operation]);

// Goes back to the list before (`from` 'past', the list left for redo) or
// forward to one undone (`from` 'future'). False when there is none.
export function travel(history, from) {
  const { kind } = history;
  const to = from === 'past' ? 'future' : 'past';
  if (history[from][kind].length === 0) {
    return false;
  }
  history[to][kind].push(history.operations[kind]);
  history.operations[kind] = history[from][kind].pop();
  return true;
}

export const canTravel = (history, from) => history[from][history.kind].length > 0;

// The link of the structure shown: "#kind:step,step,...".
export const linkOf = (history) => formatFragment(history.kind, operationsOf(history));

// Opens the structure and operations `fragment` names, with nothing to undo
// or redo. Returns null, or the reason the fragment names no state, the
// history then unchanged.
export function readLink(history, fragment) {
  const parsed = parseFragment(fragment);
  if (parsed.error) {
    return parsed.error;
  }
  history.kind = parsed.kind;
  history.operations[parsed.kind] = parsed.operations;
  history.past[parsed.kind] = [];
  history.future[parsed.kind] = [];
  return null;
}

// The structure a link names, undefined when it names none: a link whose
// steps cannot be read still names one.
export const kindNamed = (fragment) => parseFragment(fragment).kind;

const kMostShown = 40;

// The operations as the page lists them: a long history shows its end (the
// link holds all of it).
export function historyText(history) {
  const list = operationsOf(history);
  const shown = list.slice(-kMostShown).map(formatOperation).join(', ');
  return list.length === 0 ? 'nothing done yet'
    : list.length > kMostShown ? `${list.length} operations, the last ${kMostShown}: ${shown}` : shown;
}
