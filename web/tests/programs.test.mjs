// The programs built for the page, under node without a browser: every
// session typed a line at a time through the terminal's line discipline
// writes what the native program writes, byte for byte, with every prompt
// written before the program waits; and the line discipline and the run's
// link on their own.

import assert from 'node:assert/strict';
import path from 'node:path';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import { makeLineDiscipline } from '../src/line_discipline.js';
import { filesOf, makeProgram, programPicture, runMain, standardInput } from '../src/program_run.js';
import { formatRun, parseRun } from '../src/run_fragment.js';
import { pieces, programsFolder, promptBeforeWait, runOf, sessions } from './sessions.mjs';

const require = createRequire(import.meta.url);

// Runs the session: each piece of its keys is typed when the program waits.
// Returns what it wrote, its status, and what it had written at each wait.
async function runSession(session) {
  const run = runOf(session);
  const factory = require(path.join(programsFolder, `${run.program}.js`));
  const keys = pieces(session.keys);
  const written = { 1: '', 2: '' };
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const atWaits = [];
  const tty = makeLineDiscipline(() => {});
  // The terminal's own standard input; at each wait the next piece is typed.
  const read = standardInput(run, tty, () => {
    atWaits.push(written[1]);
    const piece = keys.shift();
    assert.notEqual(piece, undefined, 'the program waits for more than the session types');
    setTimeout(() => {
      for (const key of piece) {
        if (key === '\b') {
          tty.key('Backspace');
        } else {
          tty.type(key);
        }
      }
    }, 0);
  });
  const write = (fd, bytes) => {
    written[fd] += decoders[fd].decode(bytes, { stream: true });
  };
  const module = await makeProgram(factory, { time: run.time, files: filesOf(run), read, write });
  const status = await runMain(module, run.program, run.args);
  return { out: written[1], err: written[2], status, atWaits, keysLeft: keys.length, module };
}

describe('each session writes what the native program writes', () => {
  for (const session of sessions) {
    test(session.name, async () => {
      const ran = await runSession(session);
      assert.equal(ran.out, session.out);
      assert.equal(ran.err, session.err);
      assert.equal(ran.status, session.status);
      assert.equal(ran.keysLeft, 0, 'the program ended before the session had typed all');
      for (const written of ran.atWaits) {
        assert.ok(promptBeforeWait(session, written), `waited after ${JSON.stringify(written.slice(-60))}`);
      }
    });
  }
});

test('a program that has ended shows the structure it released', async () => {
  const balanced = await runSession(sessions.find((session) => session.name === 'balancetree'));
  const inOrder = balanced.out.split('\n')[1].replace('Inorder traversal: ', '').trim().split(' ').map(Number);
  const drawn = [...programPicture(balanced.module).svg.matchAll(/data-label="\d+"[^>]*>(-?\d+)</g)]
    .map((found) => Number(found[1]));
  assert.deepEqual(drawn.sort((a, b) => a - b), inOrder);
  const browsed = await runSession(sessions.find((session) => session.name === 'wordbrowse-readme'));
  const released = programPicture(browsed.module);
  assert.equal(released.text, 'and\t1\ndog\t2\nsaw\t2\nthe\t4\n');
  const words = [...released.svg.matchAll(/<text data-label="\d+"[^>]*>([^<]*)</g)].map((found) => found[1]);
  assert.deepEqual(words, ['and', '1', 'dog', '2', 'saw', '2', 'the', '4']);
});

describe('the line discipline', () => {
  // Keys typed, then what successive reads of at most `most` bytes get.
  const cases = [
    { name: 'Enter hands over the line and its newline', keys: ['a', 'b', 'Enter'], most: 99, reads: ['ab\n'] },
    { name: 'Backspace erases the last character, none on an empty line', keys: ['Backspace', 'a', 'x', 'Backspace', 'Enter'], most: 99, reads: ['a\n'] },
    { name: 'Ctrl-D hands over the line without a newline, then ends the input', keys: ['a', 'Ctrl-D', 'Ctrl-D'], most: 99, reads: ['a', ''] },
    { name: 'Ctrl-D on an empty line is the end at once', keys: ['Ctrl-D', 'b', 'Enter'], most: 99, reads: ['', 'b\n'] },
    { name: 'a read smaller than the line leaves the rest for the next', keys: ['a', 'b', 'c', 'Enter'], most: 2, reads: ['ab', 'c\n'] },
    { name: 'a character outside ASCII is its UTF-8 bytes', keys: ['é', 'Enter'], most: 99, reads: ['é\n'] },
  ];
  for (const { name, keys, most, reads } of cases) {
    test(name, async () => {
      const echoed = [];
      const tty = makeLineDiscipline((change) => echoed.push(change));
      for (const key of keys) {
        assert.equal(key === 'Ctrl-D' ? tty.key('d', true) : tty.key(key), 1);
      }
      const decoder = new TextDecoder();
      for (const expected of reads) {
        assert.equal(decoder.decode(await tty.read(most)), expected);
      }
      assert.equal(tty.waits(), false);
    });
  }

  // A read takes a line whole when it fits, however exactly: the next read
  // waits for the next line, and does not find an end of input.
  test('a line of the read\'s size, and one byte either side', async () => {
    const decoder = new TextDecoder();
    for (const [line, reads] of [['abc\n', ['abc\n']], ['abcd\n', ['abcd\n']], ['abcde\n', ['abcde', '\n']]]) {
      const tty = makeLineDiscipline(() => {});
      tty.type(line);
      for (const expected of reads) {
        assert.equal(decoder.decode(await tty.read(5)), expected, JSON.stringify(line));
      }
      const next = tty.read(5);
      assert.equal(tty.waits(), true, JSON.stringify(line));
      tty.key('d', true);
      assert.equal((await next).length, 0);
    }
  });

  // A text box's edit of the line: erased back to where it differs, the
  // rest typed, a line end in it an Enter.
  test('the line made what a text box holds', async () => {
    const cases = [
      { line: 'the cat', box: 'the car', echoed: [{ erase: 1 }, { text: 'r' }], editing: 'the car' },
      { line: 'naïve', box: 'naive', echoed: [{ erase: 1 }, { erase: 1 }, { erase: 1 }, { text: 'i' }, { text: 'v' }, { text: 'e' }], editing: 'naive' },
      { line: 'ab', box: 'ab', echoed: [], editing: 'ab' },
      { line: 'ab', box: '', echoed: [{ erase: 1 }, { erase: 1 }], editing: '' },
      { line: 'ab', box: 'ab\ncd', echoed: [{ end: '\n' }, { text: 'c' }, { text: 'd' }], editing: 'cd', read: 'ab\n' },
    ];
    for (const { line, box, echoed, editing, read } of cases) {
      const changes = [];
      const tty = makeLineDiscipline((change) => changes.push(change));
      tty.type(line);
      changes.length = 0;
      tty.edit(box);
      assert.deepEqual(changes, echoed, `${line} to ${box}`);
      assert.equal(tty.editing(), editing, `${line} to ${box}`);
      if (read !== undefined) {
        assert.equal(new TextDecoder().decode(await tty.read(99)), read);
      }
    }
  });

  test('keys not its own are left to the page', () => {
    const tty = makeLineDiscipline(() => {});
    assert.equal(tty.key('ArrowLeft'), 0);
    assert.equal(tty.key('c', true), 0);
    assert.equal(tty.given(), '');
  });

  test('a read waits until a line is handed over, and the echo follows the keys', async () => {
    const echoed = [];
    const tty = makeLineDiscipline((change) => echoed.push(change));
    const reading = tty.read(10);
    assert.equal(tty.waits(), true);
    tty.type('ab');
    tty.key('Backspace');
    assert.equal(tty.waits(), true);
    tty.type('c\n');
    assert.equal(new TextDecoder().decode(await reading), 'ac\n');
    assert.deepEqual(echoed, [{ text: 'a' }, { text: 'b' }, { erase: 1 }, { text: 'c' }, { end: '\n' }]);
    assert.equal(tty.given(), 'ac\n');
  });
});

// A line typed of exactly the size of the read that waits for it, and one
// byte either side, reaches the program whole: what it writes is what it
// writes for the same bytes as a file on its standard input. numberset
// reads through the C library's buffer, wordtally in blocks of its own size.
describe('a typed line of the size of the program\'s read', () => {
  // Each program's lines, typed one at each wait; a line given as a
  // function is made for the size of the read waiting for it.
  const cases = [
    { program: 'numberset', lines: ['i\n', (size) => `${' '.repeat(size - 2)}5\n`, 'p\n', 'q\n'] },
    { program: 'wordtally', lines: [(size) => `${'the cat '.repeat(size).slice(0, size - 1)}\n`, '\x04'] },
  ];

  async function run(program, read) {
    const factory = require(path.join(programsFolder, `${program}.js`));
    const decoder = new TextDecoder();
    let out = '';
    const write = (fd, bytes) => {
      out += fd === 1 ? decoder.decode(bytes, { stream: true }) : '';
    };
    const module = await makeProgram(factory, { time: 1800000000, files: [], read, write });
    return { out, status: await runMain(module, program, []) };
  }

  for (const { program, lines } of cases) {
    for (const off of [-1, 0, 1]) {
      test(`${program}, a line ${off === 0 ? 'of' : `${off > 0 ? 'one byte over' : 'one byte under'}`} the read's size`, async () => {
        const tty = makeLineDiscipline(() => {});
        const left = [...lines];
        const sizes = [];
        let waiting = 0;
        const read = standardInput(runOf({ command: program, time: 1800000000 }), tty, () => {
          const line = left.shift();
          assert.notEqual(line, undefined, 'the program waits for more than is typed');
          setTimeout(() => tty.type(typeof line === 'function' ? line(waiting + off) : line), 0);
        });
        const typed = await run(program, (most) => {
          waiting = most;
          sizes.push(most);
          return read(most);
        });
        assert.equal(left.length, 0, 'the program ended before every line was typed');
        const text = tty.given().replaceAll('\x04', '');
        const filed = await run(program, standardInput({ stdin: 'in.txt', file: 'in.txt', text }, tty, () => {}));
        assert.deepEqual(typed, filed);
        assert.ok(Math.min(...sizes) > 100, `reads of ${sizes}`);
      });
    }
  }
});

describe('the run as a link', () => {
  test('every field comes back as it went, whatever its characters', () => {
    const run = {
      program: 'wordbrowse', time: 1800000000, args: ['a b.txt', 'x'], file: 'a b.txt',
      text: 'semi;colon=equals%percent\n#hash é', stdin: null, input: 'D\ncat;dog\n\x04',
    };
    // Blanks separate the arguments, so one with a blank comes back as two.
    const back = parseRun(formatRun(run));
    assert.deepEqual(back, { ...run, args: ['a', 'b.txt', 'x'] });
  });

  test('a link without a time takes the clock; a wrong link says what is wrong', () => {
    assert.equal(parseRun('#run:pilesort').time, null);
    assert.match(parseRun('#run:ls').error, /no program/);
    assert.match(parseRun('#run:pilesort;colour=red').error, /colour=red/);
    assert.match(parseRun('#run:pilesort;input=%E0%A4').error, /percent-encoded/);
    // The clock: every whole second a double holds exactly, and no more.
    assert.equal(parseRun('#run:pilesort;time=0').time, 0);
    assert.equal(parseRun(`#run:pilesort;time=${Number.MAX_SAFE_INTEGER}`).time, Number.MAX_SAFE_INTEGER);
    assert.match(parseRun(`#run:pilesort;time=${Number.MAX_SAFE_INTEGER + 1}`).error, /more seconds than the page can keep/);
    assert.match(parseRun('#run:pilesort;time=99999999999999999999999').error, /more seconds/);
  });
});

describe('a run\'s link written by hand', () => {
  test('keys after the last line end are typed as a line not yet handed over', async () => {
    const { input } = parseRun('#run:pilesort;input=5%0A3');
    assert.deepEqual(pieces(input), ['5\n', '3']);
    const echoed = [];
    const tty = makeLineDiscipline((change) => echoed.push(change));
    for (const piece of pieces(input)) {
      tty.type(piece);
    }
    assert.equal(new TextDecoder().decode(await tty.read(99)), '5\n');
    // The 3 is on the line being edited: a read waits for its Enter, which hands it over.
    const reading = tty.read(99);
    assert.equal(tty.waits(), true);
    assert.deepEqual(echoed.slice(-1), [{ text: '3' }]);
    tty.key('Enter');
    assert.equal(new TextDecoder().decode(await reading), '3\n');
  });

  test('a folder in a file\'s name is cut; a standard input names the file the link holds, or the link is refused', () => {
    const cases = [
      { link: '#run:wordbrowse;args=pets.txt;file=a/b/pets.txt;text=cat', file: 'pets.txt', stdin: null },
      { link: '#run:wordtally;file=pets.txt;text=cat;stdin=a/pets.txt', file: 'pets.txt', stdin: 'pets.txt' },
      { link: '#run:wordtally;file=a%2Fpets.txt;text=cat;stdin=pets.txt', file: 'pets.txt', stdin: 'pets.txt' },
      { link: '#run:wordtally;stdin=pets.txt', error: /stdin, "pets.txt", names no file the link holds/ },
      { link: '#run:wordtally;file=dogs.txt;text=dog;stdin=pets.txt', error: /stdin, "pets.txt", names no file/ },
    ];
    for (const { link, file, stdin, error } of cases) {
      const run = parseRun(link);
      if (error !== undefined) {
        assert.match(run.error, error, link);
      } else {
        assert.deepEqual({ file: run.file, stdin: run.stdin, error: run.error }, { file, stdin, error: undefined }, link);
        assert.deepEqual(filesOf(run).map((held) => held.path), [file], link);
      }
    }
  });
});
