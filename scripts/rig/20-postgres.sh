# A PostgreSQL server for the tests: a fresh cluster in the rig folder, listening on
# 127.0.0.1 only, on a free port, with password (scram) log-on for TCP connections.
# Exports QUORVEX_PG_PORT, QUORVEX_PG_DATABASE and the log-on details of two users:
# QUORVEX_PG_USER/QUORVEX_PG_PASSWORD (plain) and QUORVEX_PG_NASTY_USER/
# QUORVEX_PG_NASTY_PASSWORD (a password holding ; } { ' = and a blank, which a connect
# string must quote). The passwords exist for these throw-away servers only. The database
# QUORVEX_PG_MANY_DATABASE starts empty: the benchmarks fill it with many tables.

QUORVEX_PG_BIN=${QUORVEX_PG_BIN:-/usr/lib/postgresql/15/bin}

# Runs a PostgreSQL program as the postgres user (initdb and the server refuse root).
pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

pg_sql() {
    pg_as_owner "$QUORVEX_PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$QUORVEX_PG_DIR" \
        -p "$QUORVEX_PG_PORT" -U postgres "$@"
}

start_postgres() {
    QUORVEX_PG_DIR="$QUORVEX_RIG/pg"
    mkdir -p "$QUORVEX_PG_DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$QUORVEX_PG_DIR"
    pg_as_owner "$QUORVEX_PG_BIN/initdb" -D "$QUORVEX_PG_DIR/data" -U postgres \
        --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 \
        >"$QUORVEX_PG_DIR/initdb.log" 2>&1 || {
        cat "$QUORVEX_PG_DIR/initdb.log" >&2
        return 1
    }
    # A port may be taken between the check and the start: try a few.
    local started=
    for _ in 1 2 3 4 5; do
        QUORVEX_PG_PORT=$(rig_free_port) || break
        if pg_as_owner "$QUORVEX_PG_BIN/pg_ctl" -D "$QUORVEX_PG_DIR/data" -w -t 30 \
            -l "$QUORVEX_PG_DIR/server.log" \
            -o "-c listen_addresses=127.0.0.1 -c port=$QUORVEX_PG_PORT -c unix_socket_directories=$QUORVEX_PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
            start >/dev/null; then
            started=1
            break
        fi
    done
    if [ -z "$started" ]; then
        log "PostgreSQL did not start"
        cat "$QUORVEX_PG_DIR/server.log" >&2 || true
        return 1
    fi
    QUORVEX_PG_STARTED=1

    export QUORVEX_PG_PORT
    export QUORVEX_PG_DATABASE=quorvex_test
    export QUORVEX_PG_MANY_DATABASE=quorvex_many
    export QUORVEX_PG_USER=quorvex
    export QUORVEX_PG_PASSWORD=quorvex-pass
    export QUORVEX_PG_NASTY_USER=quorvex_nasty
    export QUORVEX_PG_NASTY_PASSWORD="p;w}d{'x= y"

    # The passwords go in as psql variables, so the quoting is psql's (:'name'), not ours.
    pg_sql -d postgres -v plain="$QUORVEX_PG_PASSWORD" -v nasty="$QUORVEX_PG_NASTY_PASSWORD" <<'SQL'
CREATE USER quorvex PASSWORD :'plain';
CREATE USER quorvex_nasty PASSWORD :'nasty';
CREATE DATABASE quorvex_test OWNER quorvex;
CREATE DATABASE quorvex_many OWNER quorvex;
SQL
    pg_as_owner env PGPASSWORD="$QUORVEX_PG_PASSWORD" "$QUORVEX_PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 \
        -h 127.0.0.1 -p "$QUORVEX_PG_PORT" -U quorvex -d quorvex_test <<'SQL'
CREATE TABLE customers (id integer PRIMARY KEY, name varchar(40) NOT NULL, city text,
                        since date, balance numeric(10,2));
INSERT INTO customers VALUES (1, 'Anna', 'Bern', '2020-01-02', 10.50),
                             (2, 'Bert', NULL, '2021-03-04', NULL),
                             (3, 'Cleo', 'Chur', NULL, 0);
CREATE TABLE "Order Details" (id integer, "Unit Price" real, quantity smallint);
CREATE TABLE types (i4 integer NOT NULL, t text, f4 real, f8 double precision,
                    ts timestamp, d date, v varchar(20), n numeric(8,3), i8 bigint,
                    b boolean, c char(3), by bytea, u uuid, i2 smallint);
CREATE TABLE rows250 AS SELECT g AS id, 'row ' || g AS label FROM generate_series(1, 250) g;
CREATE VIEW city_names AS SELECT DISTINCT city FROM customers;
-- Two million rows for the first-100-rows checks: the server must not be made to send them.
CREATE UNLOGGED TABLE big AS SELECT g AS id, g % 1000 AS bucket FROM generate_series(1, 2000000) g;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO quorvex_nasty;
SQL
}

stop_postgres() {
    [ -n "${QUORVEX_PG_STARTED:-}" ] || return 0
    pg_as_owner "$QUORVEX_PG_BIN/pg_ctl" -D "$QUORVEX_PG_DIR/data" -m fast -w stop >/dev/null || true
    QUORVEX_PG_STARTED=
}
