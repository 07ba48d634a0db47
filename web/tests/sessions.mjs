// What the terminal's tests share: the sessions with what the native
// programs wrote for them (expected_sessions.jsonl, written by web_sessions
// from sessions.txt), each session's link, and the prompts after which each
// program waits.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { formatRun } from '../src/run_fragment.js';

export { pieces } from '../src/line_discipline.js';

const here = path.dirname(fileURLToPath(import.meta.url));

export const sessions = fs.readFileSync(path.join(here, 'expected_sessions.jsonl'), 'utf8')
  .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));

export const programsFolder = path.join(path.dirname(path.resolve(process.env.STRUCTURES_PAGE
  ?? path.join(here, '../../build/web/page/index.html'))), 'programs');

// Every prompt a program writes before it reads; a program missing here
// writes none.
export const prompts = {
  wordbrowse: ['Select Q)uit, F)orward print, B)ackward print, D)elete: ', 'Input a string to delete: '],
  numberset: ['Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: ', 'Enter a number to insert: ',
    'Enter a number to delete: ', 'Enter a number to retrieve: '],
  prunetree: ['Input a number to delete: '],
};

// The run a session is, as the page's link has it; `input` is the keys
// typed, none unless given.
export function runOf(session, input = '') {
  const words = session.command.split(' ');
  let stdin = null;
  if (words.length >= 3 && words.at(-2) === '<') {
    stdin = words.at(-1);
    words.length -= 2;
  }
  return {
    program: words[0],
    time: session.time,
    args: words.slice(1),
    file: session.file?.name ?? null,
    text: session.file?.text ?? '',
    stdin,
    input,
  };
}

export const linkOf = (session, input = '') => formatRun(runOf(session, input));

// What a terminal hands over for the keys: a Backspace erases what it
// follows on its line.
export function handedOver(keys) {
  let line = '';
  let given = '';
  for (const key of keys) {
    if (key === '\b') {
      line = [...line].slice(0, -1).join('');
    } else if (key === '\n' || key === '\x04') {
      given += line + key;
      line = '';
    } else {
      line += key;
    }
  }
  return given + line;
}

// True when `written`, what the program wrote before it waited, ends with one
// of its prompts (or it has none), and is the start of what it writes in all.
export function promptBeforeWait(session, written) {
  const own = prompts[session.command.split(' ')[0]];
  return session.out.startsWith(written) && (own === undefined || own.some((prompt) => written.endsWith(prompt)));
}
