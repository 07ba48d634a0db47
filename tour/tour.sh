#!/bin/sh
# Shows each built program at work. The one argument is the folder that
# holds the programs; a program not built yet is passed over. The programs
# that ask for input get scripted sessions, shown as a terminal shows them:
# each line typed follows the prompt that waited for it.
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

# The prompts of the programs; each waits for one typed line.
prompts='Select Q)uit, F)orward print, B)ackward print, D)elete: 
Input a string to delete: 
Select Q)uit, P)rint, I)nsert, D)elete, or S)earch: 
Enter a number to insert: 
Enter a number to delete: 
Enter a number to retrieve: 
Input a number to delete: '

# typed LINES: reads a program's output on standard input and writes it with
# the next of LINES (one per line) after each prompt, as a terminal echoes
# what is typed. Prompts are where the output waits, so they only ever stand
# at the start of a line or right after another prompt.
typed() {
    awk -v typed="$1" -v prompts="$prompts" '
        BEGIN { typedCount = split(typed, lines, "\n"); promptCount = split(prompts, prompt, "\n"); next_ = 1 }
        {
            rest = $0
            consumed = 0
            for (;;) {
                matched = 0
                for (p = 1; p <= promptCount; p++) {
                    if (substr(rest, 1, length(prompt[p])) == prompt[p]) {
                        answer = next_ <= typedCount ? lines[next_] : ""
                        next_++
                        print prompt[p] answer
                        rest = substr(rest, length(prompt[p]) + 1)
                        matched = 1
                        consumed = 1
                        break
                    }
                }
                if (!matched) {
                    break
                }
            }
            if (rest != "" || !consumed) {
                print rest
            }
        }'
}

if have wordtally; then
    show "wordtally counts the words of a text and lists them in byte order (first 15 lines):"
    "$bin/wordtally" < "$text" | head -n 15
fi

if have wordbrowse; then
    show "wordbrowse counts the same text, then serves its menu; typed: D and the (delete \"the\"), B (print backward), Q (quit):"
    input='D
the
B
Q'
    printf '%s\n' "$input" | "$bin/wordbrowse" "$text" | typed "$input"
fi

if have numberset; then
    show "numberset keeps a sorted set of integers behind a menu; typed: I 5, I 3, I 9 (insert), I 5 (already there), S 9, S 4 (search), D 3 (delete), Q:"
    input='I
5
I
3
I
9
I
5
S
9
S
4
D
3
Q'
    printf '%s\n' "$input" | "$bin/numberset" | typed "$input"
fi

if have prunetree; then
    # Two runs started within the same second draw the same numbers: a first
    # run that reads nothing tells the first number drawn, which is the root,
    # and the second run deletes it. A run that falls into the next second
    # draws anew, so it is tried again.
    for attempt in 1 2 3; do
        draw=$("$bin/prunetree" < /dev/null | head -n 1)
        root=$(echo "$draw" | cut -d ' ' -f 2)
        input="$root
0
x"
        session=$(printf '%s\n' "$input" | "$bin/prunetree")
        if [ "$(printf '%s\n' "$session" | head -n 1)" = "$draw" ]; then
            break
        fi
    done
    show "prunetree fills an unbalanced search tree with 19 random numbers from 1 to 100 and draws it sideways, root at the left margin; typed: $root (the root), 0 (not in the tree), x (no number: the end):"
    printf '%s' "$session" | typed "$input"
fi

if have balancetree; then
    show "balancetree fills a height-balanced tree with 20 random numbers from 1 to 60 and shows it, its height and its size:"
    "$bin/balancetree"
fi

if have pilesort; then
    show "pilesort puts 19 random values into a 20-slot max-heap, printing the array after each insertion, then takes the greatest out until it is empty:"
    "$bin/pilesort"
fi
