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
    # Wait until our daemon owns the service's name before anything asks the service: a
    # question asked earlier makes the bus start a daemon of its own from the system's service
    # files, a locked one in the real home, which then wins the name and fails every test.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
            grep -q 'boolean true' && break
        sleep 0.05
    done
    # Then until the service answers.
    for _ in $(seq 50); do
        secret-tool search --all quorvex-probe x >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    log "gnome-keyring did not come up"
    return 1
}

stop_keyring() {
    [ -n "${KEYRING_PID:-}" ] && kill "$KEYRING_PID" 2>/dev/null || true
}
