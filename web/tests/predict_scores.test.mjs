// The prediction mode's scores and link, under node: the mode and the scores
// read from either side of a planted fault and written before it, and the
// scores kept through a change of the history only for the operations it
// still begins with.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { keepScores, makeSession, scoresOf, setScores, splitPredict, total, withPredict } from '../src/predict.js';

test('the mode and its scores are read on either side of a fault, and written before it', () => {
  const cases = [
    ['#avl:+3,+1', { fragment: '#avl:+3,+1', predict: false, scores: [] }],
    ['#avl:+3,+1;predict', { fragment: '#avl:+3,+1', predict: true, scores: [] }],
    ['#avl:+3,+1;predict=0/0.2/3', { fragment: '#avl:+3,+1', predict: true, scores: [{ right: 0, asked: 0 }, { right: 2, asked: 3 }] }],
    ['#avl:+3,+1;predict=0/0.-;fault=2', { fragment: '#avl:+3,+1;fault=2', predict: true, scores: [{ right: 0, asked: 0 }, 'skipped'] }],
    ['#avl:+3,+1;fault=2;predict=0/0.-', { fragment: '#avl:+3,+1;fault=2', predict: true, scores: [{ right: 0, asked: 0 }, 'skipped'] }],
    // More right than asked, or no number, is no score.
    ['#avl:+3;predict=3/2', { fragment: '#avl:+3', predict: true, scores: null }],
    ['#avl:+3;predict=two', { fragment: '#avl:+3', predict: true, scores: null }],
    // Only at the end, or just before the fault: elsewhere it is a step.
    ['#avl:+3;predict,+1', { fragment: '#avl:+3;predict,+1', predict: false, scores: [] }],
  ];
  for (const [fragment, expected] of cases) {
    assert.deepEqual(splitPredict(fragment), expected, fragment);
  }
  assert.equal(withPredict('#avl:+3,+1', []), '#avl:+3,+1;predict');
  assert.equal(withPredict('#avl:+3,+1', [{ right: 1, asked: 2 }, 'skipped', null]), '#avl:+3,+1;predict=1/2.-');
  assert.deepEqual(total([{ right: 1, asked: 2 }, 'skipped', { right: 3, asked: 3 }]), { right: 4, asked: 5 });
});

test('a change of the history keeps the scores of the operations it still begins with', () => {
  const insert = (value) => ({ type: 'insert', value });
  const session = makeSession();
  const scores = [{ right: 0, asked: 0 }, { right: 1, asked: 2 }, { right: 3, asked: 3 }];
  setScores(session, 'avl', [insert(3), insert(1), insert(2)], scores);
  keepScores(session, 'avl', [insert(3), insert(1), insert(2), insert(4)]);
  assert.deepEqual(scoresOf(session, 'avl'), scores, 'one operation more');
  keepScores(session, 'avl', [insert(3), insert(1)]);
  assert.deepEqual(scoresOf(session, 'avl'), scores.slice(0, 2), 'the last undone');
  keepScores(session, 'avl', [insert(3), insert(5)]);
  assert.deepEqual(scoresOf(session, 'avl'), scores.slice(0, 1), 'another second operation');
  assert.deepEqual(scoresOf(session, 'bst'), [], 'another structure\'s');
});
