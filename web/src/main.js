// The page's entry: starts the compiled modules (their script, written into
// the page before this one, defines createStructures, and createFaults for
// the modules with planted faults), hands them to the controller, the
// comparison and the growth view, starts the terminal, and routes the
// address to them. A module's line on standard error (the heap's "not
// enough memory") is shown beside the input box, never on the console.

import { closeCompare, openCompare, startCompare } from './compare.js';
import { openPage, startPage } from './controller.js';
import { makeEngine } from './engine.js';
import { withFaults } from './faults.js';
import { isCompareFragment } from './fragment.js';
import { closeGrowth, isGrowthFragment, openGrowth, startGrowth } from './growth_view.js';
import { browsersTurn } from './slices.js';
import { messageIn } from './structure_view.js';
import { openTerminal, prepareTerminal, startTerminal } from './terminal.js';

// What a module writes is a refusal ("not enough memory"), said in red, as
// is a page that could not start.
const setMessage = messageIn('message');
const shown = (text) => setMessage(text, true);

// Puts `fragment` in the address, as a new entry of the browser's history
// (a structure's state: Back goes to the state before) or in place of the
// one there (a run, whose every key would otherwise be an entry). Neither
// way tells the page of it, so the router hears only the address changed
// from outside: a link followed, Back and Forward, an address typed. False
// when the browser refused it, as it does a link of megabytes.
function writeAddress(fragment, { replace }) {
  if (window.location.hash === fragment) {
    return true;
  }
  try {
    window.history[replace ? 'replaceState' : 'pushState'](null, '', fragment);
    return true;
  } catch {
    return false;
  }
}

// The page starts in turns of the browser, each step a task of its own
// rather than one long task that holds the page: each module's factory
// (its runtime's script compiled at its first call, its WebAssembly then
// compiled off the page's thread), then the views, then what the address
// names.
async function main() {
  prepareTerminal(window.location.hash);
  await browsersTurn();
  const made = globalThis.createStructures({ print: shown, printErr: shown });
  await browsersTurn();
  // The modules with planted faults, which the fault mode runs instead.
  const faultyMade = globalThis.createFaults({ print: shown, printErr: shown });
  const [module, faulty] = await Promise.all([made, faultyMade]);
  const engine = withFaults(makeEngine(module), makeEngine(faulty));
  if (!engine.start()) {
    shown('The structures could not be made: memory ran out.');
  }
  // The tests' way to make the N-th allocation of the modules fail, and the
  // N-th growth of a drawing's text.
  globalThis.failAllocation = (nth) => engine.failAllocation(nth);
  globalThis.failSvgGrowth = (nth) => engine.failSvgGrowth(nth);
  startPage(engine, (fragment) => writeAddress(fragment, { replace: false }));
  startCompare(engine, (fragment) => writeAddress(fragment, { replace: false }));
  startTerminal((fragment) => writeAddress(fragment, { replace: true }));
  startGrowth(engine, (fragment) => writeAddress(fragment, { replace: false }));
  await browsersTurn();
  // The page shows what the address names: a growth link the growth view,
  // two structures compared, or any other view; a run's link is the
  // terminal's too.
  const route = (options) => {
    if (isGrowthFragment(window.location.hash)) {
      closeCompare();
      openGrowth(window.location.hash);
      return;
    }
    closeGrowth();
    if (isCompareFragment(window.location.hash)) {
      openCompare(window.location.hash);
      return;
    }
    closeCompare();
    openPage(window.location.hash, options);
    openTerminal(window.location.hash, options);
  };
  window.addEventListener('hashchange', () => route({ followed: true }));
  route();
}

main().catch((error) => {
  shown(`The page could not start: ${error}`);
  document.documentElement.dataset.ready = '1';
});
