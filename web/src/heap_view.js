// Draws the heap: its tree above, its array of slots below, as the glue's
// picture has them. The values glide as a tree's nodes do (each value keeps
// its key through the swaps), and a step that swaps two slots joins their
// boxes with an arc, so the two array slots of a swap read at a glance.

import { drawTree, svgNamespace } from './tree_view.js';

export function drawHeap(container, svg, options = {}) {
  drawTree(container, svg, options);
  const marked = [...container.querySelectorAll('rect[data-mark]')];
  if (marked.length !== 2) {
    return;
  }
  const [first, second] = marked.map((box) => ({
    x: Number(box.getAttribute('x')) + Number(box.getAttribute('width')) / 2,
    y: Number(box.getAttribute('y')) + Number(box.getAttribute('height')),
  }));
  const arc = container.ownerDocument.createElementNS(svgNamespace, 'path');
  const depth = 10 + Math.abs(second.x - first.x) / 8;
  arc.setAttribute('d', `M ${first.x} ${first.y} Q ${(first.x + second.x) / 2} ${first.y + depth} ${second.x} ${second.y}`);
  arc.setAttribute('class', 'swap');
  arc.setAttribute('fill', 'none');
  marked[0].parentNode.appendChild(arc);
}
