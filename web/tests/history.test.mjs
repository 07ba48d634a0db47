// The page's history and its player of steps under node, without a browser
// or the modules: what undo, redo and a new operation leave of each
// structure's list, the link written and read back, and where a move of the
// player lands.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { add, canTravel, change, historyText, kindNamed, linkOf, makeHistory, operationsOf, readLink, travel, withdraw } from '../src/history.js';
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

  test('each structure keeps its own; a link opened clears what there was to undo', () => {
    const history = makeHistory();
    readLink(history, '#heap:+5');
    add(history, { type: 'take' });
    history.kind = 'avl';
    add(history, insert(1));
    history.kind = 'heap';
    assert.equal(linkOf(history), '#heap:+5,-');
    assert.equal(canTravel(history, 'past'), true);
    assert.equal(readLink(history, '#avl:+3,+1'), null);
    assert.deepEqual(operationsOf(history), [insert(3), insert(1)]);
    assert.equal(canTravel(history, 'past'), false);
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

  test('its text shows every operation, or the last 40 of a long list', () => {
    const history = makeHistory();
    assert.equal(historyText(history), 'nothing done yet');
    readLink(history, `#avl:${Array.from({ length: 40 }, (_, at) => `+${at}`).join(',')}`);
    assert.match(historyText(history), /^\+0, \+1, .*, \+39$/);
    add(history, insert(40));
    assert.match(historyText(history), /^41 operations, the last 40: \+1, \+2, .*, \+40$/);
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
