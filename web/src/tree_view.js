// Draws a tree: the SVG that the glue writes with the docs' picture code,
// put into its container, each node gliding from where the drawing before
// had it. Nodes are matched by their key (who the node is), not by their
// number, so of two equal numbers each moves to its own place.

const kGlide = 300;  // ms from the old place to the new
// Past this many nodes the drawing is too small to follow a node by eye, and
// gliding them all would slow the page: they jump to their places.
const kMostGliding = 200;

// Where each keyed node of `container`'s drawing stands now.
function places(container) {
  const found = new Map();
  for (const circle of container.querySelectorAll('circle[data-key]')) {
    found.set(circle.dataset.key, { x: Number(circle.getAttribute('cx')), y: Number(circle.getAttribute('cy')) });
  }
  return found;
}

function glide(element, dx, dy) {
  if (typeof element.animate === 'function') {
    element.animate([{ transform: `translate(${dx}px, ${dy}px)` }, { transform: 'translate(0, 0)' }],
      { duration: kGlide, easing: 'ease-in-out' });
  }
}

// Replaces the drawing in `container` by `svg`, text from the glue, and lets
// the nodes that were there before glide to their new places.
export function drawTree(container, svg, { animate = true } = {}) {
  const gliding = animate && !container.classList.contains('large');
  const before = gliding ? places(container) : new Map();
  container.innerHTML = svg;
  // Scaled to fit, a large tree would be a thin line of specks: it is drawn
  // at about its own size instead, in a box that scrolls.
  const nodes = container.querySelectorAll('circle').length;
  container.classList.toggle('large', nodes > kMostGliding);
  if (before.size === 0 || nodes > kMostGliding) {
    return;
  }
  const labels = new Map();
  for (const label of container.querySelectorAll('text[data-label]')) {
    const list = labels.get(label.dataset.label) ?? [];
    list.push(label);
    labels.set(label.dataset.label, list);
  }
  for (const circle of container.querySelectorAll('circle[data-key]')) {
    const old = before.get(circle.dataset.key);
    if (old === undefined) {
      continue;
    }
    const dx = old.x - Number(circle.getAttribute('cx'));
    const dy = old.y - Number(circle.getAttribute('cy'));
    if (dx === 0 && dy === 0) {
      continue;
    }
    glide(circle, dx, dy);
    for (const label of labels.get(circle.dataset.key) ?? []) {
      glide(label, dx, dy);
    }
  }
  for (const line of container.querySelectorAll('line')) {
    if (typeof line.animate === 'function') {
      line.animate([{ opacity: 0 }, { opacity: 1 }], { duration: kGlide });
    }
  }
}
