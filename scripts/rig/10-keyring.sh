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
    # Wait until the service answers on the bus.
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
