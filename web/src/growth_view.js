// The growth view: what the n-th insertion costs in each structure as n runs
// from 1 to N, drawn as SVG beside the guides log2 n and n, with the height
// of the trees (and the heap), and given to download as SVG and as CSV. The
// run (growth.js) goes in slices, the page drawing its progress between
// them; a new run, Stop, or leaving the view ends the one going.
//
// Every figure is a count of the modules' own reports.

import { csvOf, defaultPlan, formatGrowth, isGrowthFragment, measure, mostValues, orders, parseGrowth } from './growth.js';
import { structureOf } from './structures.js';

export { isGrowthFragment };

const $ = (id) => document.getElementById(id);

// --- the drawing, as text: the page shows it and the download is it ---

const cell = { width: 470, height: 260 };  // one structure's chart
const plot = { left: 56, top: 66, width: 390, height: 160 };  // its area of figures
const columns = 2;
const colours = ['#d62728', '#1f77b4', '#2ca02c', '#9467bd'];  // by category, in the glue's order
const heightColour = '#ff7f0e';
const guideColour = '#888888';

const escaped = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
const fixed = (number) => Number(number.toFixed(1));

// The chart of one structure's run, its top left corner at `x`, `y`.
function chartOf(plan, measured, costNames, x, y) {
  const { most } = plan;
  const figures = measured.costs.map(([name, counts]) => ({ name, counts, colour: colours[costNames.indexOf(name)] }));
  if (measured.heights !== null) {
    figures.push({ name: 'height', counts: measured.heights, colour: heightColour });
  }
  // The highest figure sets the scale, and log2 N is always in it.
  const top = Math.max(1, Math.ceil(Math.log2(most)), ...figures.map(({ counts }) => counts.reduce((a, b) => Math.max(a, b), 0)));
  const across = most > 1 ? plot.width / (most - 1) : plot.width;
  const up = plot.height / top;
  const left = x + plot.left;
  const bottom = y + plot.top + plot.height;
  const at = (n, value) => `${fixed(left + (n - 1) * across)},${fixed(bottom - value * up)}`;
  const guideAt = Array.from({ length: Math.min(most, 200) }, (_, step) => 1 + Math.round(step * (most - 1) / Math.max(1, Math.min(most, 200) - 1)));
  const lines = [
    `<text x="${x + 10}" y="${y + 20}" font-size="15" font-weight="bold">${escaped(structureOf(measured.kind).name)}</text>`,
    `<rect x="${left}" y="${y + plot.top}" width="${plot.width}" height="${plot.height}" fill="none" stroke="${guideColour}"/>`,
    `<text x="${left - 6}" y="${bottom}" font-size="11" text-anchor="end">0</text>`,
    `<text x="${left - 6}" y="${y + plot.top + 10}" font-size="11" text-anchor="end">${top}</text>`,
    `<text x="${left}" y="${bottom + 16}" font-size="11">n = 1</text>`,
    `<text x="${left + plot.width}" y="${bottom + 16}" font-size="11" text-anchor="end">${most}</text>`,
    `<polyline data-guide="log2 n" points="${guideAt.map((n) => at(n, Math.log2(n))).join(' ')}" fill="none" stroke="${guideColour}" stroke-dasharray="5 3"/>`,
    `<polyline data-guide="n" points="${at(1, 1)} ${at(Math.min(most, top), Math.min(most, top))}" fill="none" stroke="${guideColour}" stroke-dasharray="1 3"/>`,
  ];
  // The figures in their own units, n across and the count up, so that the
  // drawing holds each one exactly as the CSV does.
  lines.push(`<g transform="translate(${fixed(left - across)},${bottom}) scale(${across},${-up})" fill="none">`);
  // The first is drawn widest, so that one drawn over it leaves it seen.
  for (const [place, { name, counts, colour }] of figures.entries()) {
    const points = Array.from(counts, (count, index) => `${index + 1},${count}`).join(' ');
    lines.push(`<polyline data-kind="${measured.kind}" data-figure="${escaped(name)}" points="${points}" stroke="${colour}" stroke-width="${place === 0 ? 3.5 : 1.5}" vector-effect="non-scaling-stroke"/>`);
  }
  lines.push('</g>');
  // The key: each figure and the two guides, in a row under the name.
  const keys = [...figures.map(({ name, colour }) => [name, colour, '']), ['log2 n', guideColour, '5 3'], ['n', guideColour, '1 3']];
  let keyX = x + 10;
  for (const [name, colour, dashes] of keys) {
    lines.push(`<line x1="${keyX}" y1="${y + 38}" x2="${keyX + 18}" y2="${y + 38}" stroke="${colour}" stroke-width="2"${dashes === '' ? '' : ` stroke-dasharray="${dashes}"`}/>`,
      `<text x="${keyX + 22}" y="${y + 42}" font-size="11">${escaped(name)}</text>`);
    keyX += 30 + 6.2 * name.length;
  }
  if (measured.costs.length === 0) {
    lines.push(`<text x="${x + 10}" y="${y + 58}" font-size="11">No step it reports counts as a cost: its height alone is drawn.</text>`);
  }
  return lines.join('\n');
}

// The whole drawing of `runs`, for the page and for the download.
export function growthSvg(plan, runs, costNames) {
  const rows = Math.ceil(runs.length / columns);
  const width = columns * cell.width;
  const height = 40 + rows * cell.height;
  const input = plan.order === 'random' ? `random (seed ${plan.seed})` : plan.order;
  const charts = runs.map((measured, at) => chartOf(plan, measured, costNames, (at % columns) * cell.width, 40 + Math.floor(at / columns) * cell.height));
  return [
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" width="${width}" height="${height}" font-family="sans-serif" fill="currentColor" role="img" aria-label="The cost of the n-th insertion, n = 1 to ${plan.most}, ${input} input">`,
    `<text x="10" y="24" font-size="17">The cost of the n-th insertion, n = 1 to ${plan.most}: ${escaped(input)} input</text>`,
    ...charts,
    '</svg>',
  ].join('\n');
}

// --- the view ---

// What startGrowth was given, and the run going.
let engine;
let writeLink;
let running = 0;  // the number of the run going; a run whose number is not this one stops
const urls = [];  // the downloads' object URLs, released when replaced

// Puts `text` behind the download link `id`, as the file `name`.
function offer(id, text, type, name) {
  const link = $(id);
  const url = URL.createObjectURL(new Blob([text], { type }));
  urls.push(url);
  link.href = url;
  link.download = name;
  link.hidden = false;
}

// Takes the last run's drawing and downloads away, and says `state`
// ('running', 'stopped', 'refused', 'failed') in the section's data-state
// and `status` in words.
function putAway(state, status) {
  urls.splice(0).forEach((url) => URL.revokeObjectURL(url));
  $('growth-svg').hidden = true;
  $('growth-csv').hidden = true;
  $('growth-figure').replaceChildren();
  $('growth-stop').disabled = state !== 'running';
  $('growth').dataset.state = state;
  $('growth-status').textContent = status;
}

// Draws what `chosen` measured, and offers it to download.
function showRuns(chosen, runs) {
  const svg = growthSvg(chosen, runs, engine.costNames);
  $('growth-figure').innerHTML = svg;
  const file = `growth-${chosen.order}-${chosen.most}${chosen.order === 'random' ? `-seed-${chosen.seed}` : ''}`;
  offer('growth-svg', svg, 'image/svg+xml', `${file}.svg`);
  offer('growth-csv', csvOf(chosen, runs, engine.costNames), 'text/csv', `${file}.csv`);
  $('growth-stop').disabled = true;
  $('growth-status').textContent = `Done: ${runs.length * chosen.most} insertions, every figure counted from the modules' reports.`;
  $('growth').dataset.state = 'done';
}

async function run(chosen) {
  running += 1;
  const mine = running;
  putAway('running', 'Running the modules...');
  const bar = $('growth-progress');
  bar.value = 0;
  const runs = await measure(engine, chosen, {
    progress: (done, total) => {
      bar.value = done / total;
      $('growth-status').textContent = `Running the modules: ${done} of ${total} insertions.`;
    },
    stopped: () => mine !== running,
  });
  if (mine !== running) {
    return;  // stopped, or another run began
  }
  if (runs === null) {
    putAway('failed', 'Memory ran out: the run could not be made whole. Try a smaller N.');
    return;
  }
  showRuns(chosen, runs);
}

function stop() {
  running += 1;
  putAway('stopped', 'Stopped.');
}

// The plan the controls ask for.
function chosenPlan() {
  return parseGrowth(`#growth:${$('growth-order').value};n=${$('growth-n').value};seed=${$('growth-seed').value}`);
}

function showPlan(shown) {
  $('growth-order').value = shown.order;
  $('growth-n').value = String(shown.most);
  $('growth-seed').value = String(shown.seed);
  $('growth-seed-field').hidden = shown.order !== 'random';
}

// What the view hid when it opened, given back when it closes.
let hidden = null;

// Opens the view on the run `fragment` names, and starts it.
export function openGrowth(fragment) {
  if (hidden === null) {
    hidden = { home: $('home').hidden, view: $('view').hidden, title: $('title').textContent, index: document.body.classList.contains('home') };
  }
  // The navigation, which the index puts away, is the way out.
  document.body.classList.remove('home');
  $('home').hidden = true;
  $('view').hidden = true;
  $('growth').hidden = false;
  document.body.classList.add('growth');
  $('title').textContent = 'How the cost grows';
  const asked = parseGrowth(fragment);
  if (asked.error !== undefined) {
    running += 1;
    showPlan(defaultPlan);
    putAway('refused', asked.error);
  } else {
    showPlan(asked);
    run(asked);
  }
  document.documentElement.dataset.ready = '1';
}

// Closes the view, if open, and ends its run.
export function closeGrowth() {
  if (hidden === null) {
    return;
  }
  running += 1;
  $('home').hidden = hidden.home;
  $('view').hidden = hidden.view;
  $('title').textContent = hidden.title;
  document.body.classList.toggle('home', hidden.index);
  hidden = null;
  $('growth').hidden = true;
  document.body.classList.remove('growth');
}

// Wires the view's controls. `modules` is the engine; `write(fragment)`
// puts a run's link in the address.
export function startGrowth(modules, write) {
  engine = modules;
  writeLink = write;
  $('growth-order').replaceChildren(...orders.map((order) => Object.assign(document.createElement('option'), { value: order, textContent: order })));
  $('growth-n').max = String(mostValues);
  $('growth-order').addEventListener('change', () => {
    $('growth-seed-field').hidden = $('growth-order').value !== 'random';
  });
  $('growth-run').addEventListener('click', () => {
    const chosen = chosenPlan();
    if (chosen.error !== undefined) {
      $('growth-status').textContent = chosen.error;
      return;
    }
    writeLink(formatGrowth(chosen));
    run(chosen);
  });
  $('growth-stop').addEventListener('click', stop);
  // A structure chosen in the navigation leaves the view, as a link does.
  document.querySelector('nav').addEventListener('click', closeGrowth, true);
}
