// The page's entry: starts the compiled modules (their script, written into
// the page before this one, defines createStructures) and hands them to the
// controller. A module's line on standard error (the heap's "not enough
// memory") is shown beside the input box, never on the console.

import { startPage } from './controller.js';
import { makeEngine } from './engine.js';
import { startTerminal } from './terminal.js';

async function main() {
  const shown = (text) => {
    document.getElementById('message').textContent = text;
  };
  const module = await globalThis.createStructures({ print: shown, printErr: shown });
  const engine = makeEngine(module);
  if (!engine.start()) {
    shown('The structures could not be made: memory ran out.');
  }
  // The tests' way to make the N-th allocation of the modules fail.
  globalThis.failAllocation = (nth) => engine.failAllocation(nth);
  startPage(engine, document, window);
  startTerminal(document, window);
}

main().catch((error) => {
  document.getElementById('message').textContent = `The page could not start: ${error}`;
  document.documentElement.dataset.ready = '1';
});
