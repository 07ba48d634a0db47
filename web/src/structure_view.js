// What the structure's page (controller.js) and each side of the comparison
// (compare.js) show alike of a structure: its drawing, its count, the
// checker's verdict, the buttons of its history's operations and a message;
// and which of their buttons a key in the value box or an undo key stands for.

import { element } from './element.js';
import { drawHeap } from './heap_view.js';
import { entryText } from './history.js';
import { drawList } from './list_view.js';
import { structureOf } from './structures.js';
import { drawTree } from './tree_view.js';

// The view that draws a structure whose row's `view` (structures.js) is
// `name`. A list hides its words past the most nodes the glue draws a tree's
// numbers for, as a tree is then drawn without them.
export function viewOf(engine, name) {
  if (name === 'list') {
    return (container, svg, options) => drawList(container, svg, { mostLabelled: engine.mostLabelled, ...options });
  }
  return name === 'tree' ? drawTree : drawHeap;
}

// How many nodes `kind` holds, the heap's out of its slots.
export function countText(engine, kind) {
  return `${engine.count(kind)} ${structureOf(kind).takes ? `of ${engine.heapSlots} slots used` : 'nodes'}`;
}

// Writes in `element` what the checker says of `kind` now.
export function showVerdict(element, engine, kind) {
  const holds = engine.stateHolds(kind);
  element.textContent = holds ? engine.stateVerdict(kind) : `FAILURE: the checker rejects this state. ${engine.stateVerdict(kind)}`;
  element.className = holds ? 'holds' : 'failure';
}

// A writer of messages in the element `id`: what was done is said in the
// page's own colour, what was refused (`refused`) in red.
export function messageIn(id) {
  return (text, refused = false) => {
    const element = document.getElementById(id);
    element.textContent = text ?? '';
    element.classList.toggle('refused', refused);
  };
}

// The history's operations `from` to `to` - 1 as list items, each a button
// titled `title(at)` that calls `click(at)`; the one numbered `shownAt`,
// whose steps are shown, is marked.
export function historyItems(history, { from, to, shownAt, title, click }) {
  return Array.from({ length: to - from }, (_, index) => {
    const at = from + index;
    const button = element(document, 'button', {
      type: 'button', textContent: entryText(history, at), title: title(at),
    });
    if (at === shownAt) {
      button.setAttribute('aria-current', 'step');
    }
    button.addEventListener('click', () => click(at));
    return element(document, 'li', {}, [button]);
  });
}

// The button a key in the value box stands for: Enter inserts, Shift+Enter
// deletes and Ctrl+Enter (or Command+Enter) looks up; null for any other key.
export function boxKeyAction(event) {
  if (event.key !== 'Enter' || event.altKey) {
    return null;
  }
  return event.ctrlKey || event.metaKey ? 'lookup' : event.shiftKey ? 'delete' : 'insert';
}

// What an undo key stands for: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo
// (the Command key too); null for any other key.
export function undoKeyAction(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) {
    return null;
  }
  const key = event.key.toLowerCase();
  return key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' && !event.shiftKey ? 'redo' : null;
}
