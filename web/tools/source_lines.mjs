// node source_lines.mjs --root DIR --header common/step_report.h --out FILE SOURCE...
//
// Reads the structure modules' sources as the build compiles them and writes
// the code the page shows beside each frame, as an ES module: every line of
// each source, each function's place, and for each step a module reports
// (a `steps::report(steps::kX` or `steps::reportSwap(steps::kX` line) the
// function around it, the lines that made the step and the comment above
// each of them. The page shows only lines read here, so what it shows is the
// code that was compiled with it.
//
// The lines that made a step are found from the report's place alone:
// - the statements directly above the report, up to a blank line, a comment,
//   another report or the start of a block: a report follows what it tells;
// - a loop, or a branch with an `else`, that ends directly above is taken in
//   whole with those statements: it is how the code came to the step, whichever
//   arm ran. An `if` without an `else` is a guard, and ends the run;
// - a report with nothing above it in its run opens its step ("about to turn
//   left"), and the statements directly below it are the step.

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The enumerators of `enum Step` in the header, by value.
export function readStepNames(headerText) {
  const code = stripComments(headerText).code;
  const body = /enum\s+Step\s*\{([^}]*)\}/.exec(code);
  if (body === null) {
    throw new Error('the header declares no `enum Step { ... }`');
  }
  const names = [];
  for (const item of body[1].split(',')) {
    const match = /^\s*(k\w+)\s*(?:=\s*(\d+)\s*)?$/.exec(item);
    if (match === null) {
      if (item.trim() !== '') {
        throw new Error(`a step the generator cannot read: "${item.trim()}"`);
      }
      continue;
    }
    const value = match[2] === undefined ? names.length : Number(match[2]);
    while (names.length < value) {
      names.push(null);
    }
    names[value] = match[1];
  }
  return names;
}

// The text with every comment and the inside of every string and character
// literal blanked out (newlines kept, so offsets and lines stay those of the
// text), and each line's comment text.
export function stripComments(text) {
  const code = text.split('');  // UTF-16 units, as `text[at]` counts them
  const comments = new Map();  // line index -> comment text on that line
  let line = 0;
  const addComment = (at, piece) => {
    comments.set(at, comments.has(at) ? `${comments.get(at)} ${piece}` : piece);
  };
  for (let at = 0; at < text.length; at += 1) {
    const char = text[at];
    if (char === '\n') {
      line += 1;
    } else if (char === '/' && text[at + 1] === '/') {
      const end = text.indexOf('\n', at) === -1 ? text.length : text.indexOf('\n', at);
      addComment(line, text.slice(at + 2, end).trim());
      code.fill(' ', at, end);
      at = end - 1;
    } else if (char === '/' && text[at + 1] === '*') {
      const close = text.indexOf('*/', at + 2);
      const end = close === -1 ? text.length : close + 2;
      for (const [offset, piece] of text.slice(at + 2, end - 2).split('\n').entries()) {
        addComment(line + offset, piece.replace(/^\s*\*?\s?/, '').trim());
      }
      for (let blank = at; blank < end; blank += 1) {
        if (text[blank] === '\n') {
          line += 1;
        } else {
          code[blank] = ' ';
        }
      }
      at = end - 1;
    } else if (char === '"' || (char === '\'' && !/[0-9A-Za-z_]/.test(text[at - 1] ?? ''))) {
      // A ' after a digit or a letter is a digit separator (1'000), not a literal.
      let end = at + 1;
      while (end < text.length && text[end] !== char && text[end] !== '\n') {
        end += text[end] === '\\' ? 2 : 1;
      }
      code.fill(' ', at + 1, end);
      at = end;
    }
  }
  return { code: code.join(''), comments };
}

const kControl = new Set(['if', 'for', 'while', 'switch', 'catch']);
const kReport = /\bsteps::report(?:Swap|List)?\s*\(\s*steps::(k\w+)/;

// What the block a `{` opens after `header` is: {kind, name}, a namespace
// or a function (outside any function: `inFunction` false) with its name,
// or any other block.
function blockKind(header, inFunction) {
  const namespace = /^namespace\s*(\w*)$/.exec(header);
  if (namespace !== null) {
    return { kind: 'namespace', name: namespace[1] };
  }
  const call = /(~?\w+)\s*\([^]*\)\s*(?:const\s*)?(?:noexcept\s*)?$/.exec(header);
  if (!inFunction && call !== null && !kControl.has(call[1])) {
    return { kind: 'function', name: call[1] };
  }
  return { kind: 'block', name: '' };
}

// What a line is, from its text and its code (`bare`, comments and
// literals blanked, trimmed).
function lineKind(original, bare) {
  if (original.trim() === '') {
    return 'blank';
  }
  if (bare === '') {
    return 'comment';
  }
  if (kReport.test(bare)) {
    return 'report';
  }
  if (bare.startsWith('}') || bare.endsWith('{')) {
    return 'brace';
  }
  return 'statement';
}

// One source read line by line: what kind each line is, its brace depth, its
// blocks and its functions.
function readSource(file, text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') {
    lines.pop();
  }
  const stripped = stripComments(text);
  const comments = stripped.comments;
  // Preprocessor lines are neither statements nor part of the next header.
  const codeLines = stripped.code.split('\n').map((bare) => (bare.trim().startsWith('#') ? ' '.repeat(bare.length) : bare));
  const code = codeLines.join('\n');
  const lineOf = [];
  const depthAt = [];  // the least brace depth on each line: `} else {` is at its `if`'s
  const blocks = [];   // {open, close, headerLine, header, kind, name, previous}, by their `{`
  const stack = [];
  const functions = [];
  let line = 0;
  let depth = 0;
  let headerStart = 0;  // offset just past the last `;`, `{` or `}`
  let closedLast = null;  // the block that `}` closed, when that was the last of the three
  depthAt.push(0);
  for (let at = 0; at < code.length; at += 1) {
    const char = code[at];
    lineOf[at] = line;
    if (char === '\n') {
      line += 1;
      depthAt[line] = depth;
    } else if (char === '{') {
      const header = code.slice(headerStart, at).trim();
      const headerOffset = headerStart + code.slice(headerStart, at).search(/\S|$/);
      const headerLine = header === '' ? line : lineOf[headerOffset];
      const inFunction = stack.some((block) => block.kind === 'function');
      const { kind, name } = blockKind(header, inFunction);
      // `previous`: the block closed just before this one's header, as an
      // `if`'s is before its `else`.
      const block = { open: line, headerLine, header, kind, name, close: -1, previous: closedLast };
      blocks.push(block);
      stack.push(block);
      depth += 1;
      headerStart = at + 1;
      closedLast = null;
    } else if (char === '}') {
      const block = stack.pop();
      if (block === undefined) {
        throw new Error(`${file}:${line + 1}: a } closes no block`);
      }
      block.close = line;
      depth -= 1;
      depthAt[line] = Math.min(depthAt[line], depth);
      if (block.kind === 'function') {
        const namespaces = stack.filter((outer) => outer.kind === 'namespace' && outer.name !== '');
        block.qualified = [...namespaces.map((outer) => outer.name), block.name].join('::');
        functions.push(block);
      }
      headerStart = at + 1;
      closedLast = block;
    } else if (char === ';') {
      headerStart = at + 1;
      closedLast = null;
    }
  }
  if (stack.length > 0) {
    throw new Error(`${file}: a block opened on line ${stack.at(-1).open + 1} is not closed`);
  }
  const kinds = lines.map((original, index) => lineKind(original, (codeLines[index] ?? '').trim()));
  return { file, lines, codeLines, comments, depthAt, blocks, functions, kinds };
}

// The block whose `}` is on `line`, when that line holds nothing else.
function blockClosedOn(source, line) {
  if (source.codeLines[line].trim() !== '}') {
    return null;
  }
  return source.blocks.find((block) => block.close === line) ?? null;
}

// Where the loop or the branch with an `else` that ends on `line` begins,
// or -1 when no such statement ends there.
function statementEndingOn(source, line) {
  const last = blockClosedOn(source, line);
  if (last === null) {
    return -1;
  }
  if (/^(for|while)\b/.test(last.header)) {
    return last.headerLine;
  }
  if (last.header !== 'else') {
    return -1;  // an `if` without an `else`, or a chain that ends in `else if`
  }
  // Back over the arms, `} else if (...) {` and `} else {`, to the first `if`.
  let arm = last;
  while (/^else\b/.test(arm.header) && arm.previous !== null) {
    arm = arm.previous;
  }
  return /^if\b/.test(arm.header) ? arm.headerLine : -1;
}

// The lines that made the step reported on `at`, inside `func`.
function stepLines(source, func, at) {
  const marks = [];
  for (let line = at - 1; line > func.open;) {
    if (source.kinds[line] === 'statement') {
      marks.unshift(line);
      line -= 1;
      continue;
    }
    const start = statementEndingOn(source, line);
    if (start < 0 || start <= func.open) {
      break;
    }
    for (let taken = line; taken >= start; taken -= 1) {
      marks.unshift(taken);
    }
    line = start - 1;
  }
  if (marks.length === 0) {
    for (let line = at + 1; line < func.close && source.kinds[line] === 'statement'; line += 1) {
      marks.push(line);
    }
  }
  return marks;
}

// The comment lines directly above line index `line`, as {first, last}
// (indexes), or null when the line above is not a comment.
function commentBlockAbove(kinds, line) {
  let first = line;
  while (first > 0 && kinds[first - 1] === 'comment') {
    first -= 1;
  }
  return first === line ? null : { first, last: line - 1 };
}

// A block of lines (indexes) as a place in `file`, numbered from 1.
const placeIn = (file, block) => ({ file, first: block.first + 1, last: block.last + 1 });

// The comment that speaks for the line at index `line` of `func`: the nearest
// comment above it in its own block (a nested block's comments are passed
// over; an enclosing block's speak for other statements), else the one above
// the function, else the one above its declaration in the module's header:
// {file, first, last} numbered from 1, and `above` naming which of the three
// ('line', 'function', 'declaration'), or none of these; and `own`, the line's
// own comment.
function commentFor(source, func, line) {
  const depth = source.depthAt[line];
  let place = null;
  for (let up = line - 1; up > func.open; up -= 1) {
    if (source.depthAt[up] < depth) {
      break;  // the line that opens the block
    }
    if (source.depthAt[up] === depth && source.kinds[up] === 'comment') {
      place = { ...placeIn(source.file, commentBlockAbove(source.kinds, up + 1)), above: 'line' };
      break;
    }
  }
  if (place === null && func.comment !== null) {
    place = { ...func.comment, above: 'function' };
  }
  if (place === null && func.declaration !== null) {
    place = { ...func.declaration, above: 'declaration' };
  }
  const own = source.kinds[line] === 'comment' ? '' : (source.comments.get(line) ?? '');
  return { ...(place ?? {}), own };
}

// Where the comment above each function is, in the source and above the
// function's declaration in `header` (the module's .h, or null).
function placeComments(source, header) {
  for (const func of source.functions) {
    const above = commentBlockAbove(source.kinds, func.headerLine);
    func.comment = above === null ? null : placeIn(source.file, above);
    func.declaration = null;
    if (header === null) {
      continue;
    }
    const declared = new RegExp(`^\\s*[\\w:<>*&\\s]*\\b${func.name}\\s*\\(`);
    const at = header.codeLines.findIndex((code, index) => header.kinds[index] === 'statement' && declared.test(code));
    const block = at < 0 ? null : commentBlockAbove(header.kinds, at);
    func.declaration = block === null ? null : placeIn(header.file, block);
  }
}

// What the page needs from the sources: {steps, files, functions, reports}.
// `sources` are the modules' .cpp files and their .h files, which lend the
// comments above their declarations. Lines are numbered from 1, as an editor
// numbers them.
export function describeSources(headerText, sources) {
  const steps = readStepNames(headerText);
  const files = {};
  const functions = {};
  const reports = {};
  const read = new Map(sources.map(({ file, text }) => [file, readSource(file, text)]));
  for (const source of read.values()) {
    files[source.file] = source.lines;
    if (!source.file.endsWith('.cpp')) {
      continue;
    }
    placeComments(source, read.get(source.file.replace(/\.cpp$/, '.h')) ?? null);
    for (const func of source.functions) {
      if (functions[func.qualified] !== undefined) {
        throw new Error(`${source.file}:${func.headerLine + 1}: ${func.qualified} is defined twice`);
      }
      functions[func.qualified] = {
        file: source.file,
        // The function is shown from its own comment, if it has one.
        first: func.comment?.first ?? func.headerLine + 1,
        last: func.close + 1,
        contract: func.declaration ?? func.comment,
      };
    }
    for (const [line, kind] of source.kinds.entries()) {
      if (kind !== 'report') {
        continue;
      }
      const step = kReport.exec(source.codeLines[line])[1];
      if (!steps.includes(step)) {
        throw new Error(`${source.file}:${line + 1}: ${step} is not a step of the header`);
      }
      const func = source.functions.find((candidate) => candidate.open < line && candidate.close > line);
      if (func === undefined) {
        throw new Error(`${source.file}:${line + 1}: a report outside any function`);
      }
      const marks = stepLines(source, func, line);
      const comments = {};
      for (const mark of marks) {
        comments[mark + 1] = commentFor(source, func, mark);
      }
      (reports[step] ??= []).push({
        file: source.file,
        function: func.qualified,
        at: line + 1,
        marks: marks.map((mark) => mark + 1),
        comments,
      });
    }
  }
  return { steps, files, functions, reports };
}

// The generated module's text. Its `<` are escaped, so that a source line
// holding "</script" cannot end the page's script it is written into.
export function formatModule(description, sourceNames) {
  return `// Generated at build time by web/tools/source_lines.mjs from ${sourceNames.join(', ')}.\n`
    + `// Do not edit: a change to those sources writes it again.\n`
    + `export default ${JSON.stringify(description).replaceAll('<', '\\u003c')};\n`;
}

function main(argv) {
  const options = { sources: [] };
  for (let index = 0; index < argv.length; index += 1) {
    const arg = argv[index];
    if (arg === '--root' || arg === '--header' || arg === '--out') {
      options[arg.slice(2)] = argv[index + 1];
      index += 1;
    } else {
      options.sources.push(arg);
    }
  }
  if (options.root === undefined || options.header === undefined || options.out === undefined || options.sources.length === 0) {
    throw new Error('usage: source_lines.mjs --root DIR --header FILE --out FILE SOURCE...');
  }
  const read = (name) => fs.readFileSync(path.join(options.root, name), 'utf8');
  const description = describeSources(read(options.header),
    options.sources.map((file) => ({ file, text: read(file) })));
  fs.writeFileSync(options.out, formatModule(description, options.sources));
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  try {
    main(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`source_lines.mjs: ${error.message}\n`);
    process.exit(1);
  }
}
