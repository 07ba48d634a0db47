// The terminal's screen: what the program writes as it writes it, the
// command line, and the line being typed, which the line discipline's echo
// edits. Each run of text of one kind is one span ("out" and "err" for the
// program's streams, "echo" for a line typed, "shell" for the command
// line); the line being typed is the last span, "editing".

export function makeScreen(screen) {
  const document = screen.ownerDocument;
  let editing = null;

  // An empty screen, its line being typed empty.
  function clear() {
    screen.replaceChildren();
    editing = document.createElement('span');
    editing.className = 'editing';
    screen.append(editing);
  }

  // Text of `kind` before the line being typed.
  function show(kind, text) {
    const last = editing.previousSibling;
    if (last !== null && last.className === kind) {
      last.append(text);
    } else {
      const span = document.createElement('span');
      span.className = kind;
      span.textContent = text;
      screen.insertBefore(span, editing);
    }
    screen.scrollTop = screen.scrollHeight;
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
  }

  return { clear, show, echo };
}
