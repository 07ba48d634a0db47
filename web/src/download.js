// The drawing shown, as a file to keep: its SVG, the very elements drawn,
// each given the colours and strokes the page's style sheet gives it there
// so that the file looks the same anywhere; and a PNG of that SVG, drawn
// in a canvas at the drawing's own size.

// What the style sheet sets on a drawing's elements, written on each as a
// style attribute in the file.
const painted = ['fill', 'stroke', 'stroke-width', 'stroke-dasharray', 'font-family', 'font-size', 'font-weight', 'text-anchor'];

// A canvas this wide or tall, or wider, is refused by some browsers: a
// larger drawing's PNG is scaled down to fit.
const kMostPixels = 16384;

// The SVG text of the drawing in `container`, each element styled as shown;
// null when it holds no drawing.
export function drawingSvg(container) {
  const drawn = container.querySelector('svg');
  if (drawn === null) {
    return null;
  }
  const copy = drawn.cloneNode(true);
  const view = container.ownerDocument.defaultView;
  const originals = [drawn, ...drawn.querySelectorAll('*')];
  const copies = [copy, ...copy.querySelectorAll('*')];
  for (const [at, element] of originals.entries()) {
    const style = view.getComputedStyle(element);
    copies[at].setAttribute('style', painted.map((name) => `${name}: ${style.getPropertyValue(name)}`).join('; '));
  }
  return new view.XMLSerializer().serializeToString(copy);
}

// Hands `blob` to the browser as a download called `name`.
function save(document, blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The browser has read the address once the click's task is done.
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The size a drawing's PNG is made at: the SVG's own width and height,
// scaled down as a whole when either is too large for a canvas.
export function pngSize(svg) {
  const width = Number(svg.getAttribute('width'));
  const height = Number(svg.getAttribute('height'));
  const scale = Math.min(1, kMostPixels / Math.max(width, height));
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

// The PNG of `text`, an SVG of `size`, as a blob; null when the browser
// could not make one.
async function pngOf(document, text, size) {
  const image = new document.defaultView.Image();
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(text)}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  canvas.getContext('2d').drawImage(image, 0, 0, size.width, size.height);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

// Downloads the drawing in `container` as `name`.svg or `name`.png (`type`).
// Returns what the message should say when there was none to download, or
// null.
export async function downloadDrawing(container, name, type) {
  const document = container.ownerDocument;
  const text = drawingSvg(container);
  if (text === null) {
    return 'There is no drawing to download yet.';
  }
  if (type === 'svg') {
    save(document, new Blob([text], { type: 'image/svg+xml' }), `${name}.svg`);
    return null;
  }
  const blob = await pngOf(document, text, pngSize(container.querySelector('svg'))).catch(() => null);
  if (blob === null) {
    return 'The browser could not make a PNG of this drawing: download its SVG instead.';
  }
  save(document, blob, `${name}.png`);
  return null;
}
