// Runs one of the six programs, compiled for the page, from its own main:
// its command line, the clock it reads, its files in the in-memory file
// system, and its standard streams, which the caller gives (a terminal, or a
// test's script). The module is made anew for each run, as a process is,
// from the program's code compiled once (program_code.js, compileProgram).

import { browsersTurn, kSlice } from './slices.js';

// Each program's compiled WebAssembly, by its factory: a promise of the
// WebAssembly.Module, made once per tab (and again at the next run, if the
// compiling failed).
const compiled = new Map();

// The program's WebAssembly as its script holds it, compiled. The script
// hands its code only to a module being made (program_code.js), so one is
// begun for it alone: its instantiateWasm takes the code and makes no
// instance, and that module, never ready, is let go. The browser compiles
// the code off the page's thread, so asking early (as soon as the page knows
// which program will run) leaves a run nothing to wait for.
export function compileProgram(create) {
  if (!compiled.has(create)) {
    const code = new Promise((resolve, reject) => {
      const options = {
        print: () => {},
        printErr: () => {},
        instantiateWasm: () => {
          try {
            resolve(WebAssembly.compile(options.programCode()));
          } catch (error) {
            reject(error);
          }
          return {};
        },
      };
      create(options).catch(reject);
    });
    code.catch(() => compiled.delete(create));
    compiled.set(create, code);
  }
  return compiled.get(create);
}

// The program's module made from its compiled code: emscripten's way for a
// page to make the instance itself. `options` is the module being made.
function instantiate(create, options, imports, receive) {
  compileProgram(create)
    .then((code) => WebAssembly.instantiate(code, imports))
    .then((instance) => receive(instance), (error) => options.failed(error));
  return {};
}

// `create` is the program's factory (createPrunetree, ...). `run` holds:
//   time: what time() answers, in seconds;
//   files: [{ path, bytes }] put in the file system before main starts;
//   read(most): a promise of at most `most` bytes of standard input,
//     a Uint8Array, empty at its end;
//   write(fd, bytes): what the program wrote to standard output (1) or
//     standard error (2);
//   turn(): asked every so often during a long computation: null to go
//     on, or a promise the program waits for (the browser's turn); none:
//     the program never waits but for its input.
// Returns the program's module, its main not started.
export async function makeProgram(create, run) {
  let failed;
  const options = {
    readStandardInput: run.read,
    writeStandard: run.write,
    browsersTurn: run.turn ?? (() => null),
    print: () => {},
    printErr: () => {},
    instantiateWasm: (imports, receive) => instantiate(create, options, imports, receive),
    failed: (error) => failed(error),
  };
  const module = await new Promise((resolve, reject) => {
    failed = reject;
    create(options).then(resolve);
  });
  module._program_set_time(run.time);
  for (const file of run.files ?? []) {
    module.FS.writeFile(file.path, file.bytes);
  }
  return module;
}

// Starts the program's main with the command line `name` and `args`.
// Returns a promise of its exit status.
export function runMain(module, name, args) {
  const words = [name, ...args];
  const argv = module._malloc(4 * (words.length + 1));
  words.forEach((word, index) => {
    const size = module.lengthBytesUTF8(word) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(word, pointer, size);
    module.HEAPU32[(argv >> 2) + index] = pointer;
  });
  module.HEAPU32[(argv >> 2) + words.length] = 0;
  return Promise.resolve(
    module.ccall('main', 'number', ['number', 'number'], [words.length, argv], { async: true }));
}

const encoder = new TextEncoder();
// The most bytes of a file one read of standard input is given, as a pipe
// gives them: a program that asks for a large block (text_reader's 64 KB)
// then reads it in several, and each read is a place to let the browser in.
const kPipeSize = 4096;

// The program's standard input as a run (run_fragment.js) gives it: the
// file its command line names after "<", its bytes and then the end; or the
// keys typed at the line discipline `tty`, `waiting()` being told whenever a
// read finds no line handed over yet. Returns read(most), as makeProgram
// takes it. A program reading a long file runs for seconds; every few
// milliseconds one of its reads waits for the browser's turn, so that the
// page still answers.
export function standardInput(run, tty, waiting) {
  if (run.stdin !== null) {
    let rest = run.file === run.stdin ? encoder.encode(run.text) : new Uint8Array(0);
    let sliceStart = performance.now();
    return async (most) => {
      const bytes = rest.subarray(0, Math.min(most, kPipeSize));
      rest = rest.subarray(bytes.length);
      if (performance.now() - sliceStart > kSlice) {
        await browsersTurn();
        sliceStart = performance.now();
      }
      return bytes;
    };
  }
  return (most) => {
    const given = tty.read(most);
    if (tty.waits()) {
      waiting();
    }
    return given;
  };
}

// The files a run puts in the program's folder: [{ path, bytes }].
export const filesOf = (run) => (run.file !== null ? [{ path: run.file, bytes: encoder.encode(run.text) }] : []);

// What the program holds now: { svg, text }, its drawing and, for a list,
// the list as its module's print writes it; either undefined when there is
// none.
export function programPicture(module) {
  const text = (pointer) => (pointer === 0 ? undefined : module.UTF8ToString(pointer));
  return { svg: text(module._program_picture_svg()), text: text(module._program_picture_text()) };
}
