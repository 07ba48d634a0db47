// What the operations cost, as the modules' reports count it (web/costs.h):
// the words beside an operation's steps, and the growth view's runs, which
// insert n = 1 ... N values into each structure and keep, for every n, what
// the n-th insertion cost and how tall the tree then is. Nothing here
// touches the page, so node tests it alone; the figures all come from the
// modules, through the engine (engine.js).

// The inputs a run can be given, as its link names them.
export const orders = ['ascending', 'descending', 'random'];
export const mostValues = 10000;  // the largest N a run takes

// The words beside an operation's steps: `cost` is the engine's list of
// [category, count] for the structure, the `noun` of its row.
export function costText(cost, noun) {
  if (cost.length === 0) {
    return `This operation's cost: none of the ${noun}'s steps is counted as a cost.`;
  }
  return `This operation's cost: ${cost.map(([name, count]) => `${name} ${count}`).join(', ')}.`;
}

// --- the link: "#growth:ORDER;n=N", and ";seed=S" for random input ---

export const isGrowthFragment = (fragment) => /^#growth(:|$)/.test(String(fragment));

export const defaultPlan = Object.freeze({ order: 'ascending', most: 1000, seed: 1 });

// Returns { order, most, seed } or { error }; a field left out takes the
// default's value.
export function parseGrowth(fragment) {
  const [head, ...fields] = String(fragment).replace(/^#growth:?/, '').split(';');
  const plan = { ...defaultPlan, order: head === '' ? defaultPlan.order : head };
  if (!orders.includes(plan.order)) {
    return { error: `"${head}" is no input the growth view knows: ${orders.join(', ')}.` };
  }
  for (const field of fields.filter((text) => text !== '')) {
    const [name, value] = field.split('=');
    const number = /^\d+$/.test(value ?? '') ? Number(value) : NaN;
    if (name === 'n' && number >= 1 && number <= mostValues) {
      plan.most = number;
    } else if (name === 'seed' && number >= 1 && number <= 0xffffffff) {
      plan.seed = number;
    } else {
      return { error: `"${field}" is neither n=1 to ${mostValues} nor seed=1 to ${0xffffffff}: N and the seed are whole numbers.` };
    }
  }
  return plan;
}

export function formatGrowth({ order, most, seed }) {
  return `#growth:${order};n=${most}${order === 'random' ? `;seed=${seed}` : ''}`;
}

// --- the values inserted ---

// A 32-bit xorshift generator (shifts 13, 17, 5) from `seed`, never 0: the
// native tool that checks the runs (web/tests/web_costs.cpp) draws the same.
function makeXorshift(seed) {
  let state = seed >>> 0;
  return () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
  };
}

// The N values of a run, inserted in this order: 1 to N, N down to 1, or
// 1 to N shuffled (Fisher and Yates's shuffle, from the last place down).
export function valuesOf({ order, most, seed }) {
  const values = Int32Array.from({ length: most }, (_, at) => (order === 'descending' ? most - at : at + 1));
  if (order === 'random') {
    const next = makeXorshift(seed);
    for (let at = most - 1; at > 0; at -= 1) {
      const other = next() % (at + 1);
      [values[at], values[other]] = [values[other], values[at]];
    }
  }
  return values;
}

// --- a run ---

const pause = () => new Promise((resolve) => { setTimeout(resolve, 0); });

// Runs `plan` on every structure of the engine: for each, { kind, costs,
// heights }, where costs is [name, Int32Array] for each category that
// applies to it and heights (the trees' and the heap's; null for a list)
// is the height after each insertion: index n - 1 holds what the n-th
// value's insertion cost. Works in slices of about `slice` ms, yielding to
// the browser between them, with `progress(done, total)` told after each;
// stops early, answering null, once `stopped()` says so, and answers null
// when a structure could not be made or a value inserted (memory ran out).
export async function measure(engine, plan, { slice = 8, progress = () => {}, stopped = () => false } = {}) {
  const values = valuesOf(plan);
  const total = engine.kinds.length * plan.most;
  const runs = [];
  const { growth } = engine;
  let sliceStart = performance.now();
  for (const kind of engine.kinds) {
    const categories = engine.costsOf(kind);
    const costs = categories.map(({ name }) => [name, new Int32Array(plan.most)]);
    const heights = engine.lists.includes(kind) ? null : new Int32Array(plan.most);
    if (!growth.start(kind, plan.most)) {
      growth.end();
      return null;
    }
    for (let at = 0; at < plan.most; at += 1) {
      if (!growth.insert(values[at])) {
        growth.end();
        return null;
      }
      for (const [place, { category }] of categories.entries()) {
        costs[place][1][at] = growth.cost(category);
      }
      if (heights !== null) {
        heights[at] = growth.height();
      }
      if (performance.now() - sliceStart >= slice) {
        progress(runs.length * plan.most + at + 1, total);
        await pause();
        if (stopped()) {
          growth.end();
          return null;
        }
        sliceStart = performance.now();
      }
    }
    runs.push({ kind, costs, heights });
  }
  growth.end();
  progress(total, total);
  return runs;
}

// The figures of `runs` as CSV: one row for each structure and n, with the
// value inserted; a category that does not apply, or a list's height, is
// left empty.
export function csvOf(plan, runs, costNames) {
  const values = valuesOf(plan);
  const rows = [['structure', 'n', 'value', ...costNames, 'height'].join(',')];
  for (const { kind, costs, heights } of runs) {
    const byName = new Map(costs);
    for (let at = 0; at < plan.most; at += 1) {
      const figures = costNames.map((name) => (byName.has(name) ? byName.get(name)[at] : ''));
      rows.push([kind, at + 1, values[at], ...figures, heights === null ? '' : heights[at]].join(','));
    }
  }
  return `${rows.join('\n')}\n`;
}
