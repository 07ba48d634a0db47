// The structures as the compiled modules hold them: a thin layer over the
// glue's exported functions. Every state and every frame the page shows is
// read from here; the page keeps no copy of a structure.

export const kindNumber = { avl: 0, bst: 1, heap: 2 };
export const heapSlots = 20;

// `module` is what the compiled modules' factory gives.
export function makeEngine(module) {
  const text = (pointer) => (pointer === 0 ? '' : module.UTF8ToString(pointer));
  const nullable = (pointer) => (pointer === 0 ? null : module.UTF8ToString(pointer));
  const call = (name, ...args) => module[`_web_${name}`](...args);
  return {
    start: () => call('start') === 1,
    record: (on) => call('record', on ? 1 : 0),
    clear: (kind) => call('clear', kindNumber[kind]) === 1,
    // 1 done; 0 not done (no memory, heap full, not found, empty); -1 no structure.
    insert: (kind, value) => call('insert', kindNumber[kind], value),
    remove: (kind, value) => call('delete', kindNumber[kind], value),
    take: (kind) => call('take', kindNumber[kind]),
    taken: () => call('taken'),
    lookup: (kind, value) => call('lookup', kindNumber[kind], value),
    count: (kind) => call('count', kindNumber[kind]),
    stateSvg: (kind) => text(call('state_svg', kindNumber[kind])),
    stateHolds: (kind) => call('state_holds', kindNumber[kind]) === 1,
    stateVerdict: (kind) => text(call('state_verdict', kindNumber[kind])),
    frames() {
      const frames = [];
      const count = call('frame_count');
      for (let index = 0; index < count; index += 1) {
        frames.push({
          caption: text(call('frame_caption', index)),
          verdict: text(call('frame_verdict', index)),
          holds: call('frame_holds', index) === 1,
          step: call('frame_step', index),  // a value of steps::Step, or -1: the glue's own frame
          call: text(call('frame_call', index)),
        });
      }
      return frames;
    },
    framesLost: () => call('frames_lost') === 1,
    frameSvg: (index) => text(call('frame_svg', index)),
    // The module's own print of the structure, now and at a frame's step;
    // null when there is none to show.
    stateText: (kind) => nullable(call('state_text', kindNumber[kind])),
    frameText: (index) => nullable(call('frame_text', index)),
    // The worked examples of docs/: {name, title, kind, fragment}.
    examples() {
      const kindOf = (number) => Object.keys(kindNumber).find((kind) => kindNumber[kind] === number);
      return Array.from({ length: call('example_count') }, (_, index) => {
        const kind = kindOf(call('example_kind', index));
        const steps = text(call('example_steps', index)).split(' ').join(',');
        return { name: text(call('example_name', index)), title: text(call('example_title', index)), kind, fragment: `#${kind}:${steps}` };
      });
    },
    failAllocation: (nth) => call('fail_allocation', nth),
  };
}

// Does one operation of the notation; {done, message}. `message` says in
// words what happened when the operation changed nothing.
export function perform(engine, kind, operation) {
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
