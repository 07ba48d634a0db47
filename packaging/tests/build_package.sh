# Sourced by the package tests: build_package CPACK BUILD_DIR builds the
# Debian package of the build into a scratch folder, removed when the test
# ends, and sets `work` to that folder and `package` to the package's path.
build_package() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$1" -G DEB --config "$2/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log" >&2
        exit 1
    }
    package=$(find "$work" -maxdepth 1 -name '*.deb')
}
