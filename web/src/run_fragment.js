// A run of a program as a link: "#run:NAME" and then, separated by ';',
// time=SECONDS (what the program's clock says), args=WORDS (its command
// line after its name, separated by blanks), file=NAME and text=TEXT (a file
// in the folder it starts in), stdin=NAME (that file as standard input, as
// "< NAME" gives it) and input=KEYS (what was typed, a newline for each
// Enter and "\x04" for each Ctrl-D; keys after the last are typed as a line
// not yet handed over). Every value is percent-encoded:
// "#run:wordbrowse;time=1800000000;args=pets.txt;file=pets.txt;text=the%20cat%0A;input=F%0Aq%0A".
// The program's folder holds its one file and no folders, so a folder in
// file= or stdin= is cut ("file=a/pets.txt" is pets.txt), and a stdin= that
// names no file the link holds is refused.

import { programOf } from './programs.js';

export const isRunFragment = (fragment) => String(fragment).startsWith('#run:');

// Returns { program, time, args, file, text, stdin, input } or { error }.
// A missing time is null: the run takes the clock's.
export function parseRun(fragment) {
  const [head, ...fields] = String(fragment).replace(/^#run:/, '').split(';');
  if (programOf(head) === undefined) {
    return { error: `The link names no program the page knows ("${head}").` };
  }
  const run = { program: head, time: null, args: [], file: null, text: '', stdin: null, input: '' };
  for (const field of fields) {
    const equals = field.indexOf('=');
    const name = field.slice(0, equals);
    let value;
    try {
      value = decodeURIComponent(field.slice(equals + 1));
    } catch {
      return { error: `The link's ${name} is not percent-encoded text.` };
    }
    if (name === 'time' && /^[0-9]+$/.test(value)) {
      // Whole seconds as a double holds them exactly, as the programs' clock
      // takes them (program_libc.cpp).
      if (!Number.isSafeInteger(Number(value))) {
        return { error: `The link's time, ${value.slice(0, 40)}, is more seconds than the page can keep (at most ${Number.MAX_SAFE_INTEGER}).` };
      }
      run.time = Number(value);
    } else if (name === 'args') {
      run.args = value === '' ? [] : value.split(' ');
    } else if (name === 'file' || name === 'stdin') {
      run[name] = value.replace(/^.*\//, '');
    } else if (name === 'text' || name === 'input') {
      run[name] = value;
    } else {
      return { error: `The link's field "${field.slice(0, 40)}" is not one a run takes.` };
    }
  }
  if (run.stdin !== null && run.stdin !== run.file) {
    return { error: `The link's stdin, "${run.stdin.slice(0, 40)}", names no file the link holds.` };
  }
  return run;
}

// The link of `run`; one without a time (null) takes the clock's when it runs.
export function formatRun(run) {
  const fields = [`#run:${run.program}`, ...(run.time !== null ? [`time=${run.time}`] : [])];
  if (run.args.length > 0) {
    fields.push(`args=${encodeURIComponent(run.args.join(' '))}`);
  }
  if (run.file !== null) {
    fields.push(`file=${encodeURIComponent(run.file)}`, `text=${encodeURIComponent(run.text)}`);
  }
  if (run.stdin !== null) {
    fields.push(`stdin=${encodeURIComponent(run.stdin)}`);
  }
  if (run.input !== '') {
    fields.push(`input=${encodeURIComponent(run.input)}`);
  }
  return fields.join(';');
}

// The command line as a shell would show it.
export function commandLine(run) {
  return [run.program, ...run.args, ...(run.stdin !== null ? ['<', run.stdin] : [])].join(' ');
}
