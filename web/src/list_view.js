// Draws a list: the SVG that the glue writes with the docs' picture code, a
// row of boxes joined by their links, put into its container. Each box glides
// from where the drawing before had it, matched by its key (who the node
// is), so a node linked in or unlinked opens or closes a gap that the others
// move across.

import { fadeIn, glide } from './tree_view.js';

// Past this many nodes the row is drawn at its own size in a box that pans,
// as a large tree is; scaled to fit, the words would be too small to read.
const kMostFitted = 12;
// Past this many nodes the boxes jump to their places instead of gliding.
const kMostGliding = 200;

function places(container) {
  const found = new Map();
  for (const box of container.querySelectorAll('rect[data-key]')) {
    found.set(box.dataset.key, Number(box.getAttribute('x')));
  }
  return found;
}

export function drawList(container, svg, { animate = true } = {}) {
  const before = animate ? places(container) : new Map();
  container.innerHTML = svg;
  const boxes = container.querySelectorAll('rect[data-key]');
  container.classList.toggle('large', boxes.length > kMostFitted);
  if (before.size === 0 || boxes.length > kMostGliding) {
    return;
  }
  const labels = new Map();
  for (const label of container.querySelectorAll('text[data-label]')) {
    labels.set(label.dataset.label, [...(labels.get(label.dataset.label) ?? []), label]);
  }
  for (const box of boxes) {
    const old = before.get(box.dataset.key);
    const dx = old === undefined ? 0 : old - Number(box.getAttribute('x'));
    if (dx !== 0) {
      glide(box, dx, 0);
      for (const label of labels.get(box.dataset.key) ?? []) {
        glide(label, dx, 0);
      }
    }
  }
  for (const line of container.querySelectorAll('line, path.head')) {
    fadeIn(line);
  }
}
