#!/bin/sh
# Shows each built program at work. The one argument is the folder that
# holds the programs; a program not built yet is passed over.
set -u
bin=$1
here=$(dirname "$0")
text=$here/harbour.txt

show() {
    printf '\n==> %s\n' "$1"
}

have() {
    [ -x "$bin/$1" ]
}

if have wordtally; then
    show "wordtally counts the words of a text and lists them in byte order (first 15 lines):"
    "$bin/wordtally" < "$text" | head -n 15
fi

if have wordbrowse; then
    show "wordbrowse counts the same text, then takes a typed session: D the (delete \"the\"), B (print backward), Q (quit):"
    printf 'D the\nB\nQ\n' | "$bin/wordbrowse" "$text"
    printf '\n'
fi
