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
import { shapeOf } from './shapes.mjs';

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

// Every element of the page's current state as a record of its attributes,
// its tag's name as `name`, for shapes.mjs's shapeOf.
export async function drawnElements(tab) {
  return tab.evaluate(() => [...document.querySelectorAll('[data-role="state"] *')].map((element) => ({
    name: element.tagName,
    ...Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value])),
  })));
}

// Types `value`, if given, into the box (a number's or a word's) and presses
// the button whose id is `button`; resolves once no drawing is still being
// put in (a large one goes in over several turns, its box busy meanwhile).
export async function typeAndPress(tab, button, value) {
  if (value !== undefined) {
    await tab.$eval('#value', (input, typed) => { input.value = typed; }, String(value));
  }
  await tab.click(`#${button}`);
  await tab.waitForFunction(() => document.querySelector('.drawing[aria-busy="true"]') === null);
}

// The shape the page draws as its current state, read from the SVG's
// attributes alone, as shapeOf reads a structure's drawing.
export async function drawnShape(tab) {
  const kind = await tab.evaluate(() => document.body.dataset.structure);
  return shapeOf(await drawnElements(tab), kind);
}

// The state's drawing to the attribute, but for who the nodes are.
export const stateMarkup = (tab) => tab.$eval('[data-role="state"]',
  (state) => state.innerHTML.replace(/ data-(key|label)="[0-9]+"/g, ''));

// A tab opened at `tab`'s link draws the same state, to the attribute, and
// keeps the link; it writes nothing to the console and asks for nothing
// outside the page's folder.
export async function assertLinkReplays(browser, tab) {
  const link = await tab.evaluate(() => window.location.hash);
  const other = await openPage(browser, link);
  assert.deepEqual(await drawnShape(other), await drawnShape(tab));
  assert.equal(await stateMarkup(other), await stateMarkup(tab));
  assert.equal(await other.evaluate(() => window.location.hash), link);
  assert.deepEqual(other.seen, { console: [], outside: [], errors: [] });
  await other.close();
}
