# The demo data source QuorvexDemo, shared by scripts/run and scripts/screenshots. Source it
# after common.sh; it defines functions only.

# Writes the demo shop database under build/demo (again whenever scripts/demo/shop.sql has
# changed) and an ODBC configuration of its own that names it, exports ODBCSYSINI so that the
# driver manager reads that configuration, and checks that the data source answers.
prepare_demo() {
    local demo="$QUORVEX_ROOT/build/demo"
    mkdir -p "$demo"
    if [ ! -f "$demo/shop.db" ] || [ "$QUORVEX_ROOT/scripts/demo/shop.sql" -nt "$demo/shop.db" ]; then
        log "writing the demo database $demo/shop.db"
        rm -f "$demo/shop.db"
        sqlite3 -bail "$demo/shop.db" <"$QUORVEX_ROOT/scripts/demo/shop.sql"
    fi
    cat >"$demo/odbcinst.ini" <<INI
[SQLite3]
Description=SQLite 3 ODBC driver
Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
Setup=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
INI
    cat >"$demo/odbc.ini" <<INI
[QuorvexDemo]
Description=Quorvex demo shop
Driver=SQLite3
Database=$demo/shop.db
INI
    export ODBCSYSINI="$demo"

    # The data source must answer through the driver manager before the program is started
    # on it (isql ends with 0 after a failed statement, so the answer itself is checked).
    local answer
    answer=$(printf 'SELECT count(*) FROM "Order Details"\n' | isql -b -d, QuorvexDemo 2>&1 || true)
    if ! [[ $answer =~ ^[1-9][0-9]*$ ]]; then
        log "the demo data source QuorvexDemo does not answer through ODBC: $answer"
        return 1
    fi
    log "demo data source QuorvexDemo: $answer order lines"
}
