// Draws a list: the SVG that the glue writes with the docs' picture code, a
// row of boxes joined by their links, put into its container. Each box glides
// from where the drawing before had it, matched by its key (who the node
// is), so a node linked in or unlinked opens or closes a gap that the others
// move across.

const kGlide = 300;  // ms from the old place to the new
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

function glide(element, dx) {
  if (typeof element.animate === 'function') {
    element.animate([{ transform: `translate(${dx}px, 0)` }, { transform: 'translate(0, 0)' }],
      { duration: kGlide, easing: 'ease-in-out' });
  }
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
      glide(box, dx);
      for (const label of labels.get(box.dataset.key) ?? []) {
        glide(label, dx);
      }
    }
  }
  for (const line of container.querySelectorAll('line, path.head')) {
    if (typeof line.animate === 'function') {
      line.animate([{ opacity: 0 }, { opacity: 1 }], { duration: kGlide });
    }
  }
}
