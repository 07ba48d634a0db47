#!/bin/sh
# Builds the Debian package and checks what it holds: exactly the programs in
# /usr/bin, their compressed manual pages in /usr/share/man/man1, and the
# licence and the changelog in /usr/share/doc/terminal-structures, with the
# right rights, and the control fields a package needs. Skipped (77) where
# dpkg-deb is missing.
# Usage: package_test.sh CPACK BUILD_DIR VERSION LICENSE PROGRAM...
set -eu
cpack=$1
build=$2
version=$3
licence=$4
shift 4

if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "dpkg-deb is not installed: the Debian package is not checked"
    exit 77
fi

. "$(dirname "$0")/build_package.sh"
build_package "$cpack" "$build"
if [ "$(echo "$package" | wc -w)" -ne 1 ]; then
    echo "FAIL: expected one package, found: $package" >&2
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

architecture=$(dpkg --print-architecture)
[ "$(basename "$package")" = "terminal-structures_${version}_${architecture}.deb" ] ||
    fail "unexpected package file name $(basename "$package")"

# The contents list: type, rights and path of every file, folders left out.
expected=$( (for program in "$@"; do
    echo "-rwxr-xr-x ./usr/bin/$program"
    echo "-rw-r--r-- ./usr/share/man/man1/$program.1.gz"
done
echo "-rw-r--r-- ./usr/share/doc/terminal-structures/copyright"
echo "-rw-r--r-- ./usr/share/doc/terminal-structures/changelog.gz") | sort)
actual=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $1, $6 }' | sort)
[ "$expected" = "$actual" ] || fail "the package holds other files than the programs, their pages and the documents:
$actual"

# Owner root for every entry.
dpkg-deb -c "$package" | awk '$2 != "root/root" { bad = 1; print } END { exit bad }' >&2 ||
    fail "entries not owned by root/root"

field() {
    dpkg-deb -f "$package" "$1"
}
[ "$(field Package)" = terminal-structures ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
field Maintainer | grep -q '^[^<]\{1,\} <[^>@]\{1,\}@[^>]\{1,\}>$' || fail "Maintainer is '$(field Maintainer)'"
field Description | head -n 1 | grep -q . || fail "the Description has no summary line"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the Description has no long text"
field Depends | grep -q 'libc6' || fail "Depends does not name the C library: '$(field Depends)'"
field Depends | grep -q 'libstdc++6' || fail "Depends does not name the C++ library: '$(field Depends)'"
field Installed-Size | grep -q '^[1-9][0-9]*$' || fail "Installed-Size is '$(field Installed-Size)'"

# The programs in the package run.
# The programs in the package run (the file is for the one that reads a file;
# the others ignore it).
dpkg-deb -x "$package" "$work/root"
printf 'harbour\n' > "$work/words.txt"
# A program that never ends is stopped after ten seconds, so the test fails
# in seconds rather than at its timeout.
for program in "$@"; do
    printf 'q\n' | timeout 10 "$work/root/usr/bin/$program" "$work/words.txt" >/dev/null 2>&1 ||
        fail "$program from the package does not run"
done

# The copyright file is machine-readable and carries the licence's terms
# word for word; the changelog's latest entry is this version.
docs=$work/root/usr/share/doc/terminal-structures
[ "$(head -n 1 "$docs/copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file does not name its format"
sed -n '/^Permission is hereby granted/,$p' "$licence" > "$work/terms"
sed -n '/^ Permission is hereby granted/,$p' "$docs/copyright" | sed 's/^ //; s/^\.$//' \
    > "$work/copyright-terms"
cmp -s "$work/terms" "$work/copyright-terms" || fail "the copyright file's terms differ from LICENSE"
latest=$(gzip -dc "$docs/changelog.gz" | head -n 1)
case $latest in
    "terminal-structures ($version) "*) ;;
    *) fail "the changelog's latest entry is not $version: $latest" ;;
esac

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "package $(basename "$package") holds: $*"
