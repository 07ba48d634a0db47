// The prediction mode on the page: before each step of an operation the
// quiz pane asks what the module does next (predict.js's questions), the
// learner chooses or clicks a node or a slot of the drawing shown, and the
// module's own frame then shows the answer, judged. The steps list, the
// player and the states before and after, which would give the answers
// away, are put aside while the quiz runs (body.predicting).

import sources from 'source-lines';
import { element } from './element.js';
import { drawExercise } from './exercise.js';
import { formatOperation, showValue } from './fragment.js';
import { change, operationsOf } from './history.js';
import { pause, showStep } from './player_view.js';
import { answerText, namedFrames, questionsBefore, questionsOf, scoresOf, scoreText, total } from './predict.js';

const $ = (id) => document.getElementById(id);

// The quiz of the operation shown: its frames (predict.js), the value as
// written, the next frame to show, the questions left before it, those
// answered and waiting for their frame, the score so far, and whom to tell
// of it at the end (`done`). Null: none.
let quiz = null;
// What startPredictView was given (the controller's).
let page;

const part = (role) => document.querySelector(`[data-role="${role}"]`);

function setText(role, text) {
  part(role).textContent = text;
}

// Asks the next question before frame quiz.at, or shows that frame once
// none is left.
function askNext() {
  const question = quiz.questions[0];
  if (question === undefined) {
    reveal();
    return;
  }
  setText('predict-question', question.prompt);
  part('predict-quiz').dataset.question = question.id;
  quiz.drawing.dataset.picks = question.picks ?? '';
  part('predict-choices').replaceChildren(...question.choices.map(({ value, text }) => {
    const button = element(document, 'button', { type: 'button', textContent: text });
    button.dataset.answer = value;
    button.addEventListener('click', () => answer(value));
    return button;
  }));
  $('predict-next').hidden = true;
}

// The learner's answer to the question asked: kept until its frame shows.
function answer(value) {
  const question = quiz.questions.shift();
  quiz.waiting.push({ question, given: value, svg: quiz.svg });
  askNext();
}

// Shows frame quiz.at, the module's own, and judges each answer it settles.
function reveal() {
  const { frames, at } = quiz;
  showStep(page.player, at, { animate: false });
  quiz.svg = frames[at].svg;
  quiz.drawing.dataset.picks = '';
  part('predict-choices').replaceChildren();
  const judged = [];
  quiz.waiting = quiz.waiting.filter((entry) => {
    if (entry.question.answer.at !== at) {
      return true;
    }
    judged.push(entry);
    return false;
  });
  // Each answer judged, in the order asked: a node is named by its label in
  // the drawing it was clicked on, the module's by the frame's.
  const lines = judged.map(({ question, given, svg }) => {
    const right = given === question.answer.value;
    quiz.right += right ? 1 : 0;
    quiz.asked += 1;
    const truth = answerText(question.answer.value, frames[at].svg);
    const line = document.createElement('span');
    line.dataset.judged = right ? 'right' : 'wrong';
    line.dataset.question = question.id;
    line.textContent = right ? `Right: ${truth}. The module: ${frames[at].caption}. `
      : `Not so: you said ${answerText(given, svg)}; the module's answer is ${truth}: ${frames[at].caption}. `;
    return line;
  });
  delete part('predict-quiz').dataset.question;
  setText('predict-question', lines.length === 0 ? `Step ${at + 1}: ${frames[at].caption}.` : '');
  part('predict-result').replaceChildren(...lines);
  part('predict-result').className = judged.every(({ question, given }) => given === question.answer.value) ? 'holds' : 'refused';
  setText('predict-operation', `This operation: ${quiz.right} of ${quiz.asked} right.`);
  quiz.at += 1;
  if (quiz.at < frames.length) {
    $('predict-next').hidden = false;
    $('predict-next').focus();
  } else {
    finish();
  }
}

// The operation's every frame is shown: its steps come back, and the score goes to the controller.
function finish() {
  const { right, asked, done } = quiz;
  quiz = null;
  document.body.classList.remove('predicting');
  $('predict-next').hidden = true;
  done({ right, asked });
}

// Goes on to the next frame: its questions, or the frame itself.
function next() {
  quiz.questions = questionsBefore(quiz.frames, quiz.at, quiz.value);
  setText('predict-result', '');
  askNext();
}

// The slot (the heap) or the node (a tree, a list) that a click on the
// drawing names; undefined for none.
function picked(target, picks) {
  if (picks === 'slot') {
    const element = target.closest('rect, circle');
    const group = element?.closest('g');
    if (!group) {
      return undefined;
    }
    return `slot ${[...group.querySelectorAll(element.tagName)].indexOf(element)}`;
  }
  if (target.closest('text.null') !== null) {
    return 'end';
  }
  const key = target.closest('[data-key]')?.dataset.key ?? target.closest('text[data-label]')?.dataset.label;
  return key === undefined ? undefined : `node ${key}`;
}

function onDrawingClick(event) {
  const picks = quiz?.questions[0]?.picks;
  if (!picks) {
    return;
  }
  const value = picked(event.target, picks);
  if (value !== undefined) {
    answer(value);
  }
}

// Starts the quiz of the operation whose frames (predict.js's namedFrames)
// the player lists: `before` is the drawing of the structure before it,
// `value` the operation's value as written, and `done({right, asked})`
// hears the score once every frame is shown.
export function startQuiz({ frames, before, value, draw, done }) {
  quiz = { frames, value, at: 0, questions: [], waiting: [], right: 0, asked: 0, svg: before, drawing: $('frame'), done };
  document.body.classList.add('predicting');
  draw($('frame'), before, { animate: false });
  setText('status', 'Before the operation.');
  setText('predict-operation', '');
  next();
}

// Ends a quiz under way, unscored (the learner skipped it or left).
export function stopQuiz() {
  quiz = null;
  document.body.classList.remove('predicting');
  $('predict-next').hidden = true;
  part('predict-choices').replaceChildren();
  setText('predict-question', '');
  setText('predict-result', '');
}

export const quizRunning = () => quiz !== null;

// The operation's value as a question names it.
const valueText = (operation) => (operation.value === undefined ? 'the greatest' : showValue(operation.value));

// The switch, the exercise's button and the scores, as the session has them.
export function drawPredict() {
  const { session, history } = page;
  const scores = scoresOf(session, history.kind);
  const count = operationsOf(history).length;
  document.body.classList.toggle('predict-mode', session.on);
  $('predict').checked = session.on;
  $('predict-exercise').hidden = !session.on;
  const { right, asked } = total(scores);
  const left = count - scores.length;
  setText('predict-score', !session.on ? ''
    : `Predictions: ${right} of ${asked} right${scores.length === 0 ? '' : ` (by operation: ${scores.map(scoreText).join(', ')})`}${left > 0 ? `; ${left} ${left === 1 ? 'operation' : 'operations'} to go` : ''}.`);
  $('predict-more').hidden = !session.on || quizRunning() || left === 0;
}

// In the mode, asks the first operation of the history not yet answered,
// from the structure before it; the structure itself stays as the whole
// history leaves it.
export async function quizNext() {
  stopQuiz();
  drawPredict();
  const { session, history } = page;
  const at = scoresOf(session, history.kind).length;
  const list = operationsOf(history);
  if (!session.on || at >= list.length) {
    return;
  }
  if (page.large()) {
    page.say('The structure is too large to predict its steps on: the mode asks of structures drawn with their numbers.');
    return;
  }
  pause(page.player);
  const before = await page.showOperation(at);
  const frames = namedFrames(page.engine, sources.steps);
  if (frames.length === 0) {
    return;  // an operation the modules could not record asks nothing
  }
  startQuiz({
    frames, before: before?.svg ?? '', value: valueText(list[at]), draw: page.draw(),
    done: (score) => {
      session.scores[history.kind] = [...scoresOf(session, history.kind), score];
      page.scored();
      drawPredict();
      const ended = `Operation ${at + 1} (${formatOperation(list[at])}): ${score.right} of ${score.asked} right.`;
      setText('predict-operation', at + 1 < list.length ? `${ended} Next operation goes on to operation ${at + 2}.` : `${ended} Every operation is answered.`);
    },
  });
  drawPredict();
}

// Whether each score of the link is out of as many questions as its
// operation asks, as the modules do it again; the reason it is not, or null.
export async function checkScores(replayOperation) {
  const { session, history } = page;
  const scores = scoresOf(session, history.kind);
  // Each operation checked is made again from empty: past the structures
  // the mode asks of, that would cost a link's length squared.
  if (scores.length > page.engine.mostLabelled) {
    return `The link scores ${scores.length} operations, more than the mode asks of: the scores were left out.`;
  }
  for (const [at, score] of scores.entries()) {
    if (score !== 'skipped') {
      await replayOperation(at);
      const asked = questionsOf(namedFrames(page.engine, sources.steps), '').length;
      if (asked !== score.asked) {
        return `The link's score ${scoreText(score)} for operation ${at + 1} is out of ${score.asked} questions, and the operation asks ${asked}: the scores were left out.`;
      }
    }
  }
  return null;
}

// Wires the mode. `page` has the controller's engine, session, history and
// generator, its player of the steps (`player`, player_view.js's), the
// structure's drawing (`draw()`), `large()`, `showOperation(at)` (which
// resolves to the state before it), `changed(message)` (the history or the
// mode changed: the view starts over), `scored()` (the link is written
// again) and `say(message)`.
export function startPredictView(controller) {
  page = controller;
  $('frame').addEventListener('click', onDrawingClick);
  $('predict-next').addEventListener('click', next);
  $('predict-more').addEventListener('click', quizNext);
  $('predict').addEventListener('change', () => {
    page.session.on = $('predict').checked;
    page.changed(page.session.on ? 'Predict each step: the page asks what the module does next, then shows its step.' : 'The steps are shown as they come.');
  });
  $('predict-skip').addEventListener('click', () => {
    if (quizRunning()) {
      page.session.scores[page.history.kind] = [...scoresOf(page.session, page.history.kind), 'skipped'];
      page.scored();
      quizNext();
    }
  });
  $('predict-exercise').addEventListener('click', () => {
    const { history } = page;
    const operations = drawExercise(page.engine, history.kind, page.random, sources.steps);
    if (operations === null) {
      page.changed(null);
      page.say('No exercise was found this time: press again.', true);
      return;
    }
    page.session.scores[history.kind] = [];
    change(history, operations);
    page.changed(`An exercise: ${operations.map(formatOperation).join(', ')}, reaching every case. Predict each step.`);
  });
}
