#!/usr/bin/env bash
# The program as a user installs it: `cmake --install` into a staging folder, the files that
# puts there, the desktop entry and metainfo as the desktop's checkers see them, and the
# installed program started with a home of its own. Its store appears in the user's data
# folder for the user alone, lasts from one start to the next, and a query set saved through
# the program's window is still there after a restart. A program in its build tree keeps the
# store beside it.
#   tst_install.sh <build folder> <version> <desktop id>
set -euo pipefail
build=$1 version=$2 id=$3

work=$(mktemp -d /tmp/quorvex-install.XXXXXX)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}
pass() { printf 'PASS: %s\n' "$*"; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
installed_files() { (cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort); }
expected="usr/bin/quorvex
usr/share/applications/$id.desktop
usr/share/doc/quorvex/changelog.gz
usr/share/doc/quorvex/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/quorvex.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/quorvex/Quorvex.mdb
usr/share/quorvex/schema.sql"
[ "$(installed_files)" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(installed_files))"
rows=$(sqlite3 "$root/usr/share/quorvex/Quorvex.mdb" \
    'SELECT (SELECT count(*) FROM DatasourceNames) + (SELECT count(*) FROM TableFilters) +
            (SELECT count(*) FROM Queries) + (SELECT count(*) FROM ColumnInfo)')
[ "$rows" = 0 ] || fail "the installed store is not empty: $rows rows"
pass "installed files"

# The desktop's own checkers on the installed desktop entry and metainfo.
check_with() {
    local tool=$1
    shift
    if ! command -v "$tool" >/dev/null; then
        printf 'SKIP: %s is not installed here (scripts/packages/test.txt names it)\n' "$tool"
        return 0
    fi
    "$tool" "$@" || fail "$tool $*"
    pass "$tool"
}
check_with desktop-file-validate "$root/usr/share/applications/$id.desktop"
check_with appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

# A home of the test's own; the installation belongs to the system and is not written.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config TMPDIR=$work/tmp
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
chmod -R a-w "$root"
program=$root/usr/bin/quorvex
store=$XDG_DATA_HOME/Quorvex/Quorvex.mdb

start_offscreen() {
    local out
    out=$(QT_QPA_PLATFORM=offscreen QUORVEX_QUIT_AFTER_STARTUP=1 "$1" 2>"$work/start.err") ||
        fail "$1 did not start: $(cat "$work/start.err")"
    [ "$out" = "quorvex: started" ] || fail "$1 printed: $out"
}

[ "$("$program" --version)" = "Quorvex $version" ] || fail "--version: $("$program" --version)"
"$program" --help | grep -qxF "  $store" || fail "--help does not name the store $store"
status=0
"$program" --bogus >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] ||
    fail "an unknown option: status $status, error $(cat "$work/err")"
(unset XDG_DATA_HOME && "$program" --help) | grep -qxF "  $HOME/.local/share/Quorvex/Quorvex.mdb" ||
    fail "--help without XDG_DATA_HOME"
pass "command line"

start_offscreen "$program"
[ -f "$store" ] || fail "no store at $store after the first start"
[ "$(stat -c %a "$(dirname "$store")")" = 700 ] || fail "data folder mode $(stat -c %a "$(dirname "$store")")"
[ "$(stat -c %a "$store")" = 600 ] || fail "store mode $(stat -c %a "$store")"
[ "$(installed_files)" = "$expected" ] || fail "the start wrote into the installation"
sqlite3 "$store" "INSERT INTO TableFilters VALUES ('marker', 'kept')"
inode=$(stat -c %i "$store")
start_offscreen "$program"
[ "$(stat -c %i "$store")" = "$inode" ] || fail "the second start made a new store"
[ "$(sqlite3 "$store" "SELECT TableFilter FROM TableFilters WHERE DatabaseName = 'marker'")" = kept ] ||
    fail "the second start lost the store's rows"
pass "the store in the data folder: made once, for the user alone, kept"

# A query set saved through the window, on a virtual display with a data source of its own.
odbc=$work/odbc
mkdir -p "$odbc"
sqlite3 "$odbc/shop.db" 'CREATE TABLE Customers (CustomerID INTEGER, CompanyName TEXT)'
printf '[SQLite3]\nDriver=%s\n' "${QUORVEX_SQLITE_ODBC_LIB:-/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so}" \
    >"$odbc/odbcinst.ini"
printf '[InstallShop]\nDriver=SQLite3\nDatabase=%s\n' "$odbc/shop.db" >"$odbc/odbc.ini"
: >"$odbc/user.ini"
export ODBCSYSINI=$odbc ODBCINI=$odbc/user.ini

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")

QT_QPA_PLATFORM=xcb "$program" 2>"$work/window.err" &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvex ') || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Positions in the client area are fixed (in twips, 15 to a pixel); the menu bar is above it.
menu_bar=$((HEIGHT - 8100 / 15))
xdotool mousemove --window "$window" 48 $((menu_bar + 40)) click 1         # the first data source
xdotool mousemove --window "$window" 40 $((menu_bar + 18)) click 1         # Get Tables
xdotool mousemove --window "$window" 300 $((menu_bar + 280)) click 1       # the SQL text box
xdotool type --delay 20 'SELECT CompanyName FROM Customers'
# File > an entry: the menu opens by a click (Alt+F is also Get Fields' key), the entry by its
# access key.
menu_file() {
    xdotool mousemove --window "$window" 16 $((menu_bar / 2)) click 1
    sleep 0.5
    xdotool key "$1"
}
# File opens once Get Tables has unlocked the window.
dialog=
for _ in $(seq 20); do
    menu_file s
    if dialog=$(timeout 3 xdotool search --sync --onlyvisible --name '^Save Queries$'); then break; fi
    xdotool key Escape
done
[ -n "$dialog" ] || fail "File > Save Queries did not open"
xdotool type --delay 20 'Installed set'
xdotool key Return
for _ in $(seq 100); do
    saved=$(sqlite3 "$store" "SELECT SQLQueryText FROM Queries WHERE Description = 'Installed set'" 2>/dev/null) || true
    [ -n "$saved" ] && break
    sleep 0.2
done
[ "$saved" = 'SELECT CompanyName FROM Customers' ] || fail "the saved set holds '$saved'"
menu_file x
for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
! kill -0 "$program_pid" 2>/dev/null || fail "File > Exit did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "File > Exit ended with $status: $(cat "$work/window.err")"

start_offscreen "$program"
[ "$(sqlite3 "$store" "SELECT count(*) FROM Queries WHERE Description = 'Installed set'")" = 1 ] ||
    fail "the saved set is gone after a restart"
pass "a query set saved through the installed program's window, there after a restart"

# In its build tree the program keeps the store beside it, and makes no data folder.
export XDG_DATA_HOME=$work/home/build-data
"$build/src/quorvex" --help | grep -qxF "  $build/src/Quorvex.mdb" || fail "--help in the build tree"
start_offscreen "$build/src/quorvex"
[ ! -e "$XDG_DATA_HOME/Quorvex" ] || fail "the build tree's program made a data folder"
pass "the build tree's program keeps its store beside it"
