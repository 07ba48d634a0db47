// The terminal's screen: what the program writes as it writes it, the
// command line, and the line being typed, which the line discipline's echo
// edits. Each run of text of one kind is one span ("out" and "err" for the
// program's streams, "echo" for a line typed, "shell" for the command
// line); the line being typed is the last span, "editing". The page's own
// words on the run (what to type, that it has ended) are "note", each a line
// of its own.
//
// A program may write megabytes, in pieces as small as one tab. So that the
// cost of the screen grows with the text and not with its square, the
// writes of one task are joined into one before they reach the page, the
// text is kept in blocks of whole lines of which only the last grows (the
// browser lays out again only the block that changed), and the screen is
// scrolled to its end once per frame drawn, not at each write. A program
// that writes a long text at once (a tally of thousands of words) has it
// put on the page a few thousand characters a frame, so that no frame lays
// out all of it.

const kBlockSize = 4096;  // characters a block takes before the next starts
const kFrameSize = 32768;  // characters put on the page in one frame at most (about 40 ms of layout)
const kCaretRoom = 24;    // px kept in view after the caret: the caret and a character

// A screen: the element that shows it, and what it keeps of the text on it
// and of the text on its way. Nothing is written to it before clear, which
// makes its first block and its line being typed. `edited()` is called once
// the line being typed has changed, once per task however many keys changed
// it.
export function makeScreen(element, edited = () => {}) {
  return {
    element,
    edited,
    block: null,        // the last block, which holds the line being typed
    blockSize: 0,       // the characters written into it
    editing: null,      // the line being typed, a span
    lineStart: true,    // the text on the screen ends with a line end, or there is none
    said: null,         // the note last put on the screen, while nothing follows it
    tellsEdited: false, // edited() is due at the end of the task
    waiting: [],        // [{ kind, text }] written and not yet on the page, oldest first
    flushes: false,     // a flush of `waiting` is due, at the end of the task or the next frame
    drained: [],        // what waits for `waiting` to be all on the page
    scrolls: false,     // a scroll to the end waits for the next frame
  };
}

function startBlock(screen) {
  screen.block = screen.element.ownerDocument.createElement('div');
  screen.blockSize = 0;
  screen.element.append(screen.block);
  screen.block.append(screen.editing);
}

// An empty screen, its line being typed empty.
export function clear(screen) {
  screen.waiting = [];
  screen.drained = [];
  screen.element.replaceChildren();
  screen.editing = screen.element.ownerDocument.createElement('span');
  screen.editing.className = 'editing';
  screen.lineStart = true;
  screen.said = null;
  startBlock(screen);
  tellEdited(screen);
}

function tellEdited(screen) {
  if (!screen.tellsEdited) {
    screen.tellsEdited = true;
    queueMicrotask(() => {
      screen.tellsEdited = false;
      screen.edited();
    });
  }
}

// The end of the text in view, and across, the caret: a row wider than
// the screen (which is not wrapped) is scrolled to where the next key goes.
function scrollToEnd(screen) {
  if (!screen.scrolls) {
    screen.scrolls = true;
    screen.element.ownerDocument.defaultView.requestAnimationFrame(() => {
      const { element, editing } = screen;
      screen.scrolls = false;
      element.scrollTop = element.scrollHeight;
      const caret = editing.isConnected
        ? editing.getBoundingClientRect().right - element.getBoundingClientRect().left + element.scrollLeft : 0;
      element.scrollLeft = Math.max(0, caret + kCaretRoom - element.clientWidth);
    });
  }
}

// Once the run has ended the line being typed is gone, and text goes at
// the end.
function place(screen, kind, text) {
  const { block, editing } = screen;
  const last = editing.isConnected ? editing.previousSibling : block.lastChild;
  if (last !== null && last.className === kind) {
    last.append(text);
  } else {
    const span = screen.element.ownerDocument.createElement('span');
    span.className = kind;
    span.textContent = text;
    block.insertBefore(span, editing.isConnected ? editing : null);
  }
  screen.blockSize += text.length;
  screen.lineStart = text.endsWith('\n');
  screen.said = null;
}

// Puts `text` on the page, before the line being typed; a full block ends
// after its last whole line.
function put(screen, kind, text) {
  const lineEnd = text.lastIndexOf('\n') + 1;
  if (screen.blockSize + text.length > kBlockSize && lineEnd > 0) {
    place(screen, kind, text.slice(0, lineEnd));
    startBlock(screen);
    if (lineEnd < text.length) {
      place(screen, kind, text.slice(lineEnd));
    }
  } else {
    place(screen, kind, text);
  }
}

// Puts at most kFrameSize characters of the text written so far on the
// page, cut after a line's end where there is one; the rest at the next
// frame.
function flush(screen) {
  const { waiting } = screen;
  screen.flushes = false;
  for (let room = kFrameSize; waiting.length > 0 && room > 0;) {
    const piece = waiting[0];
    if (piece.kind === 'note') {
      sayNow(screen, piece.text);
      waiting.shift();
    } else if (piece.text.length <= room) {
      put(screen, piece.kind, piece.text);
      room -= piece.text.length;
      waiting.shift();
    } else {
      const cut = piece.text.lastIndexOf('\n', room - 1) + 1 || room;
      put(screen, piece.kind, piece.text.slice(0, cut));
      piece.text = piece.text.slice(cut);
      room = 0;
    }
  }
  scrollToEnd(screen);
  if (waiting.length > 0) {
    screen.flushes = true;
    screen.element.ownerDocument.defaultView.requestAnimationFrame(() => flush(screen));
    return;
  }
  const told = screen.drained;
  screen.drained = [];
  told.forEach((then) => then());
}

function flushSoon(screen) {
  if (!screen.flushes) {
    screen.flushes = true;
    queueMicrotask(() => flush(screen));
  }
}

// Text of `kind` before the line being typed, on the page once the task
// that writes it is done.
export function show(screen, kind, text) {
  if (text === '') {
    return;
  }
  const last = screen.waiting.at(-1);
  if (last !== undefined && last.kind === kind) {
    last.text += text;
  } else {
    screen.waiting.push({ kind, text });
  }
  flushSoon(screen);
}

// Calls `then` once all that was written is on the page: at once when it is.
export function whenShown(screen, then) {
  if (screen.waiting.length === 0 && !screen.flushes) {
    then();
  } else {
    screen.drained.push(then);
  }
}

// A change the line discipline tells of (line_discipline.js): characters
// added, one erased, or the line handed over, which stays on the screen.
export function echo(screen, change) {
  const { editing } = screen;
  if (change.text !== undefined) {
    editing.append(change.text);
  } else if (change.erase !== undefined) {
    editing.textContent = [...editing.textContent].slice(0, -1).join('');
  } else {
    const typed = editing.textContent + change.end;
    editing.textContent = '';
    if (typed !== '') {
      show(screen, 'echo', typed);
    }
  }
  tellEdited(screen);
  scrollToEnd(screen);
}

// A note of the page's on a line of its own after what is on the screen;
// the same note again, with nothing after it, is not written twice.
function sayNow(screen, text) {
  if (screen.said !== text) {
    place(screen, 'note', `${screen.lineStart ? '' : '\n'}${text}\n`);
    screen.said = text;
  }
}

// The note `text`, after all that was written before it.
export function say(screen, text) {
  screen.waiting.push({ kind: 'note', text });
  flushSoon(screen);
}

// The run has ended, as `text` says: once all it wrote is on the page,
// keys typed and not read stay on the screen as typed, and the line being
// typed, with its caret, goes.
export function end(screen, text) {
  whenShown(screen, () => {
    const { editing } = screen;
    if (editing.textContent !== '') {
      place(screen, 'echo', editing.textContent);
    }
    editing.remove();
    tellEdited(screen);
    sayNow(screen, text);
    scrollToEnd(screen);
  });
}
