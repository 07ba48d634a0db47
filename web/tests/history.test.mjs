// The page's history and its player of steps under node, without a browser
// or the modules: what undo, redo and a new operation leave of each
// structure's list, the link written and read back, and where a move of the
// player lands.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { add, canTravel, change, entryText, kindNamed, linkOf, listed, makeHistory, operationsOf, readLink, travel, withdraw } from '../src/history.js';
import { changeSpeed, frameAfter, makePlayer, speeds, speedText, waitingText } from '../src/player.js';

const insert = (value) => ({ type: 'insert', value });

describe('the history', () => {
  test('undo and redo go over every list the structure had, and a new operation drops what was undone', () => {
    const history = makeHistory();
    readLink(history, '#bst:');
    for (const value of [50, 30, 70]) {
      add(history, insert(value));
    }
    assert.equal(travel(history, 'past'), true);
    assert.equal(travel(history, 'past'), true);
    assert.equal(linkOf(history), '#bst:+50');
    assert.equal(travel(history, 'future'), true);
    assert.equal(linkOf(history), '#bst:+50,+30');
    add(history, { type: 'delete', value: 50 });
    assert.equal(canTravel(history, 'future'), false);
    assert.equal(travel(history, 'future'), false);
    assert.equal(linkOf(history), '#bst:+50,+30,-50');
    change(history, []);
    assert.equal(linkOf(history), '#bst:');
    for (const link of ['#bst:+50,+30,-50', '#bst:+50,+30', '#bst:+50', '#bst:']) {
      assert.equal(travel(history, 'past'), true);
      assert.equal(linkOf(history), link);
    }
    assert.equal(travel(history, 'past'), false);
    assert.equal(linkOf(history), '#bst:');
  });

  test('a change withdrawn leaves the history as before it, with nothing to redo', () => {
    const history = makeHistory();
    readLink(history, '#words:');
    add(history, insert('a'));
    add(history, insert('b'));
    travel(history, 'past');
    change(history, [insert('x'), insert('y')]);
    withdraw(history);
    assert.equal(linkOf(history), '#words:+a');
    assert.equal(canTravel(history, 'future'), false);
    assert.equal(travel(history, 'past'), true);
    assert.equal(linkOf(history), '#words:');
  });

  test('each structure keeps its own; a link opened is undone one operation at a time, and nothing from before it', () => {
    const history = makeHistory();
    readLink(history, '#heap:+5');
    add(history, { type: 'take' });
    history.kind = 'avl';
    add(history, insert(1));
    add(history, insert(2));
    history.kind = 'heap';
    assert.equal(linkOf(history), '#heap:+5,-');
    assert.equal(canTravel(history, 'past'), true);
    assert.equal(readLink(history, '#avl:+3,+1,-3'), null);
    assert.deepEqual(operationsOf(history), [insert(3), insert(1), { type: 'delete', value: 3 }]);
    assert.equal(canTravel(history, 'future'), false);
    for (const link of ['#avl:+3,+1', '#avl:+3', '#avl:']) {
      assert.equal(travel(history, 'past'), true);
      assert.equal(linkOf(history), link);
    }
    assert.equal(travel(history, 'past'), false);
    for (const link of ['#avl:+3', '#avl:+3,+1', '#avl:+3,+1,-3']) {
      assert.equal(travel(history, 'future'), true);
      assert.equal(linkOf(history), link);
    }
    // An operation added part way back drops the rest of the link's, as any undone.
    travel(history, 'past');
    add(history, insert(9));
    assert.equal(linkOf(history), '#avl:+3,+1,+9');
    assert.equal(canTravel(history, 'future'), false);
    history.kind = 'heap';
    assert.equal(canTravel(history, 'past'), true);
  });

  test('a link that names no state leaves the history as it was', () => {
    const history = makeHistory();
    readLink(history, '#numbers:+4');
    add(history, insert(5));
    for (const [link, reason] of [['#tree:+1', /no structure/], ['#avl:+x', /not one the avl takes/], ['#avl:%', /not well encoded/]]) {
      assert.match(readLink(history, link), reason);
      assert.equal(linkOf(history), '#numbers:+4,+5');
      assert.equal(canTravel(history, 'past'), true);
    }
  });

  test('it lists every operation, or 40 of a long list: the last, or from the one asked for', () => {
    const history = makeHistory();
    assert.deepEqual(listed(history), { from: 0, to: 0, text: 'Nothing done yet.' });
    readLink(history, '#heap:+7,-');
    assert.deepEqual([entryText(history, 0), entryText(history, 1)], ['+7', '-']);
    readLink(history, `#avl:${Array.from({ length: 40 }, (_, at) => `+${at}`).join(',')}`);
    assert.deepEqual(listed(history, 10), { from: 0, to: 40, text: '40 operations: press one to see its steps.' });
    add(history, insert(40));
    add(history, insert(41));
    const cases = [[null, 2, 42], [0, 0, 40], [1, 1, 41], [30, 2, 42], [-5, 0, 40]];
    for (const [from, first, to] of cases) {
      assert.deepEqual(listed(history, from), { from: first, to, text: `42 operations, ${first + 1} to ${to} listed: press one to see its steps.` }, `from ${from}`);
    }
  });
});

describe('the player', () => {
  const playerAt = (count, frame) => ({ ...makePlayer(), frames: Array.from({ length: count }, () => ({})), frame });

  test('a move lands on a frame there is', () => {
    const cases = [
      [5, 2, 'first', 0], [5, 2, 'back', 1], [5, 2, 'forward', 3], [5, 2, 'last', 4], [5, 2, 3, 3],
      [5, 0, 'back', 0], [5, 4, 'forward', 4], [5, 2, 9, 4], [1, 0, 'forward', 0], [0, 0, 'last', 0],
    ];
    for (const [count, frame, move, want] of cases) {
      assert.equal(frameAfter(playerAt(count, frame), move), want, `${move} from ${frame} of ${count}`);
    }
  });

  test('the speed goes no further than the slowest and the fastest', () => {
    const player = makePlayer();
    assert.equal(speedText(player), `${(1000 / speeds[2]).toFixed(1)} steps a second`);
    for (let step = 0; step < speeds.length + 2; step += 1) {
      changeSpeed(player, 1);
    }
    assert.equal(player.speed, speeds.length - 1);
    for (let step = 0; step < speeds.length + 2; step += 1) {
      changeSpeed(player, -1);
    }
    assert.equal(speedText(player), '0.5 steps a second');
  });

  test('a large structure\'s steps wait to be asked for, one or many', () => {
    assert.equal(waitingText(playerAt(1, 0)), '1 step: press space, an arrow key or a step below to see it.');
    assert.equal(waitingText(playerAt(7, 6)), '7 steps: press space, an arrow key or a step below to see them.');
  });
});

test('a link names its structure even when its steps cannot be read, and only a structure the page knows', () => {
  const cases = [['#numbers:++5', 'numbers'], ['#heap:-3', 'heap'], ['#bst:%', 'bst'], ['#words:+a%2', 'words'],
    ['#biwords:+a%0Ab', 'biwords'], ['#avl:+3', 'avl'], ['', 'avl'], ['#tree:+1', undefined], ['#run:pilesort', undefined]];
  for (const [link, kind] of cases) {
    assert.equal(kindNamed(link), kind, link);
  }
});
