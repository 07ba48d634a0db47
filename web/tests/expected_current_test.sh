#!/bin/sh
# expected_current_test.sh TOOL INPUT EXPECTED: what the page's tests expect
# (EXPECTED, committed) is what TOOL writes today from INPUT, run through the
# native modules or programs.
# To write them again, from web/tests:
#   web_shapes < sequences.txt > expected_shapes.jsonl
#   web_frames < sequences.txt > expected_frames.jsonl
#   web_costs < growth_runs.txt > expected_costs.jsonl
#   web_prints < sequences.txt > expected_prints.txt
#   web_large_shapes < large_sequences.txt > expected_large_shapes.jsonl
#   web_sessions < sessions.txt > expected_sessions.jsonl
set -eu
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$1" <"$2" >"$fresh"
if ! cmp -s "$fresh" "$3"; then
    echo "web/tests/$(basename "$3") is not what $(basename "$1") writes today; the difference:" >&2
    diff "$3" "$fresh" >&2 || true
    exit 1
fi
