#!/usr/bin/env bash
# The test command on a source archive (a release tarball, a downloaded zip): no .git folder
# and no git. The format check finds the sources by name, passes on the tree as it is and
# fails on a file that is not formatted, and CMake configures the tree.
#   tst_sourcearchive.sh <source folder>
set -euo pipefail
source_dir=$1

work=$(mktemp -d /tmp/quorvex-archive.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# The tree as an archive holds it, unpacked where no git repository is around it.
tree=$work/quorvex
mkdir "$tree"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude=./.cache -cf - . | tar -C "$tree" -xf -
# A git that fails loudly, ahead of any real one.
mkdir "$work/bin"
printf '#!/bin/sh\necho "git was called: $*" >&2\nexit 127\n' >"$work/bin/git"
chmod +x "$work/bin/git"
export PATH=$work/bin:$PATH

"$tree/scripts/check-format" || fail "the format check fails on the archive"
printf 'int  main( ){return 0;}\n' >"$tree/src/unformatted.cpp"
if out=$("$tree/scripts/check-format" 2>&1); then
    fail "the format check passed a file that is not formatted"
fi
grep -qxF ./src/unformatted.cpp <<<"$out" || fail "the format check did not name the file: $out"
rm "$tree/src/unformatted.cpp"

cmake -S "$tree" -B "$work/build" -G Ninja >"$work/configure.log" 2>&1 ||
    fail "CMake does not configure the archive: $(tail -20 "$work/configure.log")"
if grep -F 'git was called' "$work/configure.log"; then
    fail "configuring called git"
fi
echo "PASS: the format check and CMake work on a tree without git"
