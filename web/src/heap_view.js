// Draws the heap: its tree above, its array of slots below, as the glue's
// picture has them. The values glide as a tree's nodes do (each value keeps
// its key through the swaps), and a step that swaps two slots joins their
// boxes with an arc, so the two array slots of a swap read at a glance. The
// arc rises from the boxes' tops into the gap between the tree and the
// array, where nothing is written: below the boxes are their slot numbers,
// above the gap the tree's lowest nodes.

import { drawTree, svgNamespace } from './tree_view.js';

const kRise = 16;  // the arc's highest point above the boxes, within the gap of 24

export function drawHeap(container, svg, { whole = () => {}, ...options } = {}) {
  drawTree(container, svg, {
    ...options,
    whole: () => {
      drawArc(container);
      whole();
    },
  });
}

function drawArc(container) {
  const marked = [...container.querySelectorAll('rect[data-mark]')];
  if (marked.length !== 2) {
    return;
  }
  const [first, second] = marked.map((box) => ({
    x: Number(box.getAttribute('x')) + Number(box.getAttribute('width')) / 2,
    y: Number(box.getAttribute('y')),
  }));
  const arc = container.ownerDocument.createElementNS(svgNamespace, 'path');
  // A quadratic curve peaks halfway to its control point.
  arc.setAttribute('d', `M ${first.x} ${first.y} Q ${(first.x + second.x) / 2} ${first.y - 2 * kRise} ${second.x} ${second.y}`);
  arc.setAttribute('class', 'swap');
  arc.setAttribute('fill', 'none');
  marked[0].parentNode.appendChild(arc);
}
