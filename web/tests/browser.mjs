// Opens the built page in Debian's headless chromium through puppeteer-core,
// with no network: every request outside the page's folder and every console
// message is collected, for the tests to find none.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

import { chooseSandbox, forceVariable } from './sandbox.mjs';

export const pagePath = process.env.STRUCTURES_PAGE ?? path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/page/index.html');

function chromiumPath() {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('chromium was not found on the PATH (Debian: apt-get install chromium)');
}

// The sandbox choice, made and told once per process.
let sandboxChosen;
function sandboxChoice() {
  if (sandboxChosen === undefined) {
    sandboxChosen = chooseSandbox({ forced: process.env[forceVariable], uid: process.getuid?.() });
    console.log(`chromium runs ${sandboxChosen.sandbox ? 'in its sandbox' : 'without its sandbox'}: ${sandboxChosen.reason}`);
  }
  return sandboxChosen;
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'structures-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  const { sandbox, reason } = sandboxChoice();
  if (!sandbox) {
    args.push('--no-sandbox');
  }
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    const choice = reason.startsWith(forceVariable) ? reason : `${reason}; ${forceVariable}=on or off forces the choice`;
    throw new Error(`chromium did not start ${sandbox ? 'in' : 'without'} its sandbox (${choice}): ${error.message}`);
  }
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab on the page at `fragment`, ready; its `seen` lists the console
// messages and the requests outside the page's folder.
export async function openPage(browser, fragment = '', { width = 1400, height = 900 } = {}) {
  const tab = await browser.newPage();
  await tab.setViewport({ width, height });
  const seen = { console: [], outside: [], errors: [] };
  const folder = pathToFileURL(path.dirname(pagePath)).href;
  tab.on('console', (message) => seen.console.push(message.text()));
  tab.on('pageerror', (error) => seen.errors.push(String(error)));
  tab.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(`${folder}/`) && !url.startsWith('data:')) {
      seen.outside.push(url);
    }
  });
  await tab.goto(`${pathToFileURL(pagePath).href}${fragment}`);
  await tab.waitForSelector('html[data-ready="1"]');
  tab.seen = seen;
  return tab;
}

// One browser and one tab on the page, for the tests of a file to share:
// {chromium, tab}. closeShared fails the file if the page wrote to the
// console or asked for anything outside its folder, then closes them.
export async function openShared() {
  const chromium = await launch();
  return { chromium, tab: await openPage(chromium.browser) };
}

export async function closeShared({ chromium, tab }) {
  assert.deepEqual(tab.seen, { console: [], outside: [], errors: [] }, 'the page wrote to the console or reached outside its folder');
  await chromium.close();
}

// Goes to another fragment in the same tab and waits until it is drawn (a
// fragment the page already shows changes nothing).
export async function goTo(tab, fragment) {
  await tab.evaluate((next) => {
    if (window.location.hash !== next) {
      document.documentElement.dataset.ready = '0';
      window.location.hash = next;
    }
  }, fragment);
  await tab.waitForSelector('html[data-ready="1"]');
}

// The shape the page draws as its current state, read from the SVG's
// attributes alone: a tree as nested text "(left number right)", "." for an
// empty subtree; a heap as its used slots' values, in slot order.
export async function drawnShape(tab) {
  return tab.evaluate(() => {
    const state = document.querySelector('[data-role="state"]');
    const slots = [...state.querySelectorAll('[data-slot]')];
    if (document.body.dataset.structure === 'heap') {
      return slots.filter((slot) => slot.hasAttribute('data-value'))
        .sort((a, b) => Number(a.dataset.slot) - Number(b.dataset.slot))
        .map((slot) => Number(slot.dataset.value));
    }
    const numbers = new Map();
    for (const node of state.querySelectorAll('[data-number]')) {
      numbers.set(node.id, Number(node.dataset.number));
    }
    const children = new Map();
    const hasParent = new Set();
    for (const link of state.querySelectorAll('[data-parent]')) {
      children.set(`${link.dataset.parent}/${link.dataset.side}`, link.dataset.child);
      hasParent.add(link.dataset.child);
    }
    const roots = [...numbers.keys()].filter((id) => !hasParent.has(id));
    const write = (id) => (id === undefined ? '.'
      : `(${write(children.get(`${id}/left`))} ${numbers.get(id)} ${write(children.get(`${id}/right`))})`);
    return roots.length === 0 ? '.' : roots.length === 1 ? write(roots[0]) : `several roots: ${roots.join(' ')}`;
  });
}

// Every element of the page's current state that has an id or a data-link, as
// a record of its attributes, for shapes.mjs's listShape.
export async function drawnElements(tab) {
  return tab.evaluate(() => [...document.querySelectorAll('[data-role="state"] [id], [data-role="state"] [data-link]')]
    .map((element) => Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value]))));
}
