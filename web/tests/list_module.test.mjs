// The lists' glue and the page's scripts for them under node, without a
// browser: the steps each operation reports, with the nodes they mark; a
// failed allocation at each of an insertion's allocations; the words of a
// pasted text; the reading and writing of words in links.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { makeEngine, perform } from '../src/engine.js';
import { decodeWord, encodeWord, formatFragment, parseFragment, parseWord } from '../src/fragment.js';
import { loadModule, shapeOfSvg } from './shapes.mjs';

const { module } = await loadModule();
const engine = makeEngine(module);
assert.ok(engine.start());

const bytes = (text) => new TextEncoder().encode(text);
const listKinds = ['numbers', 'words', 'biwords'];

// Does the operations of `fragment` on a cleared list, recording the last
// one's frames alone, as the page replays a link.
function run(fragment) {
  const { kind, operations, error } = parseFragment(fragment);
  assert.equal(error, undefined);
  engine.record(false);
  assert.ok(engine.clear(kind));
  return operations.map((operation, index) => {
    engine.record(index === operations.length - 1);
    return perform(engine, kind, operation);
  });
}

// A frame as the tests compare it: its step's name, its caption, and the
// labels of the boxes it marks (the first label of the box with that key),
// each with its mark; "NULL" when the locus is the end.
const stepNames = ['walked', 'stopped', 'linked', 'counted', 'unlinked'];
function framesRead() {
  return engine.frames().map((frame, index) => {
    const svg = engine.frameSvg(index);
    const labels = new Map([...svg.matchAll(/<text data-label="(\d+)"[^>]*>([^<]*)</g)].reverse().map((match) => [match[1], match[2]]));
    const marks = [...svg.matchAll(/<(rect|text) (?:data-key="(\d+)" )?data-mark="(\w+)"/g)]
      .map((match) => `${match[3]} ${match[1] === 'text' ? 'NULL' : labels.get(match[2])}`);
    // kListWalked is step 14 of steps::Step (common/step_report.h).
    const step = frame.step < 0 ? 'last' : stepNames[frame.step - 14];
    return { step, caption: frame.caption, marks, holds: frame.holds };
  });
}

describe('each list operation shows its steps as the code takes them', () => {
  const cases = [
    // The walk passes the smaller words, stops at the first not less, and links the new node after its predecessor.
    ['#words:+b,+d,+c', [
      { step: 'walked', caption: '"b" is less than "c": the search moves on to "d"', marks: ['predecessor b', 'locus d'] },
      { step: 'stopped', caption: 'the search stops at "d", not less than "c": "c" is not in the list', marks: ['predecessor b', 'locus d'] },
      { step: 'linked', caption: '"c" linked in after "b"', marks: ['predecessor b', 'locus c'] },
      { step: 'last', caption: '"c" inserted', marks: [] }]],
    // Into the empty list: the search stops at the end at once, and the node becomes the front.
    ['#biwords:+a', [
      { step: 'stopped', caption: 'the search stops at the end: "a" is not in the list', marks: ['locus NULL'] },
      { step: 'linked', caption: '"a" linked in at the front', marks: ['locus a'] },
      { step: 'last', caption: '"a" inserted', marks: [] }]],
    // Past the last node: the locus is the end.
    ['#numbers:+1,+2', [
      { step: 'walked', caption: '1 is less than 2: the search moves on to the end', marks: ['predecessor 1', 'locus NULL'] },
      { step: 'stopped', caption: 'the search stops at the end: 2 is not in the list', marks: ['predecessor 1', 'locus NULL'] },
      { step: 'linked', caption: '2 linked in after 1', marks: ['predecessor 1', 'locus 2'] },
      { step: 'last', caption: '2 inserted', marks: [] }]],
    // A word already there: its count goes up, and no node is linked.
    ['#words:+a,+b,+b', [
      { step: 'walked', caption: '"a" is less than "b": the search moves on to "b"', marks: ['predecessor a', 'locus b'] },
      { step: 'stopped', caption: 'the search stops at "b": it is there', marks: ['predecessor a', 'locus b'] },
      { step: 'counted', caption: '"b" was there: its count is now 2', marks: ['locus b'] },
      { step: 'last', caption: '"b" counted once more', marks: [] }]],
    // A number already there changes nothing: the search alone.
    ['#numbers:+4,+4', [
      { step: 'stopped', caption: 'the search stops at 4: it is there', marks: ['locus 4'] },
      { step: 'last', caption: '4 is there already: the list is unchanged', marks: [] }]],
    // A deletion unlinks the node through its predecessor; the frame shows the list without it.
    ['#biwords:+a,+b,+c,-b', [
      { step: 'walked', caption: '"a" is less than "b": the search moves on to "b"', marks: ['predecessor a', 'locus b'] },
      { step: 'stopped', caption: 'the search stops at "b": it is there', marks: ['predecessor a', 'locus b'] },
      { step: 'unlinked', caption: '"b" unlinked: "a" now links past it', marks: ['predecessor a'] },
      { step: 'last', caption: '"b" deleted', marks: [] }]],
    ['#numbers:+3,-3', [
      { step: 'stopped', caption: 'the search stops at 3: it is there', marks: ['locus 3'] },
      { step: 'unlinked', caption: '3 unlinked: the front is now the node after it', marks: [] },
      { step: 'last', caption: '3 deleted', marks: [] }]],
    ['#words:+a,-b', [
      { step: 'walked', caption: '"a" is less than "b": the search moves on to the end', marks: ['predecessor a', 'locus NULL'] },
      { step: 'stopped', caption: 'the search stops at the end: "b" is not in the list', marks: ['predecessor a', 'locus NULL'] },
      { step: 'last', caption: '"b" is not in the list: nothing to delete', marks: [] }]],
  ];
  for (const [fragment, expected] of cases) {
    test(fragment, () => {
      run(fragment);
      const frames = framesRead();
      assert.deepEqual(frames.map(({ holds, ...rest }) => rest), expected);
      assert.ok(frames.every((frame) => frame.holds), 'the checker accepts every step');
      assert.match(engine.frames()[0].verdict, /^checker: \(1\) order, \(2\) length(, \(3\) back links and rear)? hold$/);
    });
  }

  test('a search\'s frames show the list before the change, and the change\'s frames after it', () => {
    const words = () => engine.frames().map((_, index) => [...engine.frameSvg(index).matchAll(/<text data-label="\d+" [^>]*>([^<]*)</g)]
      .map((match) => match[1]).filter((label) => !/^\d+$/.test(label)).join(' '));
    run('#biwords:+a,+c,+b');
    assert.deepEqual(words(), ['a c', 'a c', 'a b c', 'a b c']);
    run('#words:+a,+b,-b');
    assert.deepEqual(words(), ['a b', 'a b', 'a', 'a']);
    run('#words:+a,+a');
    assert.deepEqual(engine.frames().map((_, index) => (engine.frameSvg(index).match(/class="count">(\d+)</) ?? [])[1]), ['1', '2', '2']);
  });

  test('a lookup walks as an insertion does and marks where it stopped', () => {
    run('#words:+a,+c');
    assert.equal(engine.lookup('words', bytes('c')), 1);
    assert.deepEqual(framesRead().map((frame) => [frame.step, frame.marks]),
      [['walked', ['predecessor a', 'locus c']], ['stopped', ['predecessor a', 'locus c']], ['last', ['locus c']]]);
    assert.equal(engine.lookup('words', bytes('b')), 0);
    assert.deepEqual(framesRead().at(-1), { step: 'last', caption: '"b" not found', marks: [], holds: true });
  });

  test('a long walk shows every node it passes, up to the frames kept, and its last frame', () => {
    const many = (count) => Array.from({ length: count }, (_, index) => `+${index}`).join(',');
    run(`#numbers:${many(1000)},+1000`);
    assert.equal(engine.framesLost(), false);
    assert.deepEqual(engine.frames().slice(-4).map((frame) => frame.step), [14, 15, 16, -1]);  // walked, stopped, linked, last
    assert.equal(engine.frames()[999].caption, '999 is less than 1000: the search moves on to the end');
    run(`#numbers:${many(2100)},+2100`);
    const frames = engine.frames();
    assert.ok(engine.framesLost());
    assert.equal(frames.length, 2048);
    assert.equal(frames.at(-1).caption, '2100 inserted');
    assert.equal(shapeOfSvg(engine.frameSvg(2047), 'numbers').length, 0, 'a step shows no values');
    assert.equal((engine.frameSvg(2047).match(/<rect data-key/g) ?? []).length, 2101, 'the last frame shows the new node');
  });
});

test('the checker runs once a drawing, not once a frame: a walk\'s frames share its verdict', () => {
  const fragment = `#numbers:${Array.from({ length: 50 }, (_, index) => `+${index}`).join(',')}`;
  run(fragment);
  engine.lookup('numbers', 49);
  assert.equal(engine.frames().length, 51);
  assert.equal(module._web_frame_checks(), 1);
  run(`${fragment},+50`);
  // The list before the change, and after it.
  assert.equal(module._web_frame_checks(), 2);
  assert.ok(engine.frames().every((frame) => frame.holds && frame.verdict === 'checker: (1) order, (2) length hold'));
});

describe('a failed allocation changes nothing', () => {
  // [kind, list, insertion, its allocations in order]
  const cases = [
    ['numbers', '+5,+3,+8', 4, ['node']],
    ['words', '+m,+a,+z', 'b', ['entry', 'node']],
    ['biwords', '+m,+a,+z', 'b', ['entry', 'node']],
    ['biwords', '+m,+a,+z', 'z', ['entry']],  // a word already there: its entry, released again
  ];
  for (const [kind, list, value, allocations] of cases) {
    for (const [at, what] of allocations.entries()) {
      test(`${kind}: inserting ${value} into ${list}, the ${what} failing`, () => {
        run(`#${kind}:${list}`);
        const before = engine.stateSvg(kind);
        const operation = { type: 'insert', value: typeof value === 'number' ? value : bytes(value) };
        engine.failAllocation(at + 1);
        const outcome = perform(engine, kind, operation);
        engine.failAllocation(0);
        assert.equal(outcome.done, false);
        assert.match(outcome.message, /Not enough memory/);
        assert.equal(engine.stateSvg(kind), before);
        assert.ok(engine.stateHolds(kind));
        assert.equal(engine.frames().length, 0);
        assert.ok(perform(engine, kind, operation).done);  // and the list goes on
        assert.notEqual(engine.stateSvg(kind), before);
      });
    }
  }

  test('a list that cannot be made says so until a clear mends it', () => {
    engine.failAllocation(1);
    assert.equal(engine.clear('words'), false);
    assert.match(perform(engine, 'words', { type: 'insert', value: bytes('a') }).message, /could not be made/);
    assert.equal(engine.stateHolds('words'), false);
    assert.ok(engine.clear('words'));
    assert.ok(perform(engine, 'words', { type: 'insert', value: bytes('a') }).done);
  });
});

describe('a pasted text splits as the word programs read it', () => {
  test('every separator byte, and any other byte kept in its word', () => {
    const text = Uint8Array.from([...bytes(' the\tcat\nsaw\vthe\fdog\r, '), 0xff, 0x80, ...bytes('\n\u00e9t\u00e9!  ')]);
    assert.deepEqual(engine.split(text).map((word) => encodeWord(word)), ['the', 'cat', 'saw', 'the', 'dog', '%2C', '%FF%80', '%C3%A9t%C3%A9!']);
    assert.deepEqual(engine.split(bytes(' \n\t ')), []);
  });

  test('a word longer than the reader\'s first buffer comes whole', () => {
    const long = 'x'.repeat(5000);
    assert.deepEqual(engine.split(bytes(`a ${long} b`)).map((word) => word.length), [1, 5000, 1]);
  });

  test('no memory for the reader\'s buffer: no words', () => {
    engine.failAllocation(1);
    assert.equal(engine.split(bytes('a b')), null);
    engine.failAllocation(0);
  });

  test('the words fill a list as the program tallies them', () => {
    const words = engine.split(bytes('the cat saw the dog\nand the dog saw the cat\n'));
    assert.ok(engine.clear('biwords'));
    for (const word of words) {
      assert.ok(perform(engine, 'biwords', { type: 'insert', value: word }).done);
    }
    const pairs = [['and', 1], ['cat', 2], ['dog', 2], ['saw', 2], ['the', 4]];
    assert.deepEqual(shapeOfSvg(engine.stateSvg('biwords'), 'biwords'), { next: pairs, back: [...pairs].reverse() });
  });
});

describe('words in links and in the box', () => {
  test('a word\'s bytes round-trip through the link, and only the kept bytes stay bare', () => {
    const cases = [['', ''], ['the', 'the'], ['a,b', 'a%2Cb'], ['100%', '100%25'], ['#x', '%23x'], ['<&>"\'', '%3C%26%3E%22%27'],
      ['\u00e9', '%C3%A9'], ['-._~!$()*+=:@/?', '-._~!$()*+=:@/?'], ['a;b', 'a%3Bb']];
    for (const [word, link] of cases) {
      assert.equal(encodeWord(bytes(word)), link, word);
      assert.deepEqual(decodeWord(link).value, bytes(word), link);
    }
    assert.deepEqual(decodeWord('%ff%80').value, Uint8Array.from([0xff, 0x80]));
    // An older link's bare ";" is still the byte.
    assert.deepEqual(decodeWord('a;b').value, bytes('a;b'));
  });

  test('fragments of the lists', () => {
    const fragment = '#words:+the,+,+a%2Cb,-%FF,+%C3%A9';
    assert.equal(formatFragment('words', parseFragment(fragment).operations), fragment);
    assert.equal(formatFragment('words', parseFragment('#words:+\u00e9').operations), '#words:+%C3%A9');
    // Characters left bare, of one to four UTF-8 bytes, are read between and
    // beside the escapes, and the link is written back escaped.
    const bare = '#words:+caf\u00e9%2C\u{1F600}!,+%25%2C\u4e2d,-\u{1F600}%C3%A9x';
    assert.deepEqual(parseFragment(bare).operations.map((operation) => operation.value), ['caf\u00e9,\u{1F600}!', '%,\u4e2d', '\u{1F600}\u00e9x'].map(bytes));
    assert.equal(formatFragment('words', parseFragment(bare).operations), '#words:+caf%C3%A9%2C%F0%9F%98%80!,+%25%2C%E4%B8%AD,-%F0%9F%98%80%C3%A9x');
    assert.deepEqual(parseFragment('#numbers:+5,--5'), { kind: 'numbers', operations: [{ type: 'insert', value: 5 }, { type: 'delete', value: -5 }] });
    for (const bad of ['#words:the', '#words:+a%2', '#words:+a%zz', '#words:+\u00e9%', '#words:+%C3%A9%C', '#words:+\u00e9%g0', '#words:+a%20b', '#words:+a%00', '#biwords:*a', '#numbers:+x',
      '#numbers:+2147483648', '#numbers:-']) {
      assert.ok(parseFragment(bad).error, bad);
    }
  });

  test('the box takes a word of any characters but the separators', () => {
    assert.deepEqual(parseWord('').value, bytes(''));
    assert.deepEqual(parseWord('caf\u00e9').value, bytes('caf\u00e9'));
    for (const bad of ['a b', ' a', 'a\t', 'a\u0000']) {
      assert.ok(parseWord(bad).error, JSON.stringify(bad));
    }
  });

  test('every list kind is drawn with its nodes, links and counts in attributes', () => {
    for (const kind of listKinds) {
      run(kind === 'numbers' ? '#numbers:+2,+1' : `#${kind}:+b,+a,+b`);
      const svg = engine.stateSvg(kind);
      const expected = { numbers: [1, 2], words: [['a', 1], ['b', 2]], biwords: { next: [['a', 1], ['b', 2]], back: [['b', 2], ['a', 1]] } };
      assert.deepEqual(shapeOfSvg(svg, kind), expected[kind]);
      // Only the state names its nodes and their values; a step's drawing marks by key.
      assert.doesNotMatch(engine.frameSvg(0), /data-number|data-word|data-from| id=/);
    }
  });
});

describe('every byte in a word, through the box, the link, the drawing and the text view', () => {
  // The bytes that separate words, as the word programs read them, and those
  // a link keeps bare; every other byte is written %XX, two digits in upper case.
  const separatorBytes = [0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x20];
  const bare = new Set(bytes('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$()*+=:@/?'));
  const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');
  const wordBytes = Array.from({ length: 255 }, (_, at) => at + 1).filter((byte) => !separatorBytes.includes(byte));

  test('a byte a word holds is written one way, and comes back from the link, the drawing and the print', () => {
    for (const kind of ['words', 'biwords']) {
      for (const byte of wordBytes) {
        const word = Uint8Array.from([0x61, byte]);
        const link = `a${bare.has(byte) ? String.fromCharCode(byte) : `%${hex(byte)}`}`;
        assert.equal(encodeWord(word), link, hex(byte));
        assert.deepEqual(decodeWord(link).value, word, link);
        // %xx written by hand in lower case is the same byte, written back in upper case.
        if (!bare.has(byte)) {
          assert.equal(formatFragment(kind, parseFragment(`#${kind}:+a%${hex(byte).toLowerCase()}`).operations), `#${kind}:+${link}`);
        }
        run(`#${kind}:+${link},+b`);
        const svg = engine.stateSvg(kind);
        const drawn = shapeOfSvg(svg, kind);
        assert.deepEqual(kind === 'words' ? drawn : drawn.next, [[link, 1], ['b', 1]], hex(byte));
        assert.equal(engine.stateText(kind), `${new TextDecoder().decode(word)}\t1\nb\t1\n`, hex(byte));
      }
    }
  });

  test('the box gives a byte below 0x80 as the byte, one above as its character\'s UTF-8', () => {
    for (const byte of wordBytes) {
      const typed = parseWord(`a${String.fromCharCode(byte)}`).value;
      assert.deepEqual(typed, byte < 0x80 ? Uint8Array.from([0x61, byte]) : Uint8Array.from([0x61, 0xc0 | (byte >> 6), 0x80 | (byte & 0x3f)]), hex(byte));
    }
  });

  test('a separator or NUL is refused in a word, from the box and from the link, where a program would split', () => {
    for (const byte of separatorBytes) {
      const character = String.fromCharCode(byte);
      assert.deepEqual(engine.split(bytes(`a${character}b`)), [bytes('a'), bytes('b')], hex(byte));
      for (const read of [parseWord(`a${character}b`), decodeWord(`a%${hex(byte)}b`), decodeWord(`a%${hex(byte).toLowerCase()}b`),
        decodeWord(`a${character}b`), parseFragment(`#words:+a%${hex(byte)}b`)]) {
        assert.match(read.error, /no blank, tab or line end/, hex(byte));
      }
    }
    // NUL ends a word's text in the modules, so no word holds one.
    for (const read of [parseWord('a\u0000b'), decodeWord('a%00b'), parseFragment('#biwords:+a%00b')]) {
      assert.match(read.error, /no NUL/);
    }
  });
});
