#!/usr/bin/env bash
# The map of the code cannot rot silently: every path and name that ARCHITECTURE.md and
# CONTRIBUTING.md write in backticks exists in the tree, their links lead somewhere, and the
# README links both. What a backticked text is taken for:
#  - a path when it holds a "/" or begins with ".": a file or folder of the tree. "*" and a
#    <placeholder> match any part of a name, and at least one file must match. Paths under
#    build/ are made by a build, and paths that begin with "/", "~" or "$" are the machine's
#    or the user's: neither is looked for;
#  - a command when it holds a blank: each of its words that is a path is looked for. So is
#    each line of a ```sh code block (after a "#" comment is cut off);
#  - a C++ or CMake name when it is an identifier with a capital, a digit, "_", "::" or "()",
#    or a VARIABLE=value: each identifier in it occurs as a word in a source file of the tree
#    (C++, CMake, shell; the documents themselves do not count), and each "A::B" in it is
#    found as that text, or as B in a file that declares A (namespace, class, struct, enum);
#  - anything else (a lower-case word, an option, a quoted text) is prose and not looked for.
# A check of its own follows the real one: a document with names that do not exist must fail,
# listing exactly those.
#   tst_docnames.sh <source folder>
set -euo pipefail
root=$(cd "$1" && pwd)
docs=(ARCHITECTURE.md CONTRIBUTING.md)

work=$(mktemp -d /tmp/quorvex-docnames.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# The source files names are looked for in.
find "$root" \( -path "$root/build" -o -path "$root/.git" -o -path "$root/.cache" -o -path "$root/docs" \
    -o -path "$root/tests/docs" -o -path "$root/tests/fuzz/corpus" \) -prune -o -type f \
    \( -name '*.h' -o -name '*.cpp' -o -name '*.sh' -o -name '*.cmake' -o -name 'CMakeLists.txt' \
    -o -name '*.in' -o -name '*.sql' -o -name '*.json' -o -path "$root/scripts/*" -o -path "$root/.ci/*" \) \
    ! -name '*.md' -print0 >"$work/sources"
declare -A known=()
while IFS= read -r word; do
    known[$word]=1
done < <(xargs -0 cat <"$work/sources" | grep -oE '[A-Za-z_][A-Za-z0-9_]*' | sort -u)

path_exists() {
    local path=${1#./}
    path=${path%/}
    case $path in
    build/* | /* | '~'* | '$'*) return 0 ;;
    esac
    # A <placeholder> stands for any part of a name.
    local pattern
    pattern=$(sed -E 's/<[^>]*>/*/g' <<<"$path")
    local matches
    matches=$(cd "$root" && compgen -G "$pattern" || true)
    [ -n "$matches" ]
}

# Whether a source file holds "A::B", or declares A and holds the word B.
pair_exists() {
    local outer=$1 inner=$2
    if xargs -0 grep -qE "(^|[^A-Za-z0-9_])$outer::$inner([^A-Za-z0-9_]|$)" <"$work/sources"; then
        return 0
    fi
    local declaring
    declaring=$(xargs -0 grep -lE "(namespace|class|struct|enum|enum class) ([A-Za-z0-9_]+::)*$outer\b" \
        <"$work/sources" || true)
    [ -n "$declaring" ] && xargs -d '\n' grep -qw "$inner" <<<"$declaring"
}

name_exists() {
    local name=${1%()}
    local parts part i
    IFS=: read -r -a parts <<<"${name//::/:}"
    for part in "${parts[@]}"; do
        [ -n "${known[${part#\~}]:-}" ] || return 1
    done
    for ((i = 1; i < ${#parts[@]}; i++)); do
        pair_exists "${parts[i - 1]}" "${parts[i]#\~}" || return 1
    done
}

check_command() {
    local word
    for word in $1; do
        word=${word//[\"\']/}
        if [[ $word =~ ^[A-Za-z0-9_.][A-Za-z0-9_.*/-]*$ && $word == */* ]] && ! path_exists "$word"; then
            echo "$word (path in a command)"
        fi
    done
}

check_span() {
    local span=$1
    if [[ $span == *" "* ]]; then
        check_command "$span"
    elif [[ $span == */* || $span == .* ]]; then
        [[ $span == *://* ]] || path_exists "$span" || echo "$span (path)"
    elif [[ $span =~ ^([A-Z_][A-Z0-9_]*)= ]]; then
        name_exists "${BASH_REMATCH[1]}" || echo "$span (variable)"
    elif [[ $span =~ ^~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$ &&
        $span =~ [A-Z0-9_:\(] ]]; then
        name_exists "$span" || echo "$span (name)"
    fi
}

# Prints what one document names that the tree does not hold, one line each.
missing_names() {
    local doc=$1 line fence= span target
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*\`\`\`(.*)$ ]]; then
            if [ -z "$fence" ]; then fence=${BASH_REMATCH[1]:-sh}; else fence=; fi
            continue
        fi
        if [ -n "$fence" ]; then
            if [[ $fence == sh || $fence == bash ]]; then
                check_command "${line%%#*}"
            fi
            continue
        fi
        while [[ $line =~ \`([^\`]+)\`(.*)$ ]]; do
            span=${BASH_REMATCH[1]}
            line=${BASH_REMATCH[2]}
            check_span "$span"
        done
    done <"$doc"
    # Links to places of the tree.
    while IFS= read -r target; do
        target=${target%%#*}
        [ -z "$target" ] || [[ $target == *:* ]] || path_exists "$target" || echo "$target (link)"
    done < <(grep -oE '\]\([^)]+\)' "$doc" | sed -E 's/^\]\((.*)\)$/\1/')
}

status=0
for doc in "${docs[@]}"; do
    [ -f "$root/$doc" ] || fail "$doc is missing"
    missing=$(missing_names "$root/$doc")
    if [ -n "$missing" ]; then
        printf 'FAIL: %s names what the tree does not hold:\n%s\n' "$doc" "$(sed 's/^/  /' <<<"$missing")" >&2
        status=1
    fi
    grep -qF "]($doc)" "$root/README.md" || {
        printf 'FAIL: README.md does not link %s\n' "$doc" >&2
        status=1
    }
done
[ "$status" = 0 ] || exit 1

# The check itself: names that exist pass, each kind of name that does not is listed.
cat >"$work/probe.md" <<'DOC'
Real: `exec::StatementRunner`, `StatementRunner::run`, `platform::odbc::Statement`, `changeSql()`,
`scripts/rig/*.sh`, `tests/<folder>/tst_<unit>.cpp`, `.clang-format`, `build/default/src/quorvex`,
`QUORVEX_RIGS=postgres`, `scripts/lib/with-rig ctest -R tst_odbc`, [the README](README.md), `ctest`.
Gone: `src/exec/nosuchfile.h`, `exec::NoSuchRunner`, `compose::StatementRunner`, `noSuchFunction()`,
`scripts/nosuch --flag`, `QUORVEX_NO_SUCH=1`, [gone](docs/none.md).
```sh
scripts/lib/no-such-helper build/x  # scripts/also-no-such is a comment
```
```cpp
#include "not/looked/for.h"
```
DOC
expected='src/exec/nosuchfile.h (path)
exec::NoSuchRunner (name)
compose::StatementRunner (name)
noSuchFunction() (name)
scripts/nosuch (path in a command)
QUORVEX_NO_SUCH=1 (variable)
scripts/lib/no-such-helper (path in a command)
docs/none.md (link)'
found=$(missing_names "$work/probe.md")
[ "$found" = "$expected" ] || fail "the check itself: $(diff <(echo "$expected") <(echo "$found"))"
echo "PASS: every path and name of ${docs[*]} exists in the tree"
