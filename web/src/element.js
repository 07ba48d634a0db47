// The views that build their parts in script (the legends, the index, the
// lists of buttons) make each element with one call: of `tag`, in
// `document`, with `properties` set and `children` appended.

export function element(document, tag, properties = {}, children = []) {
  const made = document.createElement(tag);
  Object.assign(made, properties);
  made.append(...children);
  return made;
}
