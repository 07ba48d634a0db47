// Draws a list: the SVG that the glue writes with the docs' picture code, a
// row of boxes joined by their links, put into its container. The drawing
// is changed in place, as a tree's is (tree_view.js): a box keeps its
// element, matched by its key (who the node is), and glides from where the
// drawing before had it, so a node linked in or unlinked opens or closes a
// gap that the others move across. Where the boxes are is read from the
// drawing's text, never from the page's layout, so an operation costs the
// browser no layout of its own.

import { drawInPlace } from './tree_view.js';
import { showZoomed } from './zoom_view.js';

// Past this many nodes the row is drawn at its own size in a box that pans,
// as a large tree is; scaled to fit, the words would be too small to read.
const kMostFitted = 12;
// Past this many boxes moved they jump to their places instead of gliding.
const kMostGliding = 200;
// Calls `whole()` once the drawing is whole, which `inTurns` lets take
// several turns of the browser (drawInPlace). Past `mostLabelled` boxes the
// words in the boxes are hidden, and those the box shows written over it
// (zoom_view.js), as a large tree's numbers are: the browser lays every word
// of a drawing out again whenever its size changes, which a list's does at
// each insertion.
export function drawList(container, svg, { animate = true, inTurns = false, mostLabelled = Infinity, whole = () => {} } = {}) {
  drawInPlace(container, svg, {
    animate, inTurns, watched: false, mostGliding: kMostGliding, mostFitted: kMostFitted, mostLabelled, nodes: (line) => line.startsWith('<rect') && line.includes(' data-key="'),
    begun: () => showZoomed(container),
    whole: () => {
      showZoomed(container);
      whole();
    },
  });
}
