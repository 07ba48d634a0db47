// How a large drawing is shown, one its view marks `large`: at its own size,
// where a node's number reads as in a small drawing, zoomed in or out from
// there by steps (the buttons; Ctrl and the wheel, or + and - in
// the drawing), or fitted to its box's width ("Fit the whole"), never less
// than kShortest px on its short side, the height then scrolled. Lines and
// outlines keep their width at any zoom (style.css), so a drawing shrunk far
// still shows its shape. A tree drawn without its numbers (past the glue's
// most labelled nodes) has those of the nodes in sight written over them
// once the zoom makes them readable, and the number of a node under the
// pointer is shown at any zoom, as is that of the node that changed while
// the keyboard is in its drawing. A list never shrinks past kReadableList:
// its words are what it shows; those of a long one, hidden in its drawing,
// are written over the part in sight as a tree's numbers are.

const svgNamespace = 'http://www.w3.org/2000/svg';

const kStep = 1.25;          // one zoom step
const kMostSteps = 16;       // either way from the own size
const kShortest = 200;       // a fitted drawing's short side, at least, in px
const kReadable = 0.6;       // the least scale at which a tree's numbers are written
const kReadableList = 0.75;  // the least scale of a list's words
const kRing = 14;            // the radius, on the screen in px, of the ring round the node that changed

// The page's zoom, the same for the state and a step: `steps` from the own
// size, or fitted whole.
const zoom = { steps: 0, fit: false };
const zoomed = new Set();  // the drawing boxes the zoom acts on: the state's and the step's
const shown = new Set();  // those shown so far
const followed = new WeakMap();  // each box: the key of the node that changed last, ringed

const $ = (id) => document.getElementById(id);

// The scales, across and down, at which `svg` is shown in `box`.
function scales(box, svg, list) {
  if (zoom.fit) {
    const width = Number(svg.getAttribute('width'));
    const height = Number(svg.getAttribute('height'));
    const across = Math.min(1, box.clientWidth / width);
    if (list) {
      const readable = Math.max(across, kReadableList);
      return [readable, readable];
    }
    return [across, Math.max(across, Math.min(1, kShortest / height))];
  }
  const scale = kStep ** zoom.steps;
  return [scale, scale];
}

// The scales, across and down, at which `svg` is drawn now.
function drawnScales(svg) {
  const drawn = svg.getBoundingClientRect();
  return [drawn.width / Number(svg.getAttribute('width')) || 1, drawn.height / Number(svg.getAttribute('height')) || 1];
}

// Sets `element`'s attribute `name` to `value`, or takes it away for null,
// unless it is so already: a drawing that changes nothing is not touched.
function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) {
    if (value === null) {
      element.removeAttribute(name);
    } else {
      element.setAttribute(name, value);
    }
  }
}

// Sets `element`'s size ('' for none: a drawing back to its small size then
// carries no style at all, as a fresh one does).
function setSize(element, width, height) {
  if (width === '' && height === '') {
    if (element.hasAttribute('style')) {
      element.removeAttribute('style');
    }
  } else if (element.style.width !== width || element.style.height !== height) {
    element.style.width = width;
    element.style.height = height;
  }
}

// The numbers over a tree drawn without them: those of the nodes in sight,
// once the zoom makes them readable; and over a long list whose words are
// hidden (list_view.js), the words of the boxes in sight. They are written
// in an overlay laid over the box, not in the box itself, which holds the
// drawing alone, as the glue wrote it; the overlay's picture moves as the
// box scrolls.
function writeNumbers(box, svg, [across, down]) {
  const overlay = box.parentElement.querySelector(':scope > .numbers-over');
  const numbers = overlay?.firstElementChild;
  const list = svg.classList.contains('list');
  if (numbers === undefined || !box.classList.contains('large') || (list && !box.classList.contains('unlabelled'))) {
    if (numbers?.childElementCount > 0) {
      numbers.replaceChildren();
    }
    return;
  }
  overlay.style.width = `${box.clientWidth}px`;
  overlay.style.height = `${box.clientHeight}px`;
  setAttribute(numbers, 'viewBox', svg.getAttribute('viewBox'));
  setAttribute(numbers, 'preserveAspectRatio', svg.getAttribute('preserveAspectRatio'));
  setSize(numbers, svg.style.width, svg.style.height);
  numbers.style.transform = `translate(${-box.scrollLeft}px, ${-box.scrollTop}px)`;
  // A word is centred on its box and may be wider than it.
  const margin = list ? 120 : 20;
  const left = box.scrollLeft / across - margin;
  const right = (box.scrollLeft + box.clientWidth) / across + margin;
  const top = box.scrollTop / down - margin;
  const bottom = (box.scrollTop + box.clientHeight) / down + margin;
  const texts = [];
  // The node that changed is ringed at any zoom, a ring of the same size on
  // the screen however far the drawing is shrunk.
  const changed = svg.querySelector(`circle[data-key="${followed.get(box)}"]`);
  if (changed !== null) {
    const ring = document.createElementNS(svgNamespace, 'ellipse');
    ring.setAttribute('class', 'changed');
    for (const [name, value] of [['cx', changed.getAttribute('cx')], ['cy', changed.getAttribute('cy')],
      ['rx', String(Math.max(18, kRing / across))], ['ry', String(Math.max(18, kRing / down))]]) {
      ring.setAttribute(name, value);
    }
    texts.push(ring);
  }
  if (list) {
    texts.push(...wordsIn(svg, { left, right, top, bottom }));
  }
  const labelled = list || svg.querySelector('text[data-label]') !== null;
  const circles = labelled || Math.min(across, down) < kReadable ? [] : svg.querySelectorAll('circle');
  for (let at = firstFrom(circles, left, 'cx'); at < circles.length; at += 1) {
    const circle = circles[at];
    const x = Number(circle.getAttribute('cx'));
    if (x > right) {
      break;
    }
    const y = Number(circle.getAttribute('cy'));
    const number = x >= left && y >= top && y <= bottom ? numberOf(circle) : undefined;
    if (number !== undefined) {
      const text = document.createElementNS(svgNamespace, 'text');
      text.setAttribute('x', String(x));
      text.setAttribute('y', String(y + 5));
      text.textContent = number;
      texts.push(text);
    }
  }
  numbers.replaceChildren(...texts);
  fitNumbers(numbers);
}

// The words of a list's hidden labels that lie within `sight` (in the
// drawing's units), as text for the overlay. The picture code writes a
// row's boxes from left to right, their labels with them, so a search by
// halves finds the first in sight among thousands.
function wordsIn(svg, { left, right, top, bottom }) {
  const labels = svg.querySelectorAll('text[data-label]');
  const words = [];
  for (let at = firstFrom(labels, left, 'x'); at < labels.length; at += 1) {
    const label = labels[at];
    const x = Number(label.getAttribute('x'));
    if (x > right) {
      break;
    }
    const y = Number(label.getAttribute('y'));
    if (y >= top && y <= bottom) {
      const word = document.createElementNS(svgNamespace, 'text');
      word.setAttribute('class', 'word');
      word.setAttribute('x', String(x));
      word.setAttribute('y', String(y));
      word.textContent = label.textContent;
      words.push(word);
    }
  }
  return words;
}

// The boxes whose numbers are written again at the next frame, once each
// however often asked: the box's size and scroll read then cost no layout
// of their own, the frame laying the page out anyway. A long list's are
// written so, the last of its drawing put in just before.
const toWrite = new Set();
function writeAtNextFrame(box) {
  if (toWrite.size === 0) {
    window.requestAnimationFrame(() => {
      for (const each of toWrite) {
        // Those it should not write (a small drawing, a list with its
        // words) it takes away.
        const svg = each.firstElementChild;
        if (svg?.tagName.toLowerCase() === 'svg') {
          writeNumbers(each, svg, drawnScales(svg));
        }
      }
      toWrite.clear();
    });
  }
  toWrite.add(box);
}

// The first of `elements` whose `across` attribute (a centre's x) is not
// left of `left`. A tree's circles are written from left to right, as the
// picture code lays the tree out in order, and so are a list's boxes; a
// search by halves then reads a few of thousands.
function firstFrom(elements, left, across) {
  let low = 0;
  let high = elements.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (Number(elements[middle].getAttribute(across)) < left) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The number a node's circle stands for: its own data-number in the state,
// in a step that of the state's node of the same key (the step's drawing
// carries none).
function numberOf(circle) {
  return circle.dataset.number
    ?? document.querySelector(`[data-role="state"] circle[data-key="${circle.dataset.key}"]`)?.dataset.number;
}

// A number wider than four digits is written narrower, to fit in its
// node's circle, rather than spill over its neighbours.
export function fitNumbers(container) {
  for (const text of container.querySelectorAll('svg:not(.list) text[data-label]:not(.height), svg.numbers > text:not(.word)')) {
    const wide = text.textContent.length > 4;
    setAttribute(text, 'textLength', wide ? '26' : null);
    setAttribute(text, 'lengthAdjust', wide ? 'spacingAndGlyphs' : null);
    setAttribute(text, 'font-size', wide ? String(Math.max(8, Math.round(52 / text.textContent.length))) : null);
  }
}

// Keeps the node at (x, y), in the drawing's units, in the middle of the box.
function centreOn(box, [across, down], x, y) {
  box.scrollLeft = x * across - box.clientWidth / 2;
  box.scrollTop = y * down - box.clientHeight / 2;
}

// Shows the drawing in `box` at the page's zoom. `follow`, the key of the
// node that changed, is brought into sight in a tree; `keep`, a point of the
// drawing, stays where it was in the box (a zoom step). A box the zoom does
// not act on (the states before and after an operation) keeps its drawing
// as drawn.
export function showZoomed(box, { follow, keep } = {}) {
  if (!zoomed.has(box)) {
    return;
  }
  const svg = box.firstElementChild;
  shown.add(box);
  if (svg === null || svg.tagName.toLowerCase() !== 'svg') {
    box.parentElement.querySelector(':scope > .numbers-over > svg')?.replaceChildren();
    return;
  }
  fitNumbers(box);
  if (!box.classList.contains('large')) {
    setSize(svg, '', '');
    setAttribute(svg, 'preserveAspectRatio', null);
    writeNumbers(box, svg, [1, 1]);
    return;
  }
  const list = svg.classList.contains('list');
  const scale = scales(box, svg, list);
  const width = Number(svg.getAttribute('width'));
  const height = Number(svg.getAttribute('height'));
  // Fitted to the width, a drawing is cut to the pixel, so that it never
  // spills over its box by a fraction.
  setSize(svg, `${zoom.fit && !list ? Math.floor(width * scale[0]) : width * scale[0]}px`, `${height * scale[1]}px`);
  setAttribute(svg, 'preserveAspectRatio', scale[0] === scale[1] ? null : 'none');
  if (keep !== undefined) {
    box.scrollLeft = keep.x * scale[0] - keep.left;
    box.scrollTop = keep.y * scale[1] - keep.top;
  } else if (!list && follow !== undefined) {
    followed.set(box, follow);
    const node = svg.querySelector(`circle[data-key="${follow}"]`);
    if (node !== null) {
      centreOn(box, scale, Number(node.getAttribute('cx')), Number(node.getAttribute('cy')));
    }
  }
  if (list) {
    writeAtNextFrame(box);
  } else {
    writeNumbers(box, svg, scale);
  }
  if (document.activeElement === box) {
    showFocused(box);
  }
}

// Every drawing box shown again at the page's zoom, each keeping the point
// at its middle where it is.
function zoomAll() {
  document.body.classList.toggle('fit', zoom.fit);
  $('fit').textContent = zoom.fit ? 'Own size' : 'Fit the whole';
  $('fit').setAttribute('aria-pressed', String(zoom.fit));
  for (const box of shown) {
    const svg = box.firstElementChild;
    if (svg === null || !box.classList.contains('large')) {
      continue;
    }
    const [across, down] = drawnScales(svg);
    const left = box.clientWidth / 2;
    const top = box.clientHeight / 2;
    showZoomed(box, { keep: { x: (box.scrollLeft + left) / across, y: (box.scrollTop + top) / down, left, top } });
  }
}

// One step in (+1) or out (-1), from the own size or from the fit.
function step(by) {
  if (zoom.fit) {
    zoom.fit = false;
  }
  zoom.steps = Math.max(-kMostSteps, Math.min(kMostSteps, zoom.steps + by));
  zoomAll();
}

function toggleFit() {
  zoom.fit = !zoom.fit;
  zoomAll();
}

// The number of the node that changed, beside it, while the keyboard is in
// its drawing.
function showFocused(box) {
  const tip = $('node-number');
  const circle = box.querySelector(`circle[data-key="${followed.get(box)}"]`);
  const number = circle === null || !box.classList.contains('large') ? undefined : numberOf(circle);
  tip.hidden = number === undefined;
  if (number !== undefined) {
    const place = circle.getBoundingClientRect();
    tip.textContent = number;
    tip.style.left = `${place.right + kRing}px`;
    tip.style.top = `${place.bottom + kRing}px`;
  }
}

// The number of the node under the pointer, beside it.
function showPointed(event, tip) {
  const circle = event.target.closest?.('.drawing circle');
  const number = circle ? numberOf(circle) : undefined;
  tip.hidden = number === undefined;
  if (number !== undefined) {
    tip.textContent = number;
    tip.style.left = `${event.clientX + 12}px`;
    tip.style.top = `${event.clientY + 12}px`;
  }
}

// Wires the zoom's buttons, the wheel and the keys of the drawing boxes
// `boxes` (their ids).
export function startZoom(boxes) {
  $('zoom-in').addEventListener('click', () => step(1));
  $('zoom-out').addEventListener('click', () => step(-1));
  $('fit').addEventListener('click', toggleFit);
  const tip = $('node-number');
  document.addEventListener('pointerover', (event) => showPointed(event, tip));
  for (const id of boxes) {
    const box = $(id);
    zoomed.add(box);
    // The box and the overlay of its numbers, in a frame of their own.
    const frame = document.createElement('div');
    frame.className = 'drawing-frame';
    box.replaceWith(frame);
    const overlay = document.createElement('div');
    overlay.className = 'numbers-over';
    overlay.setAttribute('aria-hidden', 'true');
    overlay.append(document.createElementNS(svgNamespace, 'svg'));
    overlay.firstElementChild.setAttribute('class', 'numbers');
    frame.append(box, overlay);
    box.addEventListener('focus', () => showFocused(box));
    box.addEventListener('blur', () => {
      tip.hidden = true;
    });
    box.addEventListener('wheel', (event) => {
      if ((event.ctrlKey || event.metaKey) && box.classList.contains('large')) {
        event.preventDefault();
        step(event.deltaY < 0 ? 1 : -1);
      }
    }, { passive: false });
    box.addEventListener('keydown', (event) => {
      const by = { '+': 1, '=': 1, '-': -1 }[event.key];
      if (by !== undefined && box.classList.contains('large') && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        event.stopPropagation();
        step(by);
      }
    });
    // The numbers in sight are written again once a frame while it scrolls.
    box.addEventListener('scroll', () => writeAtNextFrame(box));
  }
}
