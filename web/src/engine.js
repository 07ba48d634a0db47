// The structures as the compiled modules hold them: a thin layer over the
// glue's exported functions (glue.cpp for the trees and the heap,
// list_glue.cpp for the lists). Every state and every frame the page shows is
// read from here; the page keeps no copy of a structure.

import { showWord } from './fragment.js';

export const kindNumber = { avl: 0, bst: 1, heap: 2 };
export const listNumber = { numbers: 0, words: 1, biwords: 2 };
export const heapSlots = 20;

export const isList = (kind) => Object.hasOwn(listNumber, kind);

// `module` is what the compiled modules' factory gives.
export function makeEngine(module) {
  const text = (pointer) => (pointer === 0 ? '' : module.UTF8ToString(pointer));
  const nullable = (pointer) => (pointer === 0 ? null : module.UTF8ToString(pointer));
  const call = (name, ...args) => module[`_web_${name}`](...args);
  // The bytes of the zero-terminated string at `pointer`.
  const bytesAt = (pointer) => {
    const heap = module.HEAPU8;
    let end = pointer;
    while (heap[end] !== 0) {
      end += 1;
    }
    return heap.slice(pointer, end);
  };
  // Puts `bytes` in the list glue's input buffer, zero-terminated. False when
  // the buffer could not grow.
  const writeInput = (bytes) => {
    const pointer = call('list_input', bytes.length);
    if (pointer === 0) {
      return false;
    }
    module.HEAPU8.set(bytes, pointer);
    module.HEAPU8[pointer + bytes.length] = 0;
    return true;
  };
  // Whose frames the last operation left: the trees' glue or the lists'.
  let framesOfLists = false;
  // A list operation on a number, or on a word in the input buffer.
  const onList = (name, kind, value) => {
    framesOfLists = true;
    if (value instanceof Uint8Array) {
      return writeInput(value) ? call(`list_${name}`, listNumber[kind], 0) : -1;
    }
    return call(`list_${name}`, listNumber[kind], value);
  };
  const ask = (kind, name, ...args) => {
    framesOfLists = isList(kind);
    return isList(kind) ? call(`list_${name}`, listNumber[kind], ...args) : call(name, kindNumber[kind], ...args);
  };
  const peek = (kind, name) => (isList(kind) ? call(`list_${name}`, listNumber[kind]) : call(name, kindNumber[kind]));
  const frameCall = (name, ...args) => call(framesOfLists ? `list_${name}` : name, ...args);
  return {
    start: () => (call('start') === 1) && (call('list_start') === 1),
    record: (on) => {
      call('record', on ? 1 : 0);
      call('list_record', on ? 1 : 0);
    },
    clear: (kind) => ask(kind, 'clear') === 1,
    // The trees and the heap: 1 done; 0 not done (no memory, heap full, not
    // found, empty); -1 no structure. The lists: the module's own result
    // (insert: 0 linked, 1 there already, -1 no memory; delete and lookup:
    // 1 found, 0 not), -2 no list.
    insert: (kind, value) => (isList(kind) ? onList('insert', kind, value) : ask(kind, 'insert', value)),
    remove: (kind, value) => (isList(kind) ? onList('delete', kind, value) : ask(kind, 'delete', value)),
    take: (kind) => ask(kind, 'take'),
    taken: () => call('taken'),
    lookup: (kind, value) => (isList(kind) ? onList('lookup', kind, value) : ask(kind, 'lookup', value)),
    count: (kind) => peek(kind, 'count'),
    stateSvg: (kind) => text(peek(kind, 'state_svg')),
    stateHolds: (kind) => peek(kind, 'state_holds') === 1,
    stateVerdict: (kind) => text(peek(kind, 'state_verdict')),
    frames() {
      const frames = [];
      const count = frameCall('frame_count');
      for (let index = 0; index < count; index += 1) {
        frames.push({
          caption: text(frameCall('frame_caption', index)),
          verdict: text(frameCall('frame_verdict', index)),
          holds: frameCall('frame_holds', index) === 1,
          step: frameCall('frame_step', index),  // a value of steps::Step, or -1: the glue's own frame
          call: text(frameCall('frame_call', index)),
        });
      }
      return frames;
    },
    framesLost: () => frameCall('frames_lost') === 1,
    frameSvg: (index) => text(frameCall('frame_svg', index)),
    // The module's own print of the structure, now and at a frame's step;
    // null when there is none to show.
    stateText: (kind) => nullable(peek(kind, 'state_text')),
    frameText: (index) => nullable(frameCall('frame_text', index)),
    // The worked examples of docs/: {name, title, kind, fragment}.
    examples() {
      const kindOf = (number) => Object.keys(kindNumber).find((kind) => kindNumber[kind] === number);
      return Array.from({ length: call('example_count') }, (_, index) => {
        const kind = kindOf(call('example_kind', index));
        const steps = text(call('example_steps', index)).split(' ').join(',');
        return { name: text(call('example_name', index)), title: text(call('example_title', index)), kind, fragment: `#${kind}:${steps}` };
      });
    },
    // The words of `bytes`, a pasted text, as the word programs read them;
    // null when memory ran out.
    split(bytes) {
      if (!writeInput(bytes)) {
        return null;
      }
      const count = call('list_split', bytes.length);
      return count < 0 ? null : Array.from({ length: count }, (_, index) => bytesAt(call('list_split_word', index)));
    },
    failAllocation: (nth) => call('fail_allocation', nth),
    // Placeholders until the glue exports them: the structures' names in
    // the glue's numbering, the heap's slots, and the largest tree drawn
    // with its numbers written on it.
    kinds: ['avl', 'bst', 'heap', 'numbers', 'words', 'biwords'],
    heapSlots: 20,
    mostLabelled: 200,
  };
}

// Does one operation on a list; {done, message, steps}. `steps` says the
// operation's frames are worth showing though it changed nothing.
function performOnList(engine, kind, operation) {
  const shown = operation.value instanceof Uint8Array ? showWord(operation.value) : `${operation.value}`;
  const result = operation.type === 'insert' ? engine.insert(kind, operation.value) : engine.remove(kind, operation.value);
  if (result === -2) {
    return { done: false, message: 'The list could not be made: memory ran out. Clear it to try again.' };
  }
  if (operation.type === 'delete') {
    return result === 1 ? { done: true } : { done: false, steps: true, message: `${shown} is not in the list: nothing was deleted.` };
  }
  if (result === -1) {
    return { done: false, message: `Not enough memory for ${kind === 'numbers' ? 'a node' : 'an entry or a node'}: ${shown} was not inserted, the list is unchanged.` };
  }
  if (result === 1 && kind === 'numbers') {
    return { done: false, steps: true, message: `${shown} is in the list already: nothing changed.` };
  }
  return { done: true };
}

// Does one operation of the notation; {done, message}. `message` says in
// words what happened when the operation changed nothing.
export function perform(engine, kind, operation) {
  if (isList(kind)) {
    return performOnList(engine, kind, operation);
  }
  const structure = kind === 'heap' ? 'heap' : 'tree';
  switch (operation.type) {
    case 'insert': {
      if (kind === 'heap' && engine.count(kind) >= heapSlots) {
        return { done: false, message: `The heap is full: all ${heapSlots} slots are used. Take the greatest out first.` };
      }
      const result = engine.insert(kind, operation.value);
      if (result === 1) {
        return { done: true };
      }
      if (result < 0) {
        return { done: false, message: `The ${structure} could not be made: memory ran out. Clear it to try again.` };
      }
      return kind === 'heap'
        ? { done: false, message: `The heap is full: ${operation.value} was not inserted.` }
        : { done: false, message: `Not enough memory for a node: ${operation.value} was not inserted, the tree is unchanged.` };
    }
    case 'delete': {
      const result = engine.remove(kind, operation.value);
      return result === 1 ? { done: true } : { done: false, message: `${operation.value} is not in the tree: nothing was deleted.` };
    }
    default: {
      const result = engine.take(kind);
      return result === 1 ? { done: true, taken: engine.taken() } : { done: false, message: 'The heap is empty: there is nothing to take out.' };
    }
  }
}
