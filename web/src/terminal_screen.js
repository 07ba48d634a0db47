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

// `edited()` is called once the line being typed has changed, once per task
// however many keys changed it.
export function makeScreen(screen, edited = () => {}) {
  const document = screen.ownerDocument;
  const window = document.defaultView;
  let block = null;     // the last block, which holds the line being typed
  let blockSize = 0;    // the characters written into it
  let editing = null;
  let lineStart = true; // the text on the screen ends with a line end, or there is none
  let said = null;      // the note last put on the screen, while nothing follows it
  let tellsEdited = false;
  let waiting = [];     // [{ kind, text }] written and not yet on the page, oldest first
  let flushes = false;  // a flush of `waiting` is due, at the end of the task or the next frame
  let drained = [];     // what waits for `waiting` to be all on the page
  let scrolls = false;  // a scroll to the end waits for the next frame

  function startBlock() {
    block = document.createElement('div');
    blockSize = 0;
    screen.append(block);
    block.append(editing);
  }

  // An empty screen, its line being typed empty.
  function clear() {
    waiting = [];
    drained = [];
    screen.replaceChildren();
    editing = document.createElement('span');
    editing.className = 'editing';
    lineStart = true;
    said = null;
    startBlock();
    tellEdited();
  }

  function tellEdited() {
    if (!tellsEdited) {
      tellsEdited = true;
      queueMicrotask(() => {
        tellsEdited = false;
        edited();
      });
    }
  }

  // The end of the text in view, and across, the caret: a row wider than
  // the screen (which is not wrapped) is scrolled to where the next key goes.
  function scrollToEnd() {
    if (!scrolls) {
      scrolls = true;
      window.requestAnimationFrame(() => {
        scrolls = false;
        screen.scrollTop = screen.scrollHeight;
        const caret = editing.isConnected
          ? editing.getBoundingClientRect().right - screen.getBoundingClientRect().left + screen.scrollLeft : 0;
        screen.scrollLeft = Math.max(0, caret + kCaretRoom - screen.clientWidth);
      });
    }
  }

  // Once the run has ended the line being typed is gone, and text goes at
  // the end.
  function place(kind, text) {
    const last = editing.isConnected ? editing.previousSibling : block.lastChild;
    if (last !== null && last.className === kind) {
      last.append(text);
    } else {
      const span = document.createElement('span');
      span.className = kind;
      span.textContent = text;
      block.insertBefore(span, editing.isConnected ? editing : null);
    }
    blockSize += text.length;
    lineStart = text.endsWith('\n');
    said = null;
  }

  // Puts `text` on the page, before the line being typed; a full block ends
  // after its last whole line.
  function put(kind, text) {
    const lineEnd = text.lastIndexOf('\n') + 1;
    if (blockSize + text.length > kBlockSize && lineEnd > 0) {
      place(kind, text.slice(0, lineEnd));
      startBlock();
      if (lineEnd < text.length) {
        place(kind, text.slice(lineEnd));
      }
    } else {
      place(kind, text);
    }
  }

  // Puts at most kFrameSize characters of the text written so far on the
  // page, cut after a line's end where there is one; the rest at the next
  // frame.
  function flush() {
    flushes = false;
    for (let room = kFrameSize; waiting.length > 0 && room > 0;) {
      const piece = waiting[0];
      if (piece.kind === 'note') {
        sayNow(piece.text);
        waiting.shift();
      } else if (piece.text.length <= room) {
        put(piece.kind, piece.text);
        room -= piece.text.length;
        waiting.shift();
      } else {
        const cut = piece.text.lastIndexOf('\n', room - 1) + 1 || room;
        put(piece.kind, piece.text.slice(0, cut));
        piece.text = piece.text.slice(cut);
        room = 0;
      }
    }
    scrollToEnd();
    if (waiting.length > 0) {
      flushes = true;
      window.requestAnimationFrame(flush);
      return;
    }
    const told = drained;
    drained = [];
    told.forEach((then) => then());
  }

  // Text of `kind` before the line being typed, on the page once the task
  // that writes it is done.
  function show(kind, text) {
    if (text === '') {
      return;
    }
    const last = waiting.at(-1);
    if (last !== undefined && last.kind === kind) {
      last.text += text;
    } else {
      waiting.push({ kind, text });
    }
    flushSoon();
  }

  function flushSoon() {
    if (!flushes) {
      flushes = true;
      queueMicrotask(flush);
    }
  }

  // Calls `then` once all that was written is on the page: at once when it is.
  function whenShown(then) {
    if (waiting.length === 0 && !flushes) {
      then();
    } else {
      drained.push(then);
    }
  }

  // A change the line discipline tells of (line_discipline.js): characters
  // added, one erased, or the line handed over, which stays on the screen.
  function echo(change) {
    if (change.text !== undefined) {
      editing.append(change.text);
    } else if (change.erase !== undefined) {
      editing.textContent = [...editing.textContent].slice(0, -1).join('');
    } else {
      const typed = editing.textContent + change.end;
      editing.textContent = '';
      if (typed !== '') {
        show('echo', typed);
      }
    }
    tellEdited();
    scrollToEnd();
  }

  // A note of the page's on a line of its own after what is on the screen;
  // the same note again, with nothing after it, is not written twice.
  function sayNow(text) {
    if (said !== text) {
      place('note', `${lineStart ? '' : '\n'}${text}\n`);
      said = text;
    }
  }

  // The note `text`, after all that was written before it.
  function say(text) {
    waiting.push({ kind: 'note', text });
    flushSoon();
  }

  // The run has ended, as `text` says: once all it wrote is on the page,
  // keys typed and not read stay on the screen as typed, and the line being
  // typed, with its caret, goes.
  function end(text) {
    whenShown(() => {
      if (editing.textContent !== '') {
        place('echo', editing.textContent);
      }
      editing.remove();
      tellEdited();
      sayNow(text);
      scrollToEnd();
    });
  }

  return { clear, show, echo, say, end, whenShown };
}
