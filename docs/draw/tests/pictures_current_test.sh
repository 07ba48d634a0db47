#!/bin/sh
# The committed pictures are the drawing tool's own output: drawn again into
# a scratch folder they come out byte for byte the same, so a change to the
# drawing or to a structure that was not followed by drawing the pictures
# again is caught. A folder the tool cannot write into ends it with status 2
# and a line on standard error.
# Usage: pictures_current_test.sh DRAW_STRUCTURES DOCS_DIR
set -u
draw=$1
docs=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$draw" "$work" || fail "draw_structures ended with status $?"
count=0
for picture in "$work"/*.svg; do
    [ -f "$picture" ] || continue
    count=$((count + 1))
    name=$(basename "$picture")
    cmp -s "$picture" "$docs/$name" ||
        fail "docs/$name is not what the tool draws: cmake --build build/release --target pictures"
done
[ "$count" -gt 0 ] || fail "draw_structures drew nothing"

status=0
"$draw" "$work/missing" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a missing folder ended with status $status, not 2"
grep -q "^draw_structures: cannot write $work/missing/" "$work/err" ||
    fail "a missing folder was not reported: $(cat "$work/err")"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the $count pictures in docs/ are current"
