#!/bin/sh
# sessions_current_test.sh WEB_SESSIONS TESTS_DIR: the committed transcripts
# that the page's terminal tests expect are what the native programs write
# today.
# To write them again: WEB_SESSIONS < sessions.txt > expected_sessions.jsonl
set -eu
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$1" <"$2/sessions.txt" >"$fresh"
if ! cmp -s "$fresh" "$2/expected_sessions.jsonl"; then
    echo "web/tests/expected_sessions.jsonl is not what the programs write; the difference:" >&2
    diff "$2/expected_sessions.jsonl" "$fresh" >&2 || true
    exit 1
fi
