# Helpers shared by the scripts. Source it; it defines functions only.

QUORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

log() { printf '\033[1m[quorvex]\033[0m %s\n' "$*" >&2; }

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages named in the given lists (one per line, # comments) that
# are not installed yet.
ensure_packages() {
    local wanted missing=()
    wanted=$(cat "$@" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    log "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
        log "apt-get update failed; trying with the package lists as they are"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A TCP port on 127.0.0.1 that nothing listens on right now, as far as ss can tell (without
# it, any port: a server's start retries when the port turns out to be taken).
rig_free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 20000))
        if ! command -v ss >/dev/null || ! ss -Htln "sport = :$port" | grep -q .; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Configures and builds one CMake preset.
build_preset() {
    local preset=$1
    cmake --preset "$preset" -S "$QUORVEX_ROOT" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}
