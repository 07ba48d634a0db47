#!/bin/sh
# Builds the Debian package and has lintian check it against Debian's policy:
# any error or warning fails (its notes for information do not). Skipped (77)
# where lintian is not installed.
# Usage: lintian_test.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2

if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian is not installed: the Debian package is not linted"
    exit 77
fi

. "$(dirname "$0")/build_package.sh"
build_package "$cpack" "$build"

# lintian warns on stderr that it runs as root, which a CI machine may do.
status=0
lintian --fail-on error,warning --no-tag-display-limit "$package" >"$work/report" \
    2>"$work/errors" || status=$?
grep -v 'running with root privileges is not recommended' "$work/errors" >&2 || true
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/report"; then
    echo "FAIL: lintian finds errors or warnings in $(basename "$package"):" >&2
    cat "$work/report" >&2
    exit 1
fi
echo "lintian finds no error and no warning in $(basename "$package")"
