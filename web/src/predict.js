// The prediction mode's questions and scores, with no DOM, so node tests
// them alone. Before a step of an operation the page asks what the module
// will do next; the answer is read from the module's own frames (the step
// each reports, the node its drawing marks, the links it draws), never
// worked out again here, so the quiz cannot disagree with the code.
//
// A frame here is one of engine.frames() with its `name` (the step's name
// in common/step_report.h, or for the glue's own frame the module call it
// ends) and its drawing's `svg`. Each answer is a string: "left", "right",
// "found", a case's name, "yes", "no", "none", "end", "node K" (the node of
// data-key K, in every drawing of the operation the same node) or "slot S"
// (the heap's array, slot 0 first).

import { formatOperation } from './fragment.js';

// --- reading a frame's drawing ---

const attribute = (tag, name) => new RegExp(` ${name}="([^"]*)"`).exec(tag)?.[1];
const tagsOf = (svg, name) => [...svg.matchAll(new RegExp(`<${name}\\b[^>]*>`, 'g'))].map((match) => match[0]);
// The drawing's own elements, inside its group: the background is not one.
const inside = (svg) => svg.slice(Math.max(0, svg.indexOf('<g ')));

// The number (or word) written on node `key`, as the drawing labels it.
export function labelOf(svg, key) {
  const match = new RegExp(`<text data-label="${key}"[^>]*>([^<]*)</text>`).exec(svg);
  return match === null ? '?' : match[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
}

// The key of the node the drawing marks (a tree's circle, a list's locus);
// undefined when none is.
const markedKey = (svg, tag = 'circle', mark = '1') => attribute(tagsOf(svg, tag).find((each) => attribute(each, 'data-mark') === mark) ?? '', 'data-key');

// The heap's slots the drawing marks, by their boxes in the array.
const markedSlots = (svg) => tagsOf(inside(svg), 'rect').flatMap((rect, slot) => (attribute(rect, 'data-mark') === '1' ? [slot] : []));

// The heap's slot that holds the value of key `key` (circles are drawn slot 0 first).
const slotOfKey = (svg, key) => tagsOf(svg, 'circle').findIndex((circle) => attribute(circle, 'data-key') === key);

const centre = (tag) => `${attribute(tag, 'cx')},${attribute(tag, 'cy')}`;
const lineEnds = (svg) => tagsOf(svg, 'line').map((line) => ({ from: `${attribute(line, 'x1')},${attribute(line, 'y1')}`, to: `${attribute(line, 'x2')},${attribute(line, 'y2')}` }));

// A tree's marked node and, by the lines drawn, its parent's key and its
// number of children.
function markedNode(svg) {
  const circles = tagsOf(svg, 'circle');
  const marked = circles.find((circle) => attribute(circle, 'data-mark') === '1');
  if (marked === undefined) {
    return undefined;
  }
  const lines = lineEnds(svg);
  const up = lines.find((line) => line.to === centre(marked));
  const parent = up === undefined ? undefined : circles.find((circle) => centre(circle) === up.from);
  return { key: attribute(marked, 'data-key'), parent: parent && attribute(parent, 'data-key'), children: lines.filter((line) => line.from === centre(marked)).length };
}

// --- the questions, by the step that comes next ---

const went = ['kBstWentLeft', 'kBstWentRight', 'kAvlWentLeft', 'kAvlWentRight'];
const found = ['kBstFound', 'kAvlFound'];
const insertionCases = ['kAvlLeftLeft', 'kAvlLeftRight', 'kAvlRightRight', 'kAvlRightLeft'];
const deletionCases = ['kAvlLeftEven', 'kAvlRightEven'];
const successorSteps = ['kBstSuccessorWalked', 'kBstSuccessorFound', 'kAvlSuccessorWalked', 'kAvlSuccessorFound'];
const caseNames = {
  kAvlLeftLeft: 'left-left', kAvlLeftRight: 'left-right', kAvlRightRight: 'right-right', kAvlRightLeft: 'right-left', kAvlLeftEven: 'left-even', kAvlRightEven: 'right-even',
};
const childCases = ['a leaf', 'one child', 'two children'];

const isDeletion = (frame) => /Delete$|removeNode$/.test(frame.call);
const isSearch = (frame) => /Delete$|Retrieve$/.test(frame.call);
const isAvl = (frame) => frame.call.startsWith('avl::');
// The first frame from `at` on named one of `names`.
const firstFrom = (frames, at, names) => frames.findIndex((frame, index) => index >= at && names.includes(frame.name));

// The value the heap's sift moves: the key its placing or its move to the
// top marks.
function movingKey(frames, at) {
  for (let index = at - 1; index >= 0; index -= 1) {
    if (frames[index].name === 'kHeapPlaced' || frames[index].name === 'kHeapLastToTop') {
      return markedKey(frames[index].svg);
    }
  }
  return undefined;
}

// Whether the heap's sift may swap the value it moves before frame `at`:
// it has a parent (going up) or a child (going down) in the drawing before.
function canSwap(frames, at) {
  const up = frames[at].call.endsWith('heapInsert');
  const before = frames[at - 1]?.name;
  const sifting = up ? before === 'kHeapPlaced' || before === 'kHeapSwappedUp' : before === 'kHeapLastToTop' || before === 'kHeapSwappedDown';
  const key = movingKey(frames, at);
  if (!sifting || key === undefined) {
    return false;
  }
  const slot = slotOfKey(frames[at - 1].svg, key);
  return up ? slot > 0 : 2 * slot + 1 < tagsOf(frames[at - 1].svg, 'circle').length;
}

const choice = (value, text = value) => ({ value, text });
const nodeAnswer = (key) => `node ${key}`;

// The questions, in the order asked. Each: `asks(frames, at)`, true when it
// is asked before frame `at`; the `prompt` (given the operation's value as
// written, `shown`, and the frames); the `choices` (buttons) and `picks`
// ('node': a node of the drawing, 'slot': a heap's slot) it takes; and its
// `answer`: {at, value}, the frame that answers it and the right answer read
// from it. A question is judged once its answering frame is shown.
export const questions = [
  {
    id: 'way',
    asks: (frames, at) => went.includes(frames[at].name) || found.includes(frames[at].name),
    prompt: ({ frames, at, shown }) => `Seeking ${shown}: at ${labelOf(frames[at].svg, markedKey(frames[at].svg))}, where does the walk go?`,
    choices: ({ frames, at }) => [choice('left'), choice('right'), ...(isSearch(frames[at]) ? [choice('found', 'found: it stops here')] : [])],
    answer: (frames, at) => ({ at, value: found.includes(frames[at].name) ? 'found' : /Left$/.test(frames[at].name) ? 'left' : 'right' }),
  },
  {
    id: 'deletion case',
    asks: (frames, at) => found.includes(frames[at].name) && isDeletion(frames[at]),
    prompt: ({ shown }) => `Which case is the node of ${shown} to delete?`,
    choices: () => childCases.map((text) => choice(text)),
    answer: (frames, at) => ({ at, value: childCases[markedNode(frames[at].svg).children] }),
  },
  {
    id: 'leaf',
    // The search tree's leaf is the glue's frame after the insertion; the
    // AVL tree's the first climb. The root of an empty tree hangs nowhere.
    asks: (frames, at) => (frames[at].name === 'kAvlClimbed' || (frames[at].name === 'bst::BST_Insert' && frames[at].step < 0))
      && markedNode(frames[at].svg)?.parent !== undefined,
    prompt: ({ shown }) => `Where does the new leaf ${shown} hang? Click its parent.`,
    picks: 'node',
    answer: (frames, at) => ({ at, value: nodeAnswer(markedNode(frames[at].svg).parent) }),
  },
  {
    id: 'unbalanced',
    // Before each balance found broken, and before the last frame of an
    // operation that climbed: then no node is out of balance any more.
    asks: (frames, at) => frames[at].name === 'kAvlBalanceRead'
      || (at === frames.length - 1 && isAvl(frames[at]) && frames.some((frame) => frame.name === 'kAvlClimbed' || frame.name === 'kAvlRemovalClimbed')),
    prompt: () => 'Which node does the climb find out of balance first? Click it, or choose none.',
    picks: 'node',
    choices: () => [choice('none', 'none: every node is balanced')],
    answer: (frames, at) => ({ at, value: frames[at].name === 'kAvlBalanceRead' ? nodeAnswer(markedKey(frames[at].svg)) : 'none' }),
  },
  {
    id: 'rotation case',
    asks: (frames, at) => insertionCases.includes(frames[at].name) || deletionCases.includes(frames[at].name),
    prompt: () => 'Which case is it?',
    choices: ({ frames }) => [...insertionCases, ...(isDeletion(frames[0]) ? deletionCases : [])].map((name) => choice(caseNames[name])),
    answer: (frames, at) => ({ at, value: caseNames[frames[at].name] }),
  },
  {
    id: 'rotation',
    asks: (frames, at) => frames[at].name === 'kAvlRotateLeft' || frames[at].name === 'kAvlRotateRight',
    prompt: () => 'Which way does the next rotation turn?',
    choices: () => [choice('left', 'rotate left'), choice('right', 'rotate right')],
    answer: (frames, at) => ({ at, value: frames[at].name === 'kAvlRotateLeft' ? 'left' : 'right' }),
  },
  {
    id: 'successor',
    asks: (frames, at) => successorSteps.includes(frames[at].name) && found.includes(frames[at - 1]?.name),
    prompt: () => 'Which node is the successor? Click it.',
    picks: 'node',
    answer: (frames, at) => {
      const from = firstFrom(frames, at, ['kBstSuccessorFound', 'kAvlSuccessorFound']);
      return { at: from, value: nodeAnswer(markedKey(frames[from].svg)) };
    },
  },
  {
    id: 'rest',
    // Asked as a sift that can move the value starts, judged when it ends,
    // at the operation's last frame.
    asks: (frames, at) => (frames[at - 1]?.name === 'kHeapPlaced' || frames[at - 1]?.name === 'kHeapLastToTop') && canSwap(frames, at),
    prompt: ({ frames, at }) => `Where does ${labelOf(frames[at - 1].svg, movingKey(frames, at))} come to rest? Click its slot.`,
    picks: 'slot',
    answer: (frames, at) => {
      const last = frames.length - 1;
      return { at: last, value: `slot ${slotOfKey(frames[last].svg, movingKey(frames, at))}` };
    },
  },
  {
    id: 'swap',
    asks: canSwap,
    prompt: ({ frames, at }) => `Does ${labelOf(frames[at - 1].svg, movingKey(frames, at))} swap with its ${frames[at].call.endsWith('heapInsert') ? 'parent' : 'greater child'}?`,
    choices: () => [choice('yes'), choice('no')],
    answer: (frames, at) => ({ at, value: frames[at].name === 'kHeapSwappedUp' || frames[at].name === 'kHeapSwappedDown' ? 'yes' : 'no' }),
  },
  {
    id: 'child',
    asks: (frames, at) => frames[at].name === 'kHeapSwappedDown',
    prompt: () => 'With which child? Click its slot.',
    picks: 'slot',
    answer: (frames, at) => ({ at, value: `slot ${Math.max(...markedSlots(frames[at].svg))}` }),
  },
  {
    id: 'stop',
    // Asked as a list's search starts, judged where it stops.
    asks: (frames, at) => (frames[at].name === 'kListWalked' || frames[at].name === 'kListStopped') && frames[at - 1]?.name !== 'kListWalked',
    prompt: ({ shown }) => `Where does the search for ${shown} stop? Click the node, or NULL for the end.`,
    picks: 'node',
    answer: (frames, at) => {
      const from = firstFrom(frames, at, ['kListStopped']);
      const key = markedKey(frames[from].svg, 'rect', 'locus');
      return { at: from, value: key === undefined ? 'end' : nodeAnswer(key) };
    },
  },
];

// The questions asked before frame `at`, each with its prompt, choices and
// answer made: {id, prompt, choices, picks, answer: {at, value}}.
export function questionsBefore(frames, at, shown) {
  return questions.filter((question) => question.asks(frames, at)).map((question) => ({
    id: question.id,
    prompt: question.prompt({ frames, at, shown }),
    choices: question.choices?.({ frames, at }) ?? [],
    picks: question.picks ?? null,
    answer: question.answer(frames, at),
  }));
}

// Every question of an operation, in the order asked, each with `before`, the
// frame it is asked before.
export function questionsOf(frames, shown) {
  return frames.flatMap((_, at) => questionsBefore(frames, at, shown).map((question) => ({ ...question, before: at })));
}

// An answer in words: a node by its label in the drawing `svg`.
export function answerText(value, svg) {
  const node = /^node (.*)$/.exec(value);
  if (node !== null) {
    return labelOf(svg, node[1]);
  }
  return value === 'end' ? 'the end (NULL)' : value;
}

// --- the scores and the link ---

// An operation's score: {right, asked}; null for one not yet answered, and
// 'skipped' for one the learner passed over.
export const scoreText = (score) => (score === 'skipped' ? '-' : `${score.right}/${score.asked}`);

// The scores of a structure's operations, the first first, as the link
// writes them after ";predict=": "2/2.1/3.-" (an empty list: ";predict").
export function formatScores(scores) {
  const unanswered = scores.indexOf(null);
  return (unanswered < 0 ? scores : scores.slice(0, unanswered)).map(scoreText).join('.');
}

// Reads the scores the link wrote; null when they are not well written.
export function parseScores(text) {
  if (text === '') {
    return [];
  }
  const scores = [];
  for (const part of text.split('.')) {
    const match = /^(\d+)\/(\d+)$/.exec(part);
    if (part === '-') {
      scores.push('skipped');
    } else if (match !== null && Number(match[1]) <= Number(match[2])) {
      scores.push({ right: Number(match[1]), asked: Number(match[2]) });
    } else {
      return null;
    }
  }
  return scores;
}

// The session's score: what the operations answered add up to.
export function total(scores) {
  return scores.reduce((sum, score) => (score === null || score === 'skipped' ? sum
    : { right: sum.right + score.right, asked: sum.asked + score.asked }), { right: 0, asked: 0 });
}

// A link's steps and its prediction mode: {fragment, predict, scores}.
// ";predict" (the mode, nothing answered) or ";predict=SCORES" comes after
// the steps, before a ";fault=N" if the link has one; read either side of
// it. `scores` is null when they are not well written.
export function splitPredict(fragment) {
  const match = /;predict(?:=([^;]*))?(?=(?:;fault=\d+)?$)/.exec(fragment);
  if (match === null) {
    return { fragment, predict: false, scores: [] };
  }
  return { fragment: fragment.slice(0, match.index) + fragment.slice(match.index + match[0].length), predict: true, scores: parseScores(match[1] ?? '') };
}

// The link with the mode and the scores, before any ";fault=N".
export function withPredict(fragment, scores) {
  const written = formatScores(scores);
  return `${fragment};predict${written === '' ? '' : `=${written}`}`;
}

// The frames the modules recorded last, each with its `name` (`stepNames`:
// the step names the page's sources list) and its drawing's `svg`.
export const namedFrames = (engine, stepNames) => engine.frames().map((frame, at) => ({
  ...frame, name: frame.step >= 0 ? stepNames[frame.step] : frame.call, svg: engine.frameSvg(at),
}));

// --- the session: the mode and each structure's scores ---

// The mode off, no scores. `scores[kind]` holds the scores of the first
// operations of `operations[kind]`, the list they were answered for: the
// operations are asked in order, so the answered ones are a prefix.
export const makeSession = () => ({ on: false, scores: {}, operations: {} });

// The scores of `kind` once its operations are `list`: those of the
// operations it still begins with are kept.
export function keepScores(session, kind, list) {
  const before = session.operations[kind] ?? [];
  const scores = session.scores[kind] ?? [];
  let same = 0;
  while (same < Math.min(before.length, list.length, scores.length) && formatOperation(before[same]) === formatOperation(list[same])) {
    same += 1;
  }
  session.scores[kind] = scores.slice(0, same);
  session.operations[kind] = list;
}

// The scores a link gives `kind`, for the operations `list`.
export function setScores(session, kind, list, scores) {
  session.scores[kind] = scores.slice(0, list.length);
  session.operations[kind] = list;
}

export const scoresOf = (session, kind) => session.scores[kind] ?? [];
