# A secret service for the tests: gnome-keyring in the D-Bus session the test run lives in,
# with its own home so nothing of the user's keyring is touched.
start_keyring() {
    export XDG_DATA_HOME="$QUORVEX_RIG/keyring-data"
    mkdir -p "$XDG_DATA_HOME"
    local out
    out=$(printf 'quorvex-test' | gnome-keyring-daemon --unlock --components=secrets --daemonize)
    local line
    while IFS= read -r line; do
        case $line in
        GNOME_KEYRING_CONTROL=*) export "$line" ;;
        GNOME_KEYRING_PID=*) KEYRING_PID=${line#*=} ;;
        esac
    done <<<"$out"
    # Wait until the daemon holds the service's name on the bus, then until it answers.
    # Asking the service before the name is held would make the bus start a keyring of its
    # own in its place, a locked one, which then fails every write (seen on a busy machine).
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' &&
            secret-tool search --all quorvex-probe x >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    log "gnome-keyring did not come up"
    return 1
}

stop_keyring() {
    [ -n "${KEYRING_PID:-}" ] && kill "$KEYRING_PID" 2>/dev/null || true
}
