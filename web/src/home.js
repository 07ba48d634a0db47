// The learner's index, shown when the address has no fragment: the
// structures and the programs, each with a line on what it shows and a
// link, the worked examples of docs/ (read from the modules' own table of
// them, so they are the pictures' steps exactly), and a few things to try on
// each structure. Every entry of the index is a row of the tables of
// structures.js and programs.js, as are the buttons that open a structure
// and the menu of programs.

import { element } from './element.js';
import { programs } from './programs.js';
import { formatRun } from './run_fragment.js';
import { structures } from './structures.js';

// True when `fragment` asks for the index: no fragment at all.
export function isHome(fragment) {
  return String(fragment).replace(/^#/, '') === '';
}

// How many rows `table` has, in a word, as a heading writes it.
const counted = (table) => ['No', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
  'Eleven', 'Twelve'][table.length] ?? String(table.length);

// A list of links, each [href, text], or [href, text, example] for a worked
// example, whose picture's name the link keeps in data-example.
function linkList(document, links) {
  return element(document, 'ul', {}, links.map(([href, text, example]) => {
    const anchor = element(document, 'a', { href }, [text]);
    if (example !== undefined) {
      anchor.dataset.example = example;
    }
    return element(document, 'li', {}, [anchor]);
  }));
}

// A program's link from the index: one that takes a file is given its
// sample, by name, so that it opens on its menu and not on its usage.
function programLink(program) {
  if (program.sample === undefined) {
    return `#run:${program.name}`;
  }
  const { name, text } = program.sample;
  return formatRun({ program: program.name, time: null, args: [name], file: name, text, stdin: null, input: '' });
}

// Fills `container` with the index. `examples` are the modules' worked
// examples, {title, kind, fragment}; each is listed under its structure, its
// title less the structure's name before the first colon.
export function drawHome(container, examples) {
  const document = container.ownerDocument;
  const cards = structures.map((structure) => {
    const own = examples.filter((example) => example.kind === structure.kind)
      .map((example) => [example.fragment, example.title.replace(/^[^:]*: /, ''), example.name]);
    const parts = [
      element(document, 'h3', {}, [element(document, 'a', { href: `#${structure.kind}:` }, [structure.name])]),
      element(document, 'p', {}, [`${structure.line} Its program: `, element(document, 'code', {}, [structure.program]), '.']),
    ];
    if (own.length > 0) {
      parts.push(element(document, 'h4', {}, ['Worked examples, step by step']), linkList(document, own));
    }
    parts.push(element(document, 'h4', {}, ['What to try']), linkList(document, structure.tries));
    return element(document, 'li', { className: 'card', id: `home-${structure.kind}` }, parts);
  });
  const runs = programs.map((program) => element(document, 'li', {}, [
    element(document, 'a', { href: programLink(program) }, [element(document, 'code', {}, [program.name])]),
    ` ${program.line} `,
    element(document, 'span', { className: 'type' }, [program.type]),
  ]));
  container.replaceChildren(
    element(document, 'p', { className: 'intro' }, [`${counted(structures)} classic data structures, each built by a small command-line program. `
      + 'Open a structure to insert and delete numbers and watch every step the code takes, checked as it goes; '
      + 'open a program to run it as on a terminal. Every link below can be bookmarked: the address holds what was done.']),
    element(document, 'h2', { id: 'home-structures' }, [`${counted(structures)} structures`]),
    element(document, 'ul', { className: 'cards' }, cards),
    element(document, 'h2', { id: 'home-programs' }, [`${counted(programs)} programs`]),
    element(document, 'ul', { className: 'programs' }, runs),
  );
}

// Fills the navigation with a button for each structure, a blank between
// two as between words, and a link to the programs' terminal; and the
// terminal's menu with an option for each program.
export function drawMenus(nav, menu) {
  const document = nav.ownerDocument;
  nav.replaceChildren(...structures.flatMap((structure, at) => {
    const button = element(document, 'button', { type: 'button' }, [structure.name]);
    button.dataset.kind = structure.kind;
    return at === 0 ? [button] : [' ', button];
  }), ' ', element(document, 'a', { href: '#run:', id: 'programs-link' }, ['The programs, at a terminal']));
  menu.replaceChildren(...programs.map((program) => element(document, 'option', { value: program.name }, [program.usage])));
}

// Shows the index, or the structure's view, in place of the other.
export function showHome(document, shown) {
  document.getElementById('home').hidden = !shown;
  document.getElementById('view').hidden = shown;
  document.body.classList.toggle('home', shown);
  if (shown) {
    document.getElementById('title').textContent = 'Terminal structures, step by step';
  }
}
