// What the page prints of a structure: the steps of its last operation, one
// block each, with its caption, its checker's verdict, its drawing and the
// drawing's legend, and none of the controls (style.css's print rules hide
// them). The blocks are made when asked for, by the Print button or the
// browser's own print, as each is a drawing of its own.

import { element } from './element.js';
import { showStepLegend } from './legend.js';

// Fills `section` with the steps of `engine`'s last operation on the
// structure `structure` (a row of structures.js), each drawn by `draw`, its
// view; `history` is its history as the page lists it.
export function fillPrint(section, engine, { structure, draw, history }) {
  const document = section.ownerDocument;
  const frames = engine.frames();
  const heading = element(document, 'h2', {
    textContent: frames.length === 0 ? `The ${structure.noun}: no steps to print yet.`
      : `The ${structure.noun}: the ${frames.length} steps of the last operation. Its history: ${history}.`,
  });
  section.replaceChildren(heading, ...frames.map((frame, at) => {
    const drawing = element(document, 'div', { className: 'drawing' });
    const legend = element(document, 'div', { className: 'legend' });
    const block = element(document, 'article', { className: 'print-step' }, [
      element(document, 'h3', { textContent: `Step ${at + 1} of ${frames.length}: ${frame.caption}.` }),
      element(document, 'p', { className: frame.holds ? 'holds' : 'broken', textContent: frame.verdict }),
      drawing,
      legend,
    ]);
    draw(drawing, engine.frameSvg(at), { animate: false });
    showStepLegend(legend, drawing, structure, frame);
    return block;
  }));
}
