#!/bin/sh
# shapes_current_test.sh WEB_SHAPES TESTS_DIR: the committed shapes that the
# page's tests expect are what the native modules build today.
# To write them again: WEB_SHAPES < sequences.txt > expected_shapes.jsonl
set -eu
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$1" <"$2/sequences.txt" >"$fresh"
if ! cmp -s "$fresh" "$2/expected_shapes.jsonl"; then
    echo "web/tests/expected_shapes.jsonl is not what the modules build; the difference:" >&2
    diff "$2/expected_shapes.jsonl" "$fresh" >&2 || true
    exit 1
fi
