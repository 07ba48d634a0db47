// The structures as the compiled modules hold them, read through the glue's
// exported functions (web/glue.cpp, the frames in web/frames.cpp), each
// called by its own name. Every state and every frame the page shows is
// read from here; the page keeps no copy of a structure. `perform`, below,
// holds the page's wording of what an operation did when it changed nothing.

import { showValue } from './fragment.js';
import { batchTypes, pairsOf } from './history.js';

// What the glue answers for an operation on a structure that is absent
// (memory ran out while making it): kNoStructure of web/kinds.h.
const kNoStructure = -2;

// Puts `bytes` in the glue's input buffer, zero-terminated. False when the
// buffer could not grow.
function writeInput(module, bytes) {
  const pointer = module._web_input(bytes.length);
  if (pointer === 0) {
    return false;
  }
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return true;
}

// Calls `call` with an operation's value: a number as it is, or a word put
// in the input buffer first (-1, no memory, when it could not be).
function withValueOf(module, value, call) {
  if (value instanceof Uint8Array) {
    return writeInput(module, value) ? call(0) : -1;
  }
  return call(value);
}

// The words web_split wrote from `pointer`, each zero-terminated, an empty
// one after the last; null for the null pointer (memory ran out).
function wordsAt(module, pointer) {
  if (pointer === 0) {
    return null;
  }
  const words = [];
  for (let at = pointer; module.HEAPU8[at] !== 0;) {
    const word = module.HEAPU8.slice(at, module.HEAPU8.indexOf(0, at));
    words.push(word);
    at += word.length + 1;
  }
  return words;
}

const decoder = new TextDecoder();

// The NUL-ended text at `pointer`, a byte that is no UTF-8 read as U+FFFD.
// The module's own UTF8ToString reads a short text byte by byte and takes
// such a byte as the lead of a longer character, eating the bytes after it
// (a word's count, the next word).
function textAt(module, pointer) {
  return decoder.decode(module.HEAPU8.subarray(pointer, module.HEAPU8.indexOf(0, pointer)));
}

// The text at `pointer`; null for the null pointer.
const nullableText = (module, pointer) => (pointer === 0 ? null : textAt(module, pointer));

// The frames the glue recorded of the last operation: each one's caption,
// verdict, step and call, its drawing, and the module's own print at its
// step (null when there is none to show).
function frameReads(module) {
  const text = (pointer) => nullableText(module, pointer) ?? '';
  return {
    frames: () => Array.from({ length: module._web_frame_count() }, (_, index) => ({
      caption: text(module._web_frame_caption(index)),
      verdict: text(module._web_frame_verdict(index)),
      holds: module._web_frame_holds(index) === 1,
      step: module._web_frame_step(index),  // a value of steps::Step, or -1: the glue's own frame
      call: text(module._web_frame_call(index)),
    })),
    framesLost: () => module._web_frames_lost() === 1,
    frameSvg: (index) => text(module._web_frame_svg(index)),
    frameText: (index) => nullableText(module, module._web_frame_text(index)),
  };
}

// What an operation costs, counted from its module's reports, in the
// categories of web/costs.h in the glue's order (costNames); `number(kind)`
// is the glue's number of a structure.
function costReads(module, number) {
  const costNames = [];
  for (let name = textAt(module, module._web_cost_name(0)); name !== ''; name = textAt(module, module._web_cost_name(costNames.length))) {
    costNames.push(name);
  }
  // The categories, by number, that some report of `kind` counts in.
  const costsOf = (kind) => costNames.map((name, category) => ({ name, category }))
    .filter(({ category }) => module._web_cost_applies(number(kind), category) === 1);
  return {
    // What the last operation cost: a [name, count] for each category that
    // applies to `kind`.
    cost: (kind) => costsOf(kind).map(({ name, category }) => [name, module._web_cost(category)]),
    costNames: Object.freeze(costNames),
    costsOf,
  };
}

// The worked examples of docs/: {name, title, kind, fragment}, `kinds` the
// structures' names in the glue's order.
function examplesOf(module, kinds) {
  return Array.from({ length: module._web_example_count() }, (_, index) => {
    const [name, title, number, steps] = textAt(module, module._web_example(index)).split('\n');
    const kind = kinds[Number(number)];
    return { name, title, kind, fragment: `#${kind}:${steps.split(' ').join(',')}` };
  });
}

// `module` is what the compiled modules' factory gives.
export function makeEngine(module) {
  const text = (pointer) => (pointer === 0 ? '' : textAt(module, pointer));
  const kinds = Object.freeze(text(module._web_kinds()).split(' '));
  const lists = Object.freeze(kinds.filter((kind, number) => module._web_kind_is_list(number) === 1));
  const number = (kind) => kinds.indexOf(kind);
  const withValue = (value, call) => withValueOf(module, value, call);
  // A batch's operations are numbered as the history encodes them.
  if (text(module._web_operations()) !== batchTypes.join(' ')) {
    throw new Error(`The glue numbers a batch's operations "${text(module._web_operations())}", the page "${batchTypes.join(' ')}".`);
  }
  // The module's memory as integers, made again once the memory has grown.
  let integers = new Int32Array(module.HEAPU8.buffer);
  const integersNow = () => {
    if (integers.buffer !== module.HEAPU8.buffer) {
      integers = new Int32Array(module.HEAPU8.buffer);
    }
    return integers;
  };
  return Object.freeze({
    kinds,  // the structures' names in the page's links, in the glue's order
    lists,  // those of them drawn as lists
    heapSlots: module._web_heap_slots(),
    mostLabelled: module._web_most_labelled(),  // the largest structure drawn with its numbers
    mostNodes: module._web_most_nodes(),  // the largest structure the page takes
    start: () => module._web_start() === 1,
    record: (on) => module._web_record(on ? 1 : 0),
    clear: (kind) => module._web_clear(number(kind)) === 1,
    // The trees and the heap: 1 done; 0 not done (no memory, heap full, not
    // found, empty). The lists: the module's own result (insert: 0 linked,
    // 1 there already, -1 no memory; delete and lookup: 1 found, 0 not).
    // -2: no such structure.
    insert: (kind, value) => withValue(value, (given) => module._web_insert(number(kind), given)),
    remove: (kind, value) => withValue(value, (given) => module._web_delete(number(kind), given)),
    take: (kind) => module._web_take(number(kind)),
    // Does operations `from` to `to` - 1 of `operations` ({type, value}:
    // numbers, on a tree, the heap or the number list) one after another in
    // one call of the glue, until one is refused: { done, result }, the
    // operations done before it and its result, as insert, remove and take
    // give it; done is their count when none was refused. Null when the glue
    // had no room for them. The batch is a copy of the list's pairs
    // (history.js), made once for the list.
    replay: (kind, operations, from = 0, to = operations.length) => {
      const count = to - from;
      const pointer = module._web_batch(count);
      if (pointer === 0 && count > 0) {
        return null;
      }
      integersNow().set(pairsOf(operations).subarray(2 * from, 2 * to), pointer / 4);
      const done = module._web_replay(number(kind), count);
      // Memory may have grown in the call, and the view with it.
      return { done, result: done >= 0 && done < count ? integersNow()[pointer / 4 + 2 * done] : 0 };
    },
    taken: () => module._web_taken(),
    lookup: (kind, value) => withValue(value, (given) => module._web_lookup(number(kind), given)),
    count: (kind) => module._web_count(number(kind)),
    stateSvg: (kind) => text(module._web_state_svg(number(kind))),
    stateHolds: (kind) => module._web_state_holds(number(kind)) === 1,
    stateVerdict: (kind) => text(module._web_state_verdict(number(kind))),
    // The module's own print of the structure; null when there is none.
    stateText: (kind) => nullableText(module, module._web_state_text(number(kind))),
    ...frameReads(module),
    examples: () => examplesOf(module, kinds),
    // The words of `bytes`, a pasted text, as the word programs read them;
    // null when memory ran out.
    split: (bytes) => (writeInput(module, bytes) ? wordsAt(module, module._web_split(bytes.length)) : null),
    // The fault module's (web/faults): `kind` runs its planted fault
    // `variant` (0: as written) from its next clearing on. False when there is
    // no such variant, or the module has no planted faults.
    chooseFault: (kind, variant) => module._web_fault_choose?.(number(kind), variant) === 1,
    // The programs' rand(), seeded as their srand((unsigned) time(NULL)).
    srand: (seed) => module._web_srand(seed),
    rand: () => module._web_rand(),
    ...costReads(module, number),
    // The growth view's runs (web/growth.cpp): one structure of its own at a
    // time, apart from those the page draws.
    growth: Object.freeze({
      start: (kind, most) => module._web_growth_start(number(kind), most) === 1,
      insert: (value) => module._web_growth_insert(value) === 1,
      cost: (category) => module._web_growth_cost(category),
      height: () => module._web_growth_height(),
      end: () => module._web_growth_end(),
    }),
    failAllocation: (nth) => module._web_fail_allocation(nth),
    failSvgGrowth: (nth) => module._web_fail_svg_growth(nth),
  });
}

// --- the page's wording of each operation's outcome ---

// The module's result for an operation on a list, in words: {done,
// message, steps}. `steps` says the operation's frames are worth showing
// though it changed nothing.
function listOutcome(kind, operation, result) {
  const shown = showValue(operation.value);
  if (result === kNoStructure) {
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

// The module's result for an operation on a tree or the heap, in words:
// {done, message}. A full heap's insertion is refused before any call.
function treeOutcome(engine, kind, operation, result) {
  switch (operation.type) {
    case 'insert':
      if (result === 1) {
        return { done: true };
      }
      if (result === kNoStructure) {
        return { done: false, message: `The ${kind === 'heap' ? 'heap' : 'tree'} could not be made: memory ran out. Clear it to try again.` };
      }
      if (kind === 'heap' && engine.count(kind) >= engine.heapSlots) {
        return { done: false, message: `The heap is full: all ${engine.heapSlots} slots are used. Take the greatest out first.` };
      }
      return { done: false, message: `Not enough memory for a node: ${operation.value} was not inserted, the tree is unchanged.` };
    case 'delete':
      return result === 1 ? { done: true } : { done: false, message: `${operation.value} is not in the tree: nothing was deleted.` };
    default:
      return result === 1 ? { done: true, taken: engine.taken() } : { done: false, message: 'The heap is empty: there is nothing to take out.' };
  }
}

const outcomeOf = (engine, kind, operation, result) => (engine.lists.includes(kind)
  ? listOutcome(kind, operation, result) : treeOutcome(engine, kind, operation, result));

// The module's result of one operation; the heap's one reason to refuse,
// full, is found before the call.
function resultOf(engine, kind, operation) {
  switch (operation.type) {
    case 'insert':
      return kind === 'heap' && engine.count(kind) >= engine.heapSlots ? 0 : engine.insert(kind, operation.value);
    case 'delete':
      return engine.remove(kind, operation.value);
    default:
      return engine.take(kind);
  }
}

// Does one operation of the notation; {done, message}. `message` says in
// words what happened when the operation changed nothing.
export const perform = (engine, kind, operation) => outcomeOf(engine, kind, operation, resultOf(engine, kind, operation));

// Does operations `from` to `to` - 1 of `operations` one after another, as
// perform does each, and says in words what the first refused one did: its
// message, or null. The numbers go to the glue in one batch, a call for it
// and one more after each refusal (engine.replay); a word list's words one
// call each.
export function performAll(engine, kind, operations, from = 0, to = operations.length) {
  let failure = null;
  const told = (outcome) => {
    if (!outcome.done && failure === null) {
      failure = outcome.message;
    }
  };
  for (let at = from; at < to;) {
    // A word list's operations all carry words, which go one call each.
    const batch = operations[at].value instanceof Uint8Array ? null : engine.replay(kind, operations, at, to);
    if (batch === null || batch.done === kNoStructure) {
      for (; at < to; at += 1) {
        told(perform(engine, kind, operations[at]));
      }
      break;
    }
    if (at + batch.done < to) {
      told(outcomeOf(engine, kind, operations[at + batch.done], batch.result));
    }
    at += batch.done + 1;
  }
  return failure;
}
