// What has been done to each structure, as the page keeps it: the list of
// operations that makes the structure what it is (the link writes it), the
// lists it was before, for undo, and those undone, for redo. A structure is
// only ever its list of operations here; the modules hold the structure.
// Nothing here touches the page, so node tests it alone.
//
// A list kept for undo or redo is a version: a list and how many of its
// operations it keeps. The states a link passes through are versions of
// the link's one list, so a link of ten thousand operations is undone one
// at a time without ten thousand copies of it.

import { formatFragment, formatOperation, kinds, parseFragment } from './fragment.js';

const eachOf = (names) => Object.fromEntries(names.map((name) => [name, []]));
const version = (list, length = list.length) => ({ list, length });
const listOf = ({ list, length }) => (length === list.length ? list : list.slice(0, length));

// The history of every structure (or of each of `names`, the comparison's
// one), the first's shown (the AVL tree's), nothing done yet.
export function makeHistory(names = kinds) {
  return { kind: names[0], operations: eachOf(names), past: eachOf(names), future: eachOf(names) };
}

// The operations of the structure shown.
export const operationsOf = (history) => history.operations[history.kind];

// Makes `list` the structure's operations, its list before kept for undo and
// nothing left to redo.
export function change(history, list) {
  const { kind } = history;
  history.past[kind].push(version(history.operations[kind]));
  history.future[kind] = [];
  history.operations[kind] = list;
}

// Takes back the last change, which the modules could not make whole: the
// list before is the structure's again, with nothing left to redo.
export function withdraw(history) {
  const { kind } = history;
  history.operations[kind] = listOf(history.past[kind].pop());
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
  history[to][kind].push(version(history.operations[kind]));
  history.operations[kind] = listOf(history[from][kind].pop());
  return true;
}

export const canTravel = (history, from) => history[from][history.kind].length > 0;

// The types of the operations, numbered as the glue's batches number them
// (engine.js's replay checks the glue's own list against this one).
export const batchTypes = Object.freeze(['insert', 'delete', 'take']);
const [insertNumber, deleteNumber, takeNumber] = ['insert', 'delete', 'take'].map((type) => batchTypes.indexOf(type));
const pairsOfList = new WeakMap();

// A list of operations on numbers as the glue's batches hold it: each
// operation's type and value, two integers, in an Int32Array. Made the first
// time the list is replayed and kept with it, so that each batch of every
// replay of it (the same list is replayed for each operation's steps shown)
// is one copy from here. A change makes a new list rather than changing one
// in place; a list whose length is not its pairs' is read again all the same.
export function pairsOf(list) {
  const kept = pairsOfList.get(list);
  if (kept !== undefined && kept.length === 2 * list.length) {
    return kept;
  }
  const pairs = new Int32Array(2 * list.length);
  for (let at = 0; at < list.length; at += 1) {
    // The type compared as a string: quicker than looking it up in a table.
    const operation = list[at];
    pairs[2 * at] = operation.type === 'insert' ? insertNumber : operation.type === 'delete' ? deleteNumber : takeNumber;
    pairs[2 * at + 1] = operation.value ?? 0;
  }
  pairsOfList.set(list, pairs);
  return pairs;
}

// The link of the structure shown: "#kind:step,step,...".
export const linkOf = (history) => formatFragment(history.kind, operationsOf(history));

// Opens the structure and operations `fragment` names, nothing to redo and
// its own operations to undo, the last first, back to the empty structure
// (what there was to undo before is gone). Returns null, or the reason the
// fragment names no state, the history then unchanged.
export const readLink = (history, fragment) => openRead(history, parseFragment(fragment));

// Opens a fragment as parseFragment read it: the same as readLink, for a
// caller that has read the fragment already.
export function openRead(history, parsed) {
  if (parsed.error) {
    return parsed.error;
  }
  openList(history, parsed.kind, parsed.operations);
  return null;
}

// Shows `kind`, its operations `list` as a link gives them: nothing to redo,
// and each operation to undo, the last first.
export function openList(history, kind, list) {
  history.kind = kind;
  history.operations[kind] = list;
  history.past[kind] = list.map((_, length) => version(list, length));
  history.future[kind] = [];
}

// The structure a link names, undefined when it names none: a link whose
// steps cannot be read still names one.
export const kindNamed = (fragment) => parseFragment(fragment).kind;

export const kMostListed = 40;

// The operations the page lists at a time, as buttons: at most kMostListed,
// from the one numbered `from` (counted from 0), the last ones when `from`
// is null. {from, to, text}: operations from to to - 1 are listed, and
// `text` says so above them.
export function listed(history, from = null) {
  const count = operationsOf(history).length;
  const first = Math.max(0, Math.min(from ?? count, count - kMostListed));
  const to = Math.min(count, first + kMostListed);
  const text = count === 0 ? 'Nothing done yet.'
    : count <= kMostListed ? `${count} ${count === 1 ? 'operation' : 'operations'}: press one to see its steps.`
      : `${count} operations, ${first + 1} to ${to} listed: press one to see its steps.`;
  return { from: first, to, text };
}

// The name of operation `at` (from 0) on its button: "+3", "-50", "-".
export const entryText = (history, at) => formatOperation(operationsOf(history)[at]);

// The title of the steps of operation `at` (null: none of the history's).
export function stepsTitle(history, at) {
  return at === null ? 'Steps of an operation' : `Steps of operation ${at + 1} of ${operationsOf(history).length}: ${entryText(history, at)}`;
}
