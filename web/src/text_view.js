// The text views: beside each drawing, the structure as the module's own
// print writes it (the trees sideways, the root at the left margin and the
// greatest number on top; the heap's array), for a screen reader and for
// anyone who reads the programs' output. The views stay in the page's
// accessibility tree whether or not they are shown; the toggle only shows or
// hides them on the screen.

// Puts `text` into the view `pre`; `note` says why there is none when the
// print is empty or missing.
export function showText(pre, text, note) {
  const shown = text !== null && text !== '' && text !== '\n';
  pre.textContent = shown ? text : note;
  pre.classList.toggle('note', !shown);
}

// Wires the toggle; `redraw` writes the views again once they are shown.
export function startTextViews(document, redraw) {
  const toggle = document.getElementById('text-view');
  toggle.addEventListener('click', () => {
    const shown = document.body.classList.toggle('texts');
    toggle.setAttribute('aria-pressed', String(shown));
    redraw();
  });
}
