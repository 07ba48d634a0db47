// The programs in the page's terminal, in headless chromium, read as a
// person sees them: every session typed key by key into the terminal writes
// on the screen what the native program writes for the same input and clock
// (expected_sessions.jsonl), byte for byte; every prompt is on the screen
// when the program waits; Ctrl-D ends the input; the address replays the
// run; and the picture beside the terminal shows what the program printed.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openPage } from './browser.mjs';
import { handedOver, linkOf, pieces, promptBeforeWait, prompts, sessions } from './sessions.mjs';

let chromium;
before(async () => {
  chromium = await launch();
});
after(async () => {
  await chromium.close();
});

// What a person reads in the terminal: the program's own bytes (standard
// output, standard error) apart from the echo of the keys and the command
// line, and the state of the run.
const screenNow = (tab) => tab.$eval('[data-role="terminal"]', (screen) => ({
  out: [...screen.querySelectorAll('.out')].map((span) => span.textContent).join(''),
  err: [...screen.querySelectorAll('.err')].map((span) => span.textContent).join(''),
  text: screen.textContent,
  state: screen.dataset.state,
  waits: Number(screen.dataset.waits),
  status: screen.dataset.status === undefined ? null : Number(screen.dataset.status),
  // The line being edited, read with the rest: a run can end between two reads.
  editing: screen.querySelector('.editing')?.textContent ?? null,
}));

// Waits until the run has waited more than `waits` times, or ended.
async function settle(tab, waits) {
  await tab.waitForFunction((before) => {
    const screen = document.querySelector('[data-role="terminal"]');
    return ['ended', 'failed'].includes(screen.dataset.state)
      || (screen.dataset.state === 'waiting' && Number(screen.dataset.waits) > before);
  }, { timeout: 20000 }, waits);
  return screenNow(tab);
}

async function press(tab, key) {
  if (key === '\x04') {
    await tab.keyboard.down('Control');
    await tab.keyboard.press('d');
    await tab.keyboard.up('Control');
  } else {
    const named = { '\n': 'Enter', '\t': 'Tab', '\b': 'Backspace' }[key];
    await (named !== undefined ? tab.keyboard.press(named) : tab.keyboard.type(key));
  }
}

// Types each of `keyPieces` (as line_discipline.js's pieces cuts the keys)
// into the terminal at a wait, calling `check(now, typed, piece)` on the
// screen first, `typed` being the keys typed so far. Returns the screen
// after the last piece.
async function typeAtWaits(tab, keyPieces, check) {
  let typed = '';
  let now = await settle(tab, 0);
  for (const piece of keyPieces) {
    await check(now, typed, piece);
    for (const key of piece) {
      await press(tab, key);
    }
    typed += piece;
    now = await settle(tab, now.waits);
  }
  return now;
}

const hash = (tab) => tab.evaluate(() => window.location.hash);
const pictureNumbers = (tab) => tab.$$eval('[data-role="program-picture"] text[data-label]:not(.height)',
  (labels) => labels.map((label) => Number(label.textContent)));

describe('each session typed key by key writes what the native program writes', () => {
  for (const session of sessions) {
    test(session.name, async () => {
      const tab = await openPage(chromium.browser, linkOf(session));
      await tab.focus('[data-role="terminal"]');
      const now = await typeAtWaits(tab, pieces(session.keys), async (screen, typed, piece) => {
        assert.equal(screen.state, 'waiting', `ended before ${JSON.stringify(piece)} was typed`);
        assert.ok(promptBeforeWait(session, screen.out), `waited after ${JSON.stringify(screen.out.slice(-60))}`);
        // After a line handed over with Ctrl-D its echo stays on the screen,
        // as at a terminal; after an Enter the prompt is the last thing there.
        const own = prompts[session.command.split(' ')[0]] ?? [''];
        assert.ok(typed.endsWith('\x04') || own.some((prompt) => screen.text.endsWith(prompt)),
          'the prompt is the last thing on the screen');
        assert.equal(decodeURIComponent((await hash(tab)).match(/;input=([^;]*)|$/)[1] ?? ''), handedOver(typed));
      });
      assert.equal(now.state, 'ended');
      assert.equal(now.out, session.out);
      assert.equal(now.err, session.err);
      assert.equal(now.status, session.status);
      assert.deepEqual(tab.seen, { console: [], outside: [], errors: [] });
      await tab.close();
    });
  }
});

describe('a link replays the run', () => {
  for (const name of ['wordbrowse-readme', 'numberset-readme', 'prunetree-deletes', 'wordtally-partial-line']) {
    test(name, async () => {
      const session = sessions.find((each) => each.name === name);
      const tab = await openPage(chromium.browser, linkOf(session, handedOver(session.keys)));
      const now = await settle(tab, 0);
      assert.deepEqual([now.state, now.out, now.err, now.status], ['ended', session.out, session.err, session.status]);
      assert.equal(await hash(tab), linkOf(session, handedOver(session.keys)));
      // The echo of the replayed keys is on the screen, each after its prompt.
      if (name === 'numberset-readme') {
        assert.ok(now.text.includes('S)earch: i\nEnter a number to insert: 5\n5->NULL\n'), now.text);
      }
      await tab.close();
    });
  }

  // The keys of a link may end in a line not yet handed over: the run
  // waits with that line in the line being typed, the structure drawn, and
  // the rest of the keys typed by hand finish the session.
  for (const [name, cut] of [['numberset-readme', 'i\n5\ni\n3'], ['wordtally-typed', 'the cat saw\nThe dog']]) {
    test(`${name}, its keys ending in an unfinished line`, async () => {
      const session = sessions.find((each) => each.name === name);
      assert.ok(session.keys.startsWith(cut));
      const tab = await openPage(chromium.browser, linkOf(session, cut));
      const now = await settle(tab, 0);
      assert.deepEqual([now.state, now.waits], ['waiting', 1]);
      const unfinished = cut.split('\n').at(-1);
      assert.equal(await tab.$eval('#terminal .editing', (line) => line.textContent), unfinished);
      assert.ok(now.text.endsWith(unfinished), now.text);
      assert.ok(await tab.$eval('[data-role="program-picture"]', (picture) => picture.childElementCount > 0));
      assert.match(await tab.$eval('#program-picture-caption', (caption) => caption.textContent), /waits for input/);
      await tab.focus('[data-role="terminal"]');
      for (const key of session.keys.slice(cut.length)) {
        await press(tab, key);
      }
      await tab.waitForFunction(() => document.getElementById('terminal').dataset.state === 'ended', { timeout: 20000 });
      const done = await screenNow(tab);
      assert.deepEqual([done.state, done.out, done.err, done.status], ['ended', session.out, session.err, session.status]);
      assert.equal(decodeURIComponent((await hash(tab)).match(/;input=([^;]*)/)[1]), handedOver(session.keys));
      await tab.close();
    });
  }

  test('a run without a time takes the clock and writes it into the link', async () => {
    const tab = await openPage(chromium.browser, '#run:balancetree');
    const first = await settle(tab, 0);
    const link = await hash(tab);
    const time = Number(link.match(/;time=([0-9]+)/)[1]);
    assert.ok(Math.abs(time - Date.now() / 1000) < 60, link);
    const again = await openPage(chromium.browser, link);
    assert.equal((await settle(again, 0)).out, first.out);
    await Promise.all([tab.close(), again.close()]);
  });
});

describe('the picture beside the terminal follows the run', () => {
  test('the tree drawn at each prompt is the one prunetree printed last', async () => {
    const session = sessions.find((each) => each.name === 'prunetree-deletes');
    const tab = await openPage(chromium.browser, linkOf(session));
    await tab.focus('[data-role="terminal"]');
    await typeAtWaits(tab, pieces(session.keys).slice(0, -1), async (now) => {
      const printed = now.out.split('Tree representation:\n').at(-1).split('\n').slice(0, -1).map(Number);
      assert.deepEqual((await pictureNumbers(tab)).sort((a, b) => a - b), printed.sort((a, b) => a - b));
    });
    await tab.close();
  });

  test('the list drawn and written at each prompt is the one numberset printed last', async () => {
    const session = sessions.find((each) => each.name === 'numberset-readme');
    const tab = await openPage(chromium.browser, linkOf(session));
    await tab.focus('[data-role="terminal"]');
    await typeAtWaits(tab, pieces(session.keys), async (now) => {
      const printed = now.out.match(/[-0-9>]*NULL\n/g)?.at(-1) ?? 'NULL\n';
      assert.equal(await tab.$eval('[data-role="program-list"]', (list) => list.textContent), printed);
      // The drawing's boxes, labelled in the list's order, say the same.
      const drawn = await tab.$$eval('[data-role="program-picture"] svg text[data-label]', (labels) => labels.map((label) => `${label.textContent}->`));
      assert.equal(`${drawn.join('')}NULL\n`, printed);
    });
    await tab.close();
  });

  test('a program that never waits shows the structure as it released it', async () => {
    const session = sessions.find((each) => each.name === 'balancetree');
    const tab = await openPage(chromium.browser, linkOf(session));
    const now = await settle(tab, 0);
    const inOrder = now.out.split('\n')[1].replace('Inorder traversal: ', '').trim().split(' ').map(Number);
    assert.deepEqual((await pictureNumbers(tab)).sort((a, b) => a - b), inOrder);
    await tab.close();
  });
});

// What the screen shows as a line is typed: the line being edited is the
// last thing on it, each key's echo in its place, a Backspace erasing the
// last character shown, and a line handed over (with Enter or Ctrl-D)
// staying as it was typed. wordtally writes nothing before the end of its
// input, so the screen after the first key is what was there before and the
// keys' echo.
describe('the line being edited, as the screen shows it after each key', () => {
  test('printable keys, Tab, Backspace, Ctrl-D mid-line and on an empty line', async () => {
    const tab = await openPage(chromium.browser, '#run:wordtally;time=1800000000');
    const before = (await settle(tab, 0)).text;
    await tab.focus('[data-role="terminal"]');
    const keys = 'cab\bt doh\b\bog\tx\x04 be\b\n\b\x04';
    for (let at = 1; at <= keys.length; at += 1) {
      await press(tab, keys[at - 1]);
      const typed = keys.slice(0, at);
      const now = await screenNow(tab);
      if (now.state === 'ended') {
        assert.equal(at, keys.length, `ended at ${JSON.stringify(typed)}`);
        break;
      }
      const shown = handedOver(typed).replaceAll('\x04', '');
      assert.equal(now.text, before + shown, JSON.stringify(typed));
      assert.equal(now.editing, handedOver(typed.split(/[\n\x04]/).at(-1)), JSON.stringify(typed));
    }
    const done = await settle(tab, 0);
    assert.deepEqual([done.state, done.out, done.status], ['ended', 'b\t1\ncat\t1\ndog\t1\nx\t1\n', 0]);
    await tab.close();
  });

  test('Escape leaves the terminal, and the line being edited stays as it was', async () => {
    const tab = await openPage(chromium.browser, '#run:numberset;time=1800000000');
    await settle(tab, 0);
    await tab.focus('[data-role="terminal"]');
    await tab.keyboard.type('p');
    await tab.keyboard.press('Escape');
    assert.equal(await tab.evaluate(() => document.activeElement.closest('#terminal')), null);
    // Keys typed now are the page's: space plays the steps, and none reaches the terminal.
    await tab.keyboard.type('q ');
    assert.equal(await tab.$eval('#terminal .editing', (line) => line.textContent), 'p');
    await tab.focus('[data-role="terminal"]');
    await tab.keyboard.press('Enter');
    const now = await settle(tab, 1);
    assert.ok(now.out.endsWith('NULL\nSelect Q)uit, P)rint, I)nsert, D)elete, or S)earch: '), now.out);
    assert.equal(decodeURIComponent((await hash(tab)).match(/;input=([^;]*)/)[1]), 'p\n');
    await tab.close();
  });
});

// A phone's keyboard, an input method, a dead key or a compose key type
// through the text box over the screen, not as key presses: the line on the
// screen follows each edit of the box, and the program is handed what was
// typed as UTF-8 bytes, as a terminal hands a typed é (C3 A9).
describe('text typed through the terminal\'s text box', () => {
  test('characters sent as text, composed, and corrected as a phone corrects them', async () => {
    const tab = await openPage(chromium.browser, '#run:wordtally;time=1800000000');
    await settle(tab, 0);
    await tab.focus('[data-role="terminal"]');
    assert.equal(await tab.evaluate(() => document.activeElement.dataset.role), 'terminal-input');
    const line = () => tab.$eval('#terminal .editing', (editing) => editing.textContent);
    // A character no key of the keyboard gives, as an input method sends it.
    await tab.keyboard.sendCharacter('é');
    await tab.keyboard.type(' caf');
    await tab.keyboard.sendCharacter('é');
    assert.equal(await line(), 'é café');
    // A dead key: the accent shown while it waits, then the letter it makes.
    const cdp = await tab.createCDPSession();
    await tab.keyboard.type(' ');
    await cdp.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
    assert.equal(await line(), 'é café ´');
    await cdp.send('Input.insertText', { text: 'á' });
    assert.equal(await line(), 'é café á');
    // A soft keyboard composes a word in the box, then puts a correction in its place.
    await tab.$eval('[data-role="terminal-input"]', (box) => {
      const edit = (value, type, isComposing, data) => {
        box.value = value;
        box.dispatchEvent(new InputEvent('input', { inputType: type, isComposing, data, bubbles: true }));
      };
      box.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
      edit(`${box.value} n`, 'insertCompositionText', true, 'n');
      edit(`${box.value}aïve`, 'insertCompositionText', true, 'naïve');
      box.dispatchEvent(new CompositionEvent('compositionend', { data: 'naïve' }));
      edit(box.value.replace(/naïve$/, 'naive'), 'insertReplacementText', false, 'naive');
    });
    assert.equal(await line(), 'é café á naive');
    assert.equal(await tab.$eval('[data-role="terminal-input"]', (box) => box.value), 'é café á naive');
    await tab.keyboard.press('Backspace');
    await tab.keyboard.type('e');
    await tab.keyboard.press('Enter');
    assert.equal(await tab.$eval('[data-role="terminal-input"]', (box) => box.value), '');
    await press(tab, '\x04');
    const done = await settle(tab, 0);
    assert.deepEqual([done.state, done.out, done.status], ['ended', 'café\t1\nnaive\t1\ná\t1\né\t1\n', 0]);
    assert.equal((await hash(tab)).match(/;input=([^;]*)/)[1], '%C3%A9%20caf%C3%A9%20%C3%A1%20naive%0A%04');
    await tab.close();
  });

  // A soft keyboard's Enter may come as a line end put in the box, with no
  // key pressed; it hands the line over as Enter does.
  test('a paste of lines, a line end put in the box, and the Ctrl-D button', async () => {
    const tab = await openPage(chromium.browser, '#run:wordtally;time=1800000000');
    await settle(tab, 0);
    await tab.focus('[data-role="terminal"]');
    const box = () => tab.$eval('[data-role="terminal-input"]', (input) => input.value);
    await tab.$eval('[data-role="terminal-input"]', (input) => {
      const clipboardData = new DataTransfer();
      clipboardData.setData('text/plain', 'the cat\r\nsaw the');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData, bubbles: true, cancelable: true }));
    });
    assert.equal(await tab.$eval('#terminal .editing', (editing) => editing.textContent), 'saw the');
    assert.equal(await box(), 'saw the');
    await tab.$eval('[data-role="terminal-input"]', (input) => {
      input.value += '\n';
      input.dispatchEvent(new InputEvent('input', { inputType: 'insertLineBreak', bubbles: true }));
    });
    assert.equal(await tab.$eval('#terminal .editing', (editing) => editing.textContent), '');
    assert.equal(await box(), '');
    await tab.keyboard.type('dog');
    await tab.click('#terminal-end');
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'terminal-input');
    await tab.click('#terminal-end');
    const done = await settle(tab, 0);
    assert.deepEqual([done.state, done.out], ['ended', 'cat\t1\ndog\t1\nsaw\t1\nthe\t2\n']);
    assert.equal((await hash(tab)).match(/;input=([^;]*)/)[1], encodeURIComponent('the cat\nsaw the\ndog\x04\x04'));
    await tab.close();
  });
});

// A program that has ended leaves no caret after its last prompt: the
// terminal says it has ended, with its status, on a line of its own, and a
// key typed then says how to run it again.
describe('the end of a run, on the screen', () => {
  for (const name of ['numberset-end-at-menu', 'wordbrowse-readme', 'pilesort', 'wordbrowse-no-argument']) {
    test(name, async () => {
      const session = sessions.find((each) => each.name === name);
      const tab = await openPage(chromium.browser, linkOf(session, handedOver(session.keys)));
      const now = await settle(tab, 0);
      assert.equal(now.state, 'ended');
      const ended = `${session.command.split(' ')[0]} ended with status ${session.status}.\n`;
      const end = (session.out + session.err).endsWith('\n') ? ended : `\n${ended}`;
      assert.ok(now.text.endsWith(`${session.err}${end}`) || now.text.endsWith(`${session.out}${end}`), now.text.slice(-200));
      assert.equal(await tab.$('#terminal .editing'), null);
      await tab.focus('[data-role="terminal"]');
      const again = `${now.text}The program has ended: press Run to run it again.\n`;
      for (const key of ['x', '\n', 'y']) {
        await press(tab, key);
        assert.equal((await screenNow(tab)).text, again, JSON.stringify(key));
      }
      assert.equal(await tab.$eval('[data-role="terminal-input"]', (box) => box.value), '');
      // Tab is no longer the terminal's: it goes on to the next control.
      await tab.keyboard.press('Tab');
      assert.equal(await tab.evaluate(() => document.activeElement.id), 'terminal-end');
      assert.equal((await screenNow(tab)).text, again);
      await tab.close();
    });
  }
});

// At 390 px, a phone's width, a run scrolls no page sideways: the terminal
// scrolls in its own box, its rows unwrapped, so that pilesort's array keeps
// its columns.
describe('each program\'s run at 390 px wide', () => {
  const names = ['wordtally-readme', 'wordbrowse-readme', 'numberset-readme', 'prunetree-deletes', 'balancetree', 'pilesort'];
  for (const name of names) {
    test(name, async () => {
      const session = sessions.find((each) => each.name === name);
      const tab = await openPage(chromium.browser, linkOf(session, handedOver(session.keys)), { width: 390, height: 844 });
      await settle(tab, 0);
      assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth) <= 390);
      // One line box for each line on the screen.
      const [rows, lines] = await tab.$eval('#terminal', (screen) => {
        const range = document.createRange();
        range.selectNodeContents(screen);
        const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
        return [tops.size, screen.textContent.split('\n').length - 1];
      });
      assert.equal(rows, lines);
      await tab.close();
    });
  }

  test('a prompt wider than the screen is scrolled to the caret', async () => {
    const session = sessions.find((each) => each.name === 'wordbrowse-readme');
    const tab = await openPage(chromium.browser, linkOf(session, 'F\n'), { width: 390, height: 844 });
    await settle(tab, 0);
    await tab.focus('[data-role="terminal"]');
    await tab.keyboard.type('b');
    await tab.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
    const [caret, screen] = await tab.evaluate(() => [document.querySelector('#terminal .editing').getBoundingClientRect(),
      document.getElementById('terminal').getBoundingClientRect()].map((box) => ({ left: box.left, right: box.right })));
    assert.ok(caret.left >= screen.left && caret.right <= screen.right, JSON.stringify({ caret, screen }));
    await tab.close();
  });
});

test('wordtally run from the form with the text box empty waits for the words typed', async () => {
  const tab = await openPage(chromium.browser, '#run:');
  await tab.select('#program', 'wordtally');
  assert.equal(await tab.$eval('#program-text', (box) => box.value), '');
  await tab.click('#program-run');
  const now = await settle(tab, 0);
  assert.equal(now.state, 'waiting');
  assert.match(now.text, /^\$ wordtally\n/);
  assert.doesNotMatch(await hash(tab), /stdin=|file=/);
  await tab.keyboard.type('the cat the');
  await tab.keyboard.press('Enter');
  await press(tab, '\x04');
  const done = await settle(tab, now.waits);
  assert.deepEqual([done.state, done.out, done.status], ['ended', 'cat\t1\nthe\t2\n', 0]);
  await tab.close();
});

// Once a program has ended, the picture beside the terminal is the
// structure as the program released it: what the program printed of it
// last, for every program.
describe('the structure each program released, drawn once it has ended', () => {
  const lastList = (out) => out.match(/[-0-9>]*NULL\n/g).at(-1);
  const sorted = (numbers) => [...numbers].sort((a, b) => a - b);
  const cases = [
    // The list, as the program's own print writes it, and its nodes' numbers or words.
    { name: 'wordtally-readme', text: (out) => out },
    { name: 'wordbrowse-readme', text: () => 'and\t1\ndog\t2\nsaw\t2\nthe\t4\n' },
    { name: 'numberset-readme', text: lastList },
    // A tree: its numbers, as the program printed them last; the heap: emptied.
    { name: 'prunetree-deletes', numbers: (out) => sorted(out.split('Tree representation:\n').at(-1).split('\n').filter((line) => /[0-9]/.test(line)).map(Number)) },
    { name: 'balancetree', numbers: (out) => out.split('\n')[1].replace('Inorder traversal: ', '').trim().split(' ').map(Number) },
    { name: 'pilesort', numbers: (out) => (assert.match(out, /Deleting [0-9]+: \n$/), []) },
  ];
  for (const { name, text, numbers } of cases) {
    test(name, async () => {
      const session = sessions.find((each) => each.name === name);
      const tab = await openPage(chromium.browser, linkOf(session, handedOver(session.keys)));
      const now = await settle(tab, 0);
      assert.deepEqual([now.state, now.out], ['ended', session.out]);
      assert.equal(await tab.$eval('#program-picture-caption', (caption) => caption.textContent), 'The structure as the program released it');
      assert.equal(await tab.$$eval('[data-role="program-picture"] svg', (drawings) => drawings.length), 1);
      if (text !== undefined) {
        assert.equal(await tab.$eval('[data-role="program-list"]', (list) => list.textContent), text(session.out));
        const drawn = await tab.$$eval('[data-role="program-picture"] svg text[data-label]', (labels) => labels.map((label) => label.textContent));
        const words = text(session.out).replace(/NULL\n$/, '').split(/->|\n/).filter((word) => word !== '');
        assert.deepEqual(drawn, words.flatMap((word) => word.split('\t')));
      } else {
        assert.deepEqual(sorted(await pictureNumbers(tab)), numbers(session.out));
      }
      await tab.close();
    });
  }
});

test('keys typed in the terminal and in the text box are theirs, not the page\'s', async () => {
  const tab = await openPage(chromium.browser, '#run:numberset;time=1800000000');
  const speed = () => tab.$eval('#speed', (shown) => shown.textContent);
  const speedBefore = await speed();
  await tab.focus('[data-role="terminal"]');
  await settle(tab, 0);
  // Space, + and - would play the steps and change their speed.
  await tab.keyboard.type('i -5 +7 ');
  await tab.keyboard.press('Enter');
  const now = await settle(tab, 1);
  assert.ok(now.out.endsWith('Enter a number to insert: -5->NULL\nSelect Q)uit, P)rint, I)nsert, D)elete, or S)earch: '), now.out);
  assert.equal(await speed(), speedBefore);
  await tab.focus('#program-text');
  await tab.keyboard.type('the cat + the dog');
  assert.equal(await tab.$eval('#program-text', (box) => box.value), 'the cat + the dog');
  assert.equal(await speed(), speedBefore);
  await tab.close();
});

test('the form runs wordtally on a picked file, as its standard input', async () => {
  const tab = await openPage(chromium.browser, '#run:');
  const picker = await tab.$('#program-file');
  const fs = await import('node:fs');
  const os = await import('node:os');
  const path = await import('node:path');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'terminal-')), 'pets.txt');
  fs.writeFileSync(file, 'the cat saw the dog\nand the dog saw the cat\n');
  await picker.uploadFile(file);
  await tab.waitForFunction(() => document.getElementById('program-text').value !== '');
  await tab.select('#program', 'wordtally');
  await tab.click('#program-run');
  const now = await settle(tab, 0);
  assert.equal(now.out, sessions.find((each) => each.name === 'wordtally-readme').out);
  assert.match(now.text, /^\$ wordtally < pets\.txt\n/);
  assert.match(await hash(tab), /^#run:wordtally;time=[0-9]+;file=pets\.txt;text=the%20cat/);
  fs.rmSync(path.dirname(file), { recursive: true });
  await tab.close();
});

// A link of more than 512 K characters would hold the page while the
// browser writes it into the address: the run goes on without it.
test('a run whose link is too long for the address runs all the same, the address as it was', async () => {
  const tab = await openPage(chromium.browser, '#run:');
  await tab.select('#program', 'wordtally');
  // Each line is 4 characters of the link ("a%0A").
  for (const [lines, kept] of [[130000, true], [132000, false]]) {
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, 'a\n'.repeat(lines));
    await tab.click('#program-run');
    await tab.waitForSelector('#terminal[data-state="ended"]');
    assert.equal((await screenNow(tab)).out, `a\t${lines}\n`);
    const link = await hash(tab);
    const said = await tab.$eval('#program-status', (line) => line.textContent);
    if (kept) {
      assert.match(link, /^#run:wordtally;time=[0-9]+;file=text\.txt;text=(a%0A)+;stdin=text\.txt$/);
      assert.equal(link.match(/a%0A/g).length, lines);
      assert.equal(said, 'wordtally ended with status 0.');
    } else {
      assert.equal(link.match(/a%0A/g).length, 130000, 'the address holds the run before');
      assert.equal(said, 'wordtally ended with status 0. This run is too long for a link: the address does not keep it.');
    }
  }
  await tab.close();
});

test('a run shows the terminal pane alone, and a structure chosen after it its own view again', async () => {
  const tab = await openPage(chromium.browser, '#run:numberset;time=1800000000');
  const shown = (selector) => tab.$eval(selector, (element) => element.offsetParent !== null);
  await settle(tab, 0);
  assert.deepEqual([await shown('#terminal'), await shown('#insert'), await shown('#state')], [true, false, false]);
  await tab.click('[data-kind="bst"]');
  await tab.waitForSelector('html[data-ready="1"]');
  assert.equal(await hash(tab), '#bst:');
  assert.deepEqual([await shown('#insert'), await shown('#state')], [true, true]);
  await tab.close();
});

// A long output costs the screen in proportion to its length: the screen is
// scrolled (which lays out all its text) at most once per frame drawn, not
// at each of the program's writes, and the writes, many as small as a tab,
// reach the page joined, not as a node each.
test('a long output is laid out once per frame and kept in few nodes', async () => {
  const tab = await openPage(chromium.browser, '#run:');
  const words = Array.from({ length: 8000 }, (_, index) => [3, 2, 1, 0]
    .map((place) => String.fromCharCode(97 + (Math.floor(index / 26 ** place) % 26))).join(''));
  await tab.evaluate(() => {
    const screen = document.getElementById('terminal');
    const height = Object.getOwnPropertyDescriptor(Element.prototype, 'scrollHeight').get;
    window.seen = { layouts: 0, frames: 0 };
    Object.defineProperty(screen, 'scrollHeight', {
      get() {
        window.seen.layouts += 1;
        return height.call(this);
      },
    });
    const count = () => {
      window.seen.frames += 1;
      if (screen.dataset.state !== 'ended') {
        requestAnimationFrame(count);
      }
    };
    document.getElementById('program-run').addEventListener('click', () => requestAnimationFrame(count));
  });
  await tab.$eval('#program-text', (box, text) => { box.value = text; }, `${[...words].reverse().join(' ')}\n${words.join('\n')}\n`);
  await tab.select('#program', 'wordtally');
  await tab.click('#program-run');
  const now = await settle(tab, 0);
  assert.equal(now.out, words.map((word) => `${word}\t2\n`).join(''));
  await tab.evaluate(() => new Promise(requestAnimationFrame));
  const seen = await tab.evaluate(() => window.seen);
  assert.ok(seen.layouts <= seen.frames + 1, JSON.stringify(seen));
  const nodes = await tab.$eval('#terminal', (screen) => {
    const walker = document.createTreeWalker(screen);
    let count = 0;
    while (walker.nextNode() !== null) {
      count += 1;
    }
    return count;
  });
  assert.ok(nodes < 100, `${nodes} nodes for ${words.length} lines`);
  // The screen shows the end of the output.
  assert.ok(await tab.$eval('#terminal', (screen) => screen.scrollTop + screen.clientHeight >= screen.scrollHeight - 1));
  await tab.close();
});

// A program reading a long file, and a link of many keys, let the browser
// in while they run: a task posted once the program runs is carried out
// before it ends or waits for the person.
describe('a long run leaves the page answering', () => {
  // Resolves with the terminal's state when a task posted as the program
  // starts to run is carried out.
  const answered = (tab) => tab.evaluate(() => new Promise((resolve) => {
    const screen = document.getElementById('terminal');
    const watch = new MutationObserver(() => {
      if (screen.dataset.state === 'running') {
        watch.disconnect();
        setTimeout(() => resolve(screen.dataset.state), 0);
      }
    });
    watch.observe(screen, { attributes: true, attributeFilter: ['data-state'] });
  }));

  test('wordtally on a long file', async () => {
    const tab = await openPage(chromium.browser, '#run:');
    const line = 'the cat saw the dog and the dog saw the cat again and again\n';
    await tab.$eval('#program-text', (box, text) => { box.value = text; }, line.repeat(20000));
    await tab.select('#program', 'wordtally');
    const state = answered(tab);
    await tab.click('#program-run');
    assert.equal(await state, 'running');
    const now = await settle(tab, 0);
    assert.equal(now.out, 'again\t40000\nand\t40000\ncat\t40000\ndog\t40000\nsaw\t40000\nthe\t80000\n');
    await tab.close();
  });

  test('numberset replaying a link of three hundred numbers', async () => {
    const session = sessions.find((each) => each.name === 'numberset-readme');
    const keys = `${Array.from({ length: 300 }, (_, index) => `i\n${(index * 7919) % 10007}\n`).join('')}q\n`;
    const tab = await openPage(chromium.browser, '#avl:');
    const state = answered(tab);
    await tab.evaluate((link) => { window.location.hash = link; }, linkOf(session, keys));
    assert.equal(await state, 'running');
    const now = await settle(tab, 0);
    assert.equal(now.state, 'ended');
    assert.equal(now.out.match(/[-0-9>]*NULL\n/g).at(-1).split('->').length, 301);
    await tab.close();
  });
});

// A program's code is compiled once a tab, as soon as the page knows it
// will run; a compiling that failed is tried again at the next run rather
// than kept as the program's.
test('a program whose code could not be compiled runs at the next run', async () => {
  const session = sessions.find((each) => each.name === 'pilesort');
  const tab = await openPage(chromium.browser, '#run:');
  await tab.evaluate(() => {
    const compile = WebAssembly.compile;
    window.compileFails = true;
    WebAssembly.compile = (code) => (window.compileFails ? Promise.reject(new Error('out of memory')) : compile(code));
  });
  await tab.select('#program', 'pilesort');
  await tab.click('#program-run');
  const failed = await settle(tab, 0);
  assert.equal(failed.state, 'failed');
  assert.match(await tab.$eval('#program-status', (status) => status.textContent), /could not run: Error: out of memory/);
  await tab.evaluate((link) => {
    window.compileFails = false;
    window.location.hash = link;
  }, linkOf(session));
  await tab.waitForFunction(() => document.querySelector('[data-role="terminal"]').dataset.state !== 'failed');
  const ran = await settle(tab, 0);
  assert.deepEqual([ran.state, ran.out, ran.status], ['ended', session.out, session.status]);
  assert.deepEqual(tab.seen, { console: [], outside: [], errors: [] });
  await tab.close();
});
