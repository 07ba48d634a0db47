#!/bin/sh
# Installs the build into a new prefix, then checks that every program and
# its manual page landed there, with the licence and the changelog, that
# nothing else did, and that each installed program runs.
# Usage: install_test.sh CMAKE BUILD_DIR PROGRAM...
set -eu
cmake=$1
build=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# Each run writes a few lines; one that prints without end stops at 1 MiB (in
# blocks of 512 bytes), so the temporary folder holds little whatever it does.
ulimit -f 2048
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A run that needs no typing: a one-word file for the program that takes a
# file, and a standard input that quits a menu, ends a prompt for a number
# and is a word to count.
printf 'harbour\n' > "$work/words.txt"
printf 'q\n' > "$work/input.txt"

for program in "$@"; do
    installed=$prefix/bin/$program
    if [ ! -x "$installed" ]; then
        fail "$program is not installed in bin/"
        continue
    fi
    [ -f "$prefix/share/man/man1/$program.1.gz" ] || fail "$program has no installed manual page"

    # A program that never ends is stopped after ten seconds (status 124).
    status=0
    case $program in
        wordbrowse) timeout 10 "$installed" "$work/words.txt" < "$work/input.txt" > "$work/out" ||
            status=$? ;;
        *) timeout 10 "$installed" < "$work/input.txt" > "$work/out" || status=$? ;;
    esac
    [ "$status" -eq 0 ] || fail "installed $program ended with status $status"
    [ -s "$work/out" ] || fail "installed $program wrote nothing"
done

# Only the programs, their pages, the licence and the changelog are
# installed: no test binary, no library, no header.
expected=$( (for program in "$@"; do
    echo "./bin/$program"
    echo "./share/man/man1/$program.1.gz"
done
echo "./share/doc/terminal-structures/copyright"
echo "./share/doc/terminal-structures/changelog.gz") | sort)
actual=$(cd "$prefix" && find . -type f | sort)
[ "$expected" = "$actual" ] || fail "the prefix holds other files than the programs, their pages and the documents:
$actual"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "installed and ran: $*"
