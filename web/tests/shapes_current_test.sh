#!/bin/sh
# shapes_current_test.sh TOOL TESTS_DIR [EXPECTED]: what the page's tests
# expect (EXPECTED, by default expected_shapes.jsonl) is what TOOL writes of
# the native modules today.
# To write them again: web_shapes < sequences.txt > expected_shapes.jsonl,
# web_prints < sequences.txt > expected_prints.txt
set -eu
expected=${3:-expected_shapes.jsonl}
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$1" <"$2/sequences.txt" >"$fresh"
if ! cmp -s "$fresh" "$2/$expected"; then
    echo "web/tests/$expected is not what the modules build; the difference:" >&2
    diff "$2/$expected" "$fresh" >&2 || true
    exit 1
fi
