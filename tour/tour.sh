#!/bin/sh
# Shows each built program at work. The one argument is the folder that
# holds the programs; a program not built yet is passed over. The menu
# programs get scripted sessions: what is typed is said on the line before,
# and since nothing typed is echoed, each answer follows its prompt.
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

if have numberset; then
    show "numberset keeps a sorted set of integers; typed: I 5, I 3, I 9 (insert), I 5 (already there), S 9, S 4 (search), D 3 (delete), P (print), Q:"
    printf 'I 5\nI 3\nI 9\nI 5\nS 9\nS 4\nD 3\nP\nQ\n' | "$bin/numberset"
    printf '\n'
fi

if have prunetree; then
    # Two runs started within the same second draw the same numbers: a first
    # run that reads nothing tells the first number drawn, which is the root,
    # and the second run deletes it. A run that falls into the next second
    # draws anew, so it is tried again.
    for attempt in 1 2 3; do
        draw=$("$bin/prunetree" < /dev/null | head -n 1)
        root=$(echo "$draw" | cut -d ' ' -f 2)
        session=$(printf '%s\n0\nx\n' "$root" | "$bin/prunetree")
        if [ "$(printf '%s\n' "$session" | head -n 1)" = "$draw" ]; then
            break
        fi
    done
    show "prunetree fills an unbalanced search tree with 19 random numbers from 1 to 100 and draws it sideways, root at the left margin; typed: $root (the root), 0 (not in the tree), x (no number: the end):"
    printf '%s\n' "$session"
fi

if have balancetree; then
    show "balancetree fills a height-balanced tree with 20 random numbers from 1 to 60 and shows it, its height and its size:"
    "$bin/balancetree"
fi

if have pilesort; then
    show "pilesort puts 19 random values into a 20-slot max-heap, printing the array after each insertion, then takes the greatest out until it is empty:"
    "$bin/pilesort"
fi
