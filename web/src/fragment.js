// The page's state as text: the structure and its operations in the steps
// notation of the docs' worked examples, "+N" inserts N, "-N" deletes N (the
// binary search tree; "--5" deletes -5 as "+-5" inserts it), "-" takes the greatest value out (the heap), separated
// by commas after the structure's name: "#avl:+3,+1,+2", "#heap:+31,+4,-".

export const kinds = ['avl', 'bst', 'heap'];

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
  return { value };
}

// One operation as the notation writes it.
export function formatOperation(operation) {
  switch (operation.type) {
    case 'insert':
      return `+${operation.value}`;
    case 'delete':
      return `-${operation.value}`;
    default:
      return '-';
  }
}

export function formatFragment(kind, operations) {
  return `#${kind}:${operations.map(formatOperation).join(',')}`;
}

// Reads "#kind:step,step,...". Returns {kind, operations} or {error}; an
// empty fragment is the AVL tree with nothing done.
export function parseFragment(fragment) {
  const text = decodeURIComponent(String(fragment).replace(/^#/, ''));
  if (text === '') {
    return { kind: 'avl', operations: [] };
  }
  const colon = text.indexOf(':');
  const kind = colon < 0 ? text : text.slice(0, colon);
  if (!kinds.includes(kind)) {
    return { error: `The link names no structure the page knows ("${kind}").` };
  }
  const steps = colon < 0 ? '' : text.slice(colon + 1);
  const operations = [];
  for (const step of steps === '' ? [] : steps.split(',')) {
    let operation = null;
    if (step === '-' && kind === 'heap') {
      operation = { type: 'take' };
    } else if (step.startsWith('+')) {
      const number = parseNumber(step.slice(1));
      operation = number.error ? null : { type: 'insert', value: number.value };
    } else if (step.startsWith('-') && kind === 'bst') {
      const number = parseNumber(step.slice(1));
      operation = number.error ? null : { type: 'delete', value: number.value };
    }
    if (operation === null) {
      return { error: `The link's step "${step}" is not one the ${kind} takes.` };
    }
    operations.push(operation);
  }
  return { kind, operations };
}
