// The page's state as text: the structure and its operations in the steps
// notation of the docs' worked examples, "+N" inserts N, "-N" deletes N (the
// two search trees and the number list; "--5" deletes -5 as "+-5" inserts
// it), "-" takes the greatest value out (the heap), separated by commas after
// the structure's name: "#avl:+3,+1,+2", "#heap:+31,+4,-", "#numbers:+5,-5".
// N is decimal digits, a "-" before them for a negative number, within the
// signed 32-bit range, and nothing else: no "+" of its own ("++5"), no blank
// or line end ("+%205", "+5%0A"), no point or exponent. A number's link is
// percent-decoded whole before it is read, so "+%35" is "+5".
// The word lists take "+word" and "-word": "#words:+the,+cat,+the". A word is
// bytes, any the word programs read as one word (none of the bytes that
// separate words, and no NUL); in a link every byte but a letter, a digit
// and -._~!$()*+=:@/? is written %XX, so "a,b" is "a%2Cb" and "é" "%C3%A9".
// A ";" is written %3B too, as it starts the link's own fields after the
// steps (";predict", ";fault=N"); one left bare, as older links have it, is
// still read as itself wherever it starts no such field.

import { structureOf, structures } from './structures.js';

export const kinds = structures.map((structure) => structure.kind);
const wordKinds = structures.filter((structure) => structure.word).map((structure) => structure.kind);

// The bytes that separate words, as the word programs read them.
const separators = new Set([0x20, 0x09, 0x0a, 0x0b, 0x0c, 0x0d]);
// How a link writes each byte: itself, or %XX.
const inLink = Array.from({ length: 256 }, (_, byte) => {
  const character = String.fromCharCode(byte);
  return byte < 0x80 && /^[A-Za-z0-9\-._~!$()*+=:@/?]$/.test(character) ? character : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
});
const encoder = new TextEncoder();

// The word's bytes as a link writes them.
export function encodeWord(bytes) {
  let text = '';
  for (const byte of bytes) {
    text += inLink[byte];
  }
  return text;
}

// The bytes as a word: {value}, or {error} when they cannot be one.
function asWord(value) {
  if (value.some((byte) => separators.has(byte))) {
    return { error: 'A word holds no blank, tab or line end: the word programs would read two words there.' };
  }
  return value.includes(0) ? { error: 'A word holds no NUL byte.' } : { value };
}

// A word as the box takes it: its UTF-8 bytes, as typed. {value} or {error}.
export const parseWord = (text) => asWord(encoder.encode(String(text)));

// A word as a link writes it: %XX is the byte XX, any other character its
// UTF-8 bytes. {value} or {error}. The characters between two escapes are
// encoded in one call, not one call per character: a link holds thousands
// of words.
export function decodeWord(text) {
  const bytes = [];
  for (let at = 0; at < text.length;) {
    const escape = text.indexOf('%', at);
    const end = escape < 0 ? text.length : escape;
    for (const byte of encoder.encode(text.slice(at, end))) {
      bytes.push(byte);
    }
    if (escape < 0) {
      break;
    }
    const hex = text.slice(escape + 1, escape + 3);
    if (!/^[0-9A-Fa-f]{2}$/.test(hex)) {
      return { error: `"%${hex}" is not a byte: a link writes one as % and two hexadecimal digits.` };
    }
    bytes.push(Number.parseInt(hex, 16));
    at = escape + 3;
  }
  return asWord(Uint8Array.from(bytes));
}

// A value for a message: a word as readable text in quotes (a byte that is
// no UTF-8 shows as \ufffd), a number as it is.
export function showValue(value) {
  return value instanceof Uint8Array ? `"${new TextDecoder().decode(value)}"` : String(value);
}

const kInt32Min = -2147483648;
const kInt32Max = 2147483647;

// Reads a number as the page takes it: optional sign, decimal digits, within
// the signed 32-bit range. Returns {value} or {error} in words.
export function parseNumber(text) {
  const trimmed = String(text).trim();
  if (trimmed === '') {
    return { error: 'Type a number first.' };
  }
  if (!/^[+-]?[0-9]+$/.test(trimmed)) {
    return { error: `"${trimmed}" is not a number: use digits, with a sign if you like.` };
  }
  // Past 12 digits a value is out of range whatever it is; below, a double
  // holds it exactly.
  const digits = trimmed.replace(/^[+-]?0*/, '');
  const value = digits.length > 12 ? Infinity : Number(trimmed);
  if (value < kInt32Min || value > kInt32Max) {
    return { error: `${trimmed} is out of range: numbers go from ${kInt32Min} to ${kInt32Max}.` };
  }
  // "-0" is 0: a link writes it "+0".
  return { value: value === 0 ? 0 : value };
}

// One operation as the notation writes it.
export function formatOperation(operation) {
  const value = operation.value instanceof Uint8Array ? encodeWord(operation.value) : operation.value;
  switch (operation.type) {
    case 'insert':
      return `+${value}`;
    case 'delete':
      return `-${value}`;
    default:
      return '-';
  }
}

// Operations that insert each of `values` in turn.
export const insertionsOf = (values) => values.map((value) => ({ type: 'insert', value }));

export function formatFragment(kind, operations) {
  return `#${kind}:${operations.map(formatOperation).join(',')}`;
}

// The structure's name and its steps, in "kind:step,step,...".
function splitKind(text) {
  const colon = text.indexOf(':');
  return colon < 0 ? [text, ''] : [text.slice(0, colon), text.slice(colon + 1)];
}

// A number as a link's step writes it, stricter than the box, which takes a
// "+" and blanks around the number as typed. {value} or {error}.
function parseStepNumber(text) {
  if (!/^-?[0-9]+$/.test(text)) {
    return { error: 'a number there is digits, with a - before them if it is negative, and nothing else.' };
  }
  const read = parseNumber(text);
  return read.error ? { error: `${text} is out of range (${kInt32Min} to ${kInt32Max}).` } : read;
}

// Reads the steps of a structure, separated by commas: words still
// percent-encoded (`words`), or numbers in a link decoded whole. A "-"
// alone is a step when the structure `takes`, "-N" when it `deletes` (a
// row of structures.js, or what either of two compared takes); `name` is
// what a message calls the structure. {operations}, or {error}: which step
// was not read and why.
function readSteps({ takes, deletes }, steps, { words, name }) {
  const operations = [];
  for (const step of steps === '' ? [] : steps.split(',')) {
    const type = step === '-' && takes ? 'take'
      : step[0] === '+' ? 'insert' : step[0] === '-' && deletes ? 'delete' : undefined;
    const read = type === 'take' ? {} : (words ? decodeWord : parseStepNumber)(step.slice(1));
    if (type === undefined || read.error) {
      return { error: `The link's step "${step}" is not one ${name} takes${read.error ? `: ${read.error}` : '.'}` };
    }
    operations.push(type === 'take' ? { type } : { type, value: read.value });
  }
  return { operations };
}

// The steps of structure `kind`: {kind, operations}, or {kind, error}; the
// error names the structure, whose view then shows the message.
function parseSteps(kind, steps, { words }) {
  const row = structureOf(kind);
  return { kind, ...readSteps(row, steps, { words, name: `the ${words ? row.noun : kind}` }) };
}

// Reads "#kind:step,step,...". Returns {kind, operations}, or {error} with
// the kind too when the link names one; an empty fragment is the AVL tree
// with nothing done.
export function parseFragment(fragment) {
  const raw = String(fragment).replace(/^#/, '');
  const [rawKind, rawSteps] = splitKind(raw);
  if (wordKinds.includes(rawKind)) {
    // Split first: a comma in a word is %2C, and a byte above 127 alone is no
    // character that decodeURIComponent could give.
    return parseSteps(rawKind, rawSteps, { words: true });
  }
  let text;
  try {
    text = decodeURIComponent(raw);
  } catch {
    const named = kinds.includes(rawKind) ? { kind: rawKind } : {};
    return { ...named, error: 'The link is not well encoded: a % there is not followed by a byte.' };
  }
  if (text === '') {
    return { kind: 'avl', operations: [] };
  }
  const [kind, steps] = splitKind(text);
  if (!kinds.includes(kind)) {
    return { error: `The link names no structure the page knows ("${kind}").` };
  }
  return parseSteps(kind, steps, { words: false });
}

// Two structures side by side, fed the same operations: "compare:", the two
// structures' names with a comma between, then ":" and the steps as above:
// "#compare:bst,avl:+1,+2,+3", "#compare:words,biwords:+the,+cat". The two
// are different structures of the same kind of value, numbers or words; a
// step is read when either takes it ("-" the heap's, "-N" any other's), and
// the one that has no such operation refuses it.
export const isCompareFragment = (fragment) => /^#?compare:/.test(String(fragment));

export const formatCompareFragment = (pair, operations) => `#compare:${pair.join(',')}:${operations.map(formatOperation).join(',')}`;

// Reads "#compare:kind,kind:step,...". Returns {pair, operations}, or
// {error}, with the pair too when the link names two structures it may
// compare.
export function parseCompareFragment(fragment) {
  const [names, raw] = splitKind(String(fragment).replace(/^#?compare:/, ''));
  const pair = names.split(',');
  if (pair.length !== 2 || !pair.every((kind) => kinds.includes(kind))) {
    return { error: `The link compares no two structures the page knows ("${names}"): it names two, a comma between.` };
  }
  const [one, other] = pair.map(structureOf);
  if (one === other) {
    return { error: `The link compares the ${one.noun} with itself: it names two different structures.` };
  }
  if (Boolean(one.word) !== Boolean(other.word)) {
    return { error: `The ${(one.word ? one : other).noun} holds words and the ${(one.word ? other : one).noun} numbers: the two compared hold the same kind of value.` };
  }
  let steps = raw;
  if (!one.word) {
    try {
      steps = decodeURIComponent(raw);
    } catch {
      return { pair, error: 'The link is not well encoded: a % there is not followed by a byte.' };
    }
  }
  const either = { takes: one.takes || other.takes, deletes: one.deletes || other.deletes };
  return { pair, ...readSteps(either, steps, { words: Boolean(one.word), name: 'either structure' }) };
}
