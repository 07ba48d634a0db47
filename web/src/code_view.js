// The code beside a frame: the function of the module's own source that made
// the frame's step, its lines numbered as in the file, the lines that made the
// step marked, and the line of the report that took the frame. Every line
// comes from `source-lines`, which the build writes from the very sources it
// compiles (web/tools/source_lines.mjs), so the page cannot show other code
// than the code that ran. A click (or Enter) on a marked line shows the
// comment that speaks for it.

import sources from 'source-lines';

import { element } from './element.js';
import { plainWords } from './plain_words.js';

// The line in plain words on what the module function `name` does, to come
// before its contract; '' for a function that has none.
const plain = (name) => plainWords[name] ?? '';

// Where the code of `frame` ({step, call}) is: {name, step, file, first, last,
// at, marks, comments, contract}, or null for a frame of the page's own work.
export function codeOfFrame(frame) {
  const step = frame.step >= 0 ? sources.steps[frame.step] : undefined;
  const places = step === undefined ? [] : (sources.reports[step] ?? []);
  const called = sources.functions[frame.call];
  // A step that several modules report is the one in the module called.
  const place = places.find((candidate) => candidate.file === called?.file) ?? places[0];
  if (place !== undefined) {
    const func = sources.functions[place.function];
    return { name: place.function, step, file: place.file, first: func.first, last: func.last,
      at: place.at, marks: place.marks, comments: place.comments, contract: func.contract };
  }
  if (called === undefined) {
    return null;
  }
  return { name: frame.call, step: '', file: called.file, first: called.first, last: called.last,
    at: 0, marks: [], comments: {}, contract: called.contract };
}

// The text of the comment lines `place` names ({file, first, last}), without
// their slashes; the indentation inside them (a diagram's) is kept.
export function commentText(place) {
  if (place === null || place === undefined || place.first === undefined) {
    return '';
  }
  return sources.files[place.file].slice(place.first - 1, place.last)
    .map((line) => line.trim().replace(/^\/\/ ?/, '')).join('\n');
}

const where = (place) => (place.first === place.last ? `${place.file}, line ${place.first}`
  : `${place.file}, lines ${place.first} to ${place.last}`);

const aboveWhat = {
  line: 'the comment above it',
  function: 'the comment above its function',
  declaration: 'the contract above its function\'s declaration',
};

// Shows in `note` the comment of marked line `number` of `code`.
function showComment(note, code, number) {
  const comment = code.comments[number] ?? {};
  const above = commentText(comment);
  const parts = [];
  if (above !== '') {
    // A contract is read after a line in plain words on what the function does.
    const words = comment.above === 'declaration' ? plain(code.name) : '';
    const said = `${aboveWhat[comment.above]} (${where(comment)}):\n\n${above}`;
    parts.push(words === '' ? `Line ${number}: ${said}` : `Line ${number}: ${words}\n\nIn ${said}`);
  }
  if (comment.own) {
    parts.push(`${above === '' ? `Line ${number}` : 'And'} on the line itself: ${comment.own}`);
  }
  note.textContent = parts.length === 0 ? `Line ${number} has no comment above it.` : parts.join('\n\n');
  note.dataset.line = String(number);
}

// A line shown other than its file has it: {file, number, text}, the line a
// planted fault puts there (faults.js), so the code shown is the code that
// ran; null: none.
let patched = null;

export function patchLine(line) {
  patched = line;
}

const lineText = (file, number) => (patched?.file === file && patched.number === number
  ? patched.text : sources.files[file][number - 1]);

// The scroll each list of lines waits to make at the next frame.
const scrolls = new WeakMap();

// Draws the code of `frame` into `pane`, which holds [data-role="code-where"],
// [data-role="code-lines"] and [data-role="code-comment"]. `frame` null
// empties it.
export function showCode(pane, frame) {
  const document = pane.ownerDocument;
  const heading = pane.querySelector('[data-role="code-where"]');
  const list = pane.querySelector('[data-role="code-lines"]');
  const note = pane.querySelector('[data-role="code-comment"]');
  const code = frame === null ? null : codeOfFrame(frame);
  list.replaceChildren();
  note.textContent = '';
  delete note.dataset.line;
  for (const attribute of ['file', 'function', 'step']) {
    delete pane.dataset[attribute];
  }
  if (code === null) {
    heading.textContent = frame === null ? '' : 'No module code: the page did this step itself.';
    return;
  }
  Object.assign(pane.dataset, { file: code.file, function: code.name, step: code.step });
  heading.textContent = `${code.name}, ${code.file} lines ${code.first} to ${code.last}`;
  const marked = new Set(code.marks);
  let first = null;
  for (let number = code.first; number <= code.last; number += 1) {
    const isMarked = marked.has(number);
    const line = element(document, isMarked ? 'button' : 'div', { className: 'line' }, [
      element(document, 'span', { className: 'number', textContent: String(number) }),
      element(document, 'code', { textContent: lineText(code.file, number) }),
    ]);
    line.dataset.line = String(number);
    if (isMarked) {
      line.type = 'button';
      line.dataset.mark = '';
      line.title = 'Show the comment above this line';
      line.addEventListener('click', () => {
        for (const other of list.querySelectorAll('[aria-pressed="true"]')) {
          other.setAttribute('aria-pressed', 'false');
        }
        line.setAttribute('aria-pressed', 'true');
        showComment(note, code, number);
      });
      line.setAttribute('aria-pressed', 'false');
    }
    if (number === code.at) {
      line.dataset.report = '';
      line.title = 'The module reported the step here, and the frame was taken';
    }
    if ((isMarked || number === code.at) && first === null) {
      first = line;
    }
    list.append(line);
  }
  if (code.marks.length === 0) {
    const contract = commentText(code.contract);
    note.textContent = contract === ''
      ? `The frame shows the structure as ${code.name} left it.`
      : `The frame shows the structure as ${code.name} left it.${plain(code.name) === '' ? '' : ` ${plain(code.name)}`}\n\nIts contract (${where(code.contract)}):\n\n${contract}`;
  }
  // The marked lines in sight, a few lines of the function above them. Their
  // place is read at the next frame, which lays the page out anyway: read
  // here, it would lay out the whole page once more after every operation
  // and every step shown.
  const view = document.defaultView;
  view.cancelAnimationFrame(scrolls.get(list));
  scrolls.set(list, view.requestAnimationFrame(() => {
    list.scrollTop = first === null ? 0 : Math.max(0, first.offsetTop - 3 * first.offsetHeight);
  }));
}
