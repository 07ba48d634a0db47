// The terminal's line discipline, as a terminal's cooked mode has it: typed
// keys are echoed and kept in a line being edited, Backspace erases the last
// character, Enter hands the line and its newline to the program, and Ctrl-D
// hands over the line so far without a newline, which on an empty line is
// the end of input (a read that gets no byte). A read takes at most the bytes
// it asks for; the rest of a line waits for the next read.

const encoder = new TextEncoder();

// Keys typed, in the pieces that are handed over one at a time: a line with
// its newline, or the keys before a Ctrl-D ('\x04') with the Ctrl-D; keys
// after the last are a piece not yet handed over.
export function pieces(keys) {
  return keys.match(/[^\n\x04]*[\n\x04]|[^\n\x04]+$/g) ?? [];
}

// The discipline's state: `line`, the characters of the line being edited;
// `handed`, lines handed over and not yet read (Uint8Arrays, empty for an
// end); `waiting`, reads not yet answered, oldest first ({ most, resolve });
// `given`, what has been handed over, as typed (lines, '\x04' for each
// Ctrl-D); and `echo`, as makeLineDiscipline is given it.

// Answers the waiting reads from the lines handed over, oldest first.
function answer(tty) {
  const { handed, waiting } = tty;
  while (waiting.length > 0 && handed.length > 0) {
    const { most, resolve } = waiting.shift();
    const bytes = handed[0];
    if (bytes.length <= most) {
      handed.shift();
      resolve(bytes);
    } else {
      handed[0] = bytes.subarray(most);
      resolve(bytes.subarray(0, most));
    }
  }
}

function handOver(tty, end) {
  const text = tty.line.join('') + end;
  tty.line = [];
  tty.handed.push(encoder.encode(text));
  tty.given.push(end === '\n' ? text : `${text}\x04`);
  tty.echo({ end });
  answer(tty);
}

// One key, as KeyboardEvent.key names it, with whether Control was held.
// Returns 1 when the key was the terminal's, 0 when it means nothing here.
function press(tty, key, control) {
  if (control) {
    if (key !== 'd' && key !== 'D') {
      return 0;
    }
    handOver(tty, '');
    return 1;
  }
  if (key === 'Enter') {
    handOver(tty, '\n');
  } else if (key === 'Backspace') {
    if (tty.line.length > 0) {
      tty.line.pop();
      tty.echo({ erase: 1 });
    }
  } else if ([...key].length === 1) {
    tty.line.push(key);
    tty.echo({ text: key });
  } else {
    return 0;
  }
  return 1;
}

// `echo` is told of every change to the line on the screen: echo({ text })
// for characters added, echo({ erase: 1 }) for one erased, echo({ end: '\n' })
// when the line is handed over with its newline, echo({ end: '' }) without.
export function makeLineDiscipline(echo) {
  const tty = { line: [], handed: [], waiting: [], given: [], echo };
  return {
    // One key (press, above).
    key: (key, control = false) => press(tty, key, control),
    // Text pasted or replayed: each character a key, a newline an Enter and
    // '\x04' a Ctrl-D.
    type(text) {
      for (const character of text) {
        if (character === '\n') {
          this.key('Enter');
        } else if (character === '\x04') {
          this.key('d', true);
        } else {
          this.key(character);
        }
      }
    },
    // The line being edited made `text`, as a text box that edits it in
    // place has it (a phone's keyboard that corrects a word, an input method
    // that composes one): the characters from the first that differs on are
    // erased, and the rest of `text` typed, as type() types it.
    edit(text) {
      const wanted = [...text];
      let same = 0;
      while (same < tty.line.length && same < wanted.length && tty.line[same] === wanted[same]) {
        same += 1;
      }
      while (tty.line.length > same) {
        this.key('Backspace');
      }
      this.type(wanted.slice(same).join(''));
    },
    // The line being edited, not yet handed over.
    editing: () => tty.line.join(''),
    // A read of at most `most` bytes: a promise of a Uint8Array, empty at
    // the end of input.
    read(most) {
      return new Promise((resolve) => {
        tty.waiting.push({ most, resolve });
        answer(tty);
      });
    },
    // True while a read waits for a line.
    waits: () => tty.waiting.length > 0,
    // Everything handed over so far, as typed (a Ctrl-D as '\x04').
    given: () => tty.given.join(''),
  };
}
