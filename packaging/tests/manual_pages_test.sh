#!/bin/sh
# Every program has a manual page with the sections a reader looks for, and
# every page renders without a single warning from groff and from mandoc's
# lint (each tool is used when it is installed; at least one must be).
# Usage: manual_pages_test.sh VERSION PROGRAM... -- PAGE...
set -u
version=$1
shift
programs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    programs="$programs $1"
    shift
done
[ $# -gt 0 ] && shift

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for program in $programs; do
    found=0
    for page in "$@"; do
        [ "$(basename "$page")" = "$program.1" ] && found=1
    done
    [ "$found" -eq 1 ] || fail "$program has no manual page"
done

have_groff=0
have_mandoc=0
command -v groff >/dev/null 2>&1 && have_groff=1
command -v mandoc >/dev/null 2>&1 && have_mandoc=1
if [ "$have_groff" -eq 0 ] && [ "$have_mandoc" -eq 0 ]; then
    echo "FAIL: neither groff nor mandoc is installed to check the pages" >&2
    exit 1
fi

for page in "$@"; do
    name=$(basename "$page")
    grep -q "^\.TH [A-Z]* 1 [0-9-]* \"terminal-structures $version\" \"User Commands\"\$" "$page" ||
        fail "$name: the .TH line does not name section 1 and terminal-structures $version"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
        grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}\$" "$page" || fail "$name has no $section section"
    done
    if [ "$have_groff" -eq 1 ]; then
        warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "groff warns on $name:
$warnings"
    fi
    if [ "$have_mandoc" -eq 1 ]; then
        warnings=$(mandoc -Tlint -Wwarning "$page" 2>&1)
        [ -z "$warnings" ] || fail "mandoc warns on $name:
$warnings"
    fi
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "manual pages clean:$programs"
