#!/bin/sh
# The tour runs clean: every program gets its part, nothing goes to standard
# error, and the scripted sessions end at the answer that ends them.
# Usage: tour_test.sh BIN_DIR PROGRAM...
set -u
bin=$1
shift
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tour writes some 8 KB; one that prints without end stops at 1 MiB (in
# blocks of 512 bytes), so the temporary folder holds little whatever it does.
ulimit -f 2048
# The tour takes a third of a second; one that never ends is stopped after
# ten (status 124).
status=0
timeout 10 sh "$here/tour.sh" "$bin" > "$work/out" 2> "$work/err" || status=$?

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "the tour ended with status $status"
[ ! -s "$work/err" ] || fail "the tour wrote to standard error: $(cat "$work/err")"
for program in "$@"; do
    grep -q "^==> $program " "$work/out" || fail "the tour does not show $program"
done
for ending in 'D)elete: Q$' 'S)earch: Q$' '^Input a number to delete: x$'; do
    grep -q "$ending" "$work/out" || fail "no session ends with /$ending/"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the tour shows: $*"
