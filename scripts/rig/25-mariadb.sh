# A MariaDB server for the tests: a fresh data folder in the rig folder, listening on
# 127.0.0.1 only, on a free port, run as the unprivileged mysql user when we are root.
# Exports QUORVEX_MARIADB_PORT, QUORVEX_MARIADB_DATABASE, QUORVEX_MARIADB_MANY_DATABASE and
# the log-on details of two users, as 20-postgres.sh does for its server:
# QUORVEX_MARIADB_USER/QUORVEX_MARIADB_PASSWORD and QUORVEX_MARIADB_NASTY_USER/
# QUORVEX_MARIADB_NASTY_PASSWORD (a password holding ; } { ' = and a blank). The passwords
# exist for these throw-away servers only. QUORVEX_MARIADB_RESTART names a script that stops
# the server and starts it again on the same port and data, for tests of a server that
# goes away under the program.

QUORVEX_MARIADB_SERVER=${QUORVEX_MARIADB_SERVER:-/usr/sbin/mariadbd}

# The server's own settings: small logs and buffers so that the data folder is made and the
# server starts in about a second, no syncing (the data is thrown away), utf8mb4 throughout.
mariadb_settings() {
    local owner=()
    [ "$(id -u)" -eq 0 ] && owner=(--user=mysql)
    printf '%s\n' --no-defaults "${owner[@]}" --skip-name-resolve \
        --innodb-log-file-size=4M --innodb-buffer-pool-size=32M \
        --innodb-flush-method=nosync --innodb-doublewrite=0 --innodb-flush-log-at-trx-commit=0 \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci
}

# The server's administrator: root, or the login that made the data folder, whom the server
# knows by the socket's peer.
mariadb_admin() {
    if [ "$(id -u)" -eq 0 ]; then echo root; else id -un; fi
}

mariadb_sql() {
    mariadb --no-defaults --socket="$QUORVEX_MARIADB_DIR/server.sock" -u "$(mariadb_admin)" "$@"
}

# Whether the server process still runs (an ended child of ours may linger as a zombie).
mariadb_alive() {
    [ -n "${QUORVEX_MARIADB_PID:-}" ] && [ -e "/proc/$QUORVEX_MARIADB_PID" ] &&
        ! grep -q '^[^)]*) Z' "/proc/$QUORVEX_MARIADB_PID/stat" 2>/dev/null
}

# A text as an SQL string literal.
mariadb_literal() {
    local text=${1//\\/\\\\}
    printf "'%s'" "${text//\'/\'\'}"
}

# Starts the server on the data folder and port already chosen; waits until it answers.
# Fails when it ends first (for instance because the port was taken meanwhile).
mariadb_run() {
    local settings
    mapfile -t settings < <(mariadb_settings)
    "$QUORVEX_MARIADB_SERVER" "${settings[@]}" --datadir="$QUORVEX_MARIADB_DIR/data" \
        --socket="$QUORVEX_MARIADB_DIR/server.sock" --pid-file="$QUORVEX_MARIADB_DIR/server.pid" \
        --bind-address=127.0.0.1 --port="$QUORVEX_MARIADB_PORT" \
        --tmpdir="$QUORVEX_MARIADB_DIR/tmp" --secure-file-priv="$QUORVEX_MARIADB_DIR/tmp" \
        --log-error="$QUORVEX_MARIADB_DIR/server.log" \
        </dev/null >>"$QUORVEX_MARIADB_DIR/server.out" 2>&1 &
    QUORVEX_MARIADB_PID=$!
    for _ in $(seq 300); do
        mariadb_alive || return 1
        mariadb-admin --no-defaults --socket="$QUORVEX_MARIADB_DIR/server.sock" -u "$(mariadb_admin)" ping \
            >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

mariadb_halt() {
    [ -n "${QUORVEX_MARIADB_PID:-}" ] || return 0
    kill "$QUORVEX_MARIADB_PID" 2>/dev/null || true
    for _ in $(seq 300); do
        mariadb_alive || break
        sleep 0.05
    done
    kill -KILL "$QUORVEX_MARIADB_PID" 2>/dev/null || true
    wait "$QUORVEX_MARIADB_PID" 2>/dev/null || true
    QUORVEX_MARIADB_PID=
}

start_mariadb() {
    QUORVEX_MARIADB_DIR="$QUORVEX_RIG/mariadb"
    mkdir -p "$QUORVEX_MARIADB_DIR/tmp"
    [ "$(id -u)" -eq 0 ] && chown -R mysql: "$QUORVEX_MARIADB_DIR"
    local settings
    mapfile -t settings < <(mariadb_settings)
    # The settings that shape the data files must be the same here as when the server runs.
    mariadb-install-db "${settings[@]}" --datadir="$QUORVEX_MARIADB_DIR/data" \
        --auth-root-authentication-method=socket --skip-test-db \
        >"$QUORVEX_MARIADB_DIR/install.log" 2>&1 || {
        cat "$QUORVEX_MARIADB_DIR/install.log" >&2
        return 1
    }
    local started=
    for _ in 1 2 3 4 5; do
        QUORVEX_MARIADB_PORT=$(rig_free_port) || break
        if mariadb_run; then
            started=1
            break
        fi
        mariadb_halt
    done
    if [ -z "$started" ]; then
        log "MariaDB did not start"
        cat "$QUORVEX_MARIADB_DIR/server.log" "$QUORVEX_MARIADB_DIR/server.out" >&2 || true
        return 1
    fi

    export QUORVEX_MARIADB_PORT
    export QUORVEX_MARIADB_DATABASE=quorvex_test
    export QUORVEX_MARIADB_MANY_DATABASE=quorvex_many
    export QUORVEX_MARIADB_USER=quorvex
    export QUORVEX_MARIADB_PASSWORD=quorvex-pass
    export QUORVEX_MARIADB_NASTY_USER=quorvex_nasty
    export QUORVEX_MARIADB_NASTY_PASSWORD="p;w}d{'x= y"

    # The restart script carries what it needs, so a test can run it as it is.
    export QUORVEX_MARIADB_RESTART="$QUORVEX_MARIADB_DIR/restart"
    {
        echo '#!/usr/bin/env bash'
        echo 'set -euo pipefail'
        declare -p QUORVEX_RIG QUORVEX_MARIADB_DIR QUORVEX_MARIADB_PORT QUORVEX_MARIADB_SERVER
        declare -f log mariadb_settings mariadb_admin mariadb_alive mariadb_run mariadb_halt
        echo 'QUORVEX_MARIADB_PID=$(cat "$QUORVEX_MARIADB_DIR/server.pid")'
        echo 'mariadb_halt'
        echo 'mariadb_run || { log "MariaDB did not start again"; exit 1; }'
    } >"$QUORVEX_MARIADB_RESTART"
    chmod 755 "$QUORVEX_MARIADB_RESTART"

    mariadb_sql <<SQL
CREATE DATABASE quorvex_test CHARACTER SET utf8mb4;
CREATE DATABASE quorvex_many CHARACTER SET utf8mb4;
CREATE USER 'quorvex'@'127.0.0.1' IDENTIFIED BY $(mariadb_literal "$QUORVEX_MARIADB_PASSWORD");
CREATE USER 'quorvex_nasty'@'127.0.0.1' IDENTIFIED BY $(mariadb_literal "$QUORVEX_MARIADB_NASTY_PASSWORD");
GRANT ALL ON quorvex_test.* TO 'quorvex'@'127.0.0.1';
GRANT ALL ON quorvex_many.* TO 'quorvex'@'127.0.0.1';
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON quorvex_test.* TO 'quorvex_nasty'@'127.0.0.1';
USE quorvex_test;
CREATE TABLE customers (id INT PRIMARY KEY, name VARCHAR(40) NOT NULL, city TEXT, since DATE,
                        balance DECIMAL(10,2));
INSERT INTO customers VALUES (1, 'Anna', 'Bern', '2020-01-02', 10.50),
                             (2, 'Bert', NULL, '2021-03-04', NULL),
                             (3, 'Cleo', 'Chur', NULL, 0);
CREATE TABLE \`Order Details\` (id INT, \`Unit Price\` REAL, quantity SMALLINT);
CREATE TABLE types (i4 INT NOT NULL, t TEXT, f4 FLOAT, f8 DOUBLE, dt DATETIME, d DATE,
                    v VARCHAR(20), n DECIMAL(8,3), i8 BIGINT, b BOOL, c CHAR(3), bl BLOB,
                    i1 TINYINT, i2 SMALLINT, i3 MEDIUMINT, tm TIME, ts TIMESTAMP NULL, y YEAR,
                    e ENUM('a','b'), bt BIT(8), vb VARBINARY(16), lt LONGTEXT, j JSON, u UUID);
CREATE TABLE rows250 AS SELECT seq AS id, CONCAT('row ', seq) AS label FROM seq_1_to_250;
CREATE VIEW city_names AS SELECT DISTINCT city FROM customers;
-- Two million rows for the first-100-rows checks: the driver must not be made to read them.
CREATE TABLE big (id INT NOT NULL, bucket INT NOT NULL) ENGINE=MyISAM;
INSERT INTO big SELECT seq, seq % 1000 FROM seq_1_to_2000000;
SQL
}

stop_mariadb() {
    # After a restart the server is another process: the pid file names it.
    if [ -f "${QUORVEX_MARIADB_DIR:-/nonexistent}/server.pid" ]; then
        QUORVEX_MARIADB_PID=$(cat "$QUORVEX_MARIADB_DIR/server.pid")
    fi
    mariadb_halt
}
