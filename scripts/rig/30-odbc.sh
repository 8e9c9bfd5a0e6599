# The ODBC configuration of the tests: driver and data source files of our own in the rig
# folder (ODBCSYSINI), an empty user file (ODBCINI) so that no data source of the user's
# leaks in, SQLite databases, and data sources on the PostgreSQL server of 20-postgres.sh and
# the MariaDB server of 25-mariadb.sh.
# The SQLite driver is registered under several names, because the program tells servers
# apart by the driver name of a data source.

QUORVEX_SQLITE_ODBC_LIB=${QUORVEX_SQLITE_ODBC_LIB:-/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so}
QUORVEX_PG_ODBC_LIB=${QUORVEX_PG_ODBC_LIB:-/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so}
QUORVEX_MARIADB_ODBC_LIB=${QUORVEX_MARIADB_ODBC_LIB:-/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so}

# The shop database: the usual tables, a table and a column whose names hold a blank, a
# table of 250 rows, one column of each kind of type, nulls, and two tables whose names
# differ only where a catalogue search pattern would see a wildcard.
odbc_write_shop_db() {
    sqlite3 -bail "$1" <<'SQL'
CREATE TABLE Customers (CustomerID INTEGER PRIMARY KEY, CompanyName VARCHAR(40) NOT NULL,
                        City TEXT, Since DATETIME);
CREATE TABLE Products (ProductID INTEGER PRIMARY KEY, ProductName TEXT NOT NULL, Price REAL);
CREATE TABLE Orders (OrderID INTEGER PRIMARY KEY, CustomerID INTEGER, OrderDate DATETIME);
CREATE TABLE "Order Details" (OrderID INTEGER NOT NULL, ProductID INTEGER NOT NULL,
                              "Unit Price" REAL, Quantity SMALLINT);
CREATE TABLE Types (i INTEGER NOT NULL, t TEXT, r REAL, v VARCHAR(20), dt DATETIME, s SMALLINT);
CREATE TABLE Rows250 (id INTEGER, label TEXT);
CREATE TABLE t_1 (a1 INTEGER);
CREATE TABLE tx1 (b1 INTEGER, b2 INTEGER);
CREATE VIEW CustomerCities AS SELECT CompanyName, City FROM Customers;
INSERT INTO Customers VALUES (1, 'Alpha Foods', 'Bern', '2020-01-02 10:00:00'),
                             (2, 'Beta Drinks', NULL, NULL),
                             (3, 'Gamma Café', 'Zürich', '2022-05-06 07:08:09');
INSERT INTO Products VALUES (1, 'Tea', 3.5), (2, 'Coffee', 4.25), (3, 'Water', NULL);
INSERT INTO Orders VALUES (1, 1, '2024-02-01 09:30:00'), (2, 3, '2024-02-03 16:45:00');
INSERT INTO "Order Details" VALUES (1, 1, 3.5, 2), (1, 2, 4.25, 1), (2, 3, NULL, 6);
INSERT INTO Rows250 WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 250)
    SELECT x, 'row ' || x FROM n;
SQL
}

# The database behind the data source of the "Oracle" kind: a table, and the catalogue
# view that the program queries for the fields of a table of such a server.
odbc_write_oracle_db() {
    sqlite3 -bail "$1" <<'SQL'
CREATE TABLE Emp (EmpNo INTEGER NOT NULL, EName VARCHAR(10), Sal REAL, HireDate DATETIME);
CREATE TABLE Dept (DeptNo INTEGER, DName VARCHAR(14));
INSERT INTO Emp VALUES (7369, 'SMITH', 800, '1980-12-17 00:00:00');
CREATE VIEW all_tab_columns AS
    SELECT upper(m.name) AS table_name, upper(p.name) AS column_name, p.type AS data_type,
           0 AS data_length, CASE p."notnull" WHEN 1 THEN 'N' ELSE 'Y' END AS nullable
    FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p
    WHERE m.type = 'table'
    ORDER BY m.name, p.cid;
SQL
}

# The MariaDB driver (Debian ships no section for it) and data sources on its server.
odbc_write_mariadb_sources() {
    cat >>"$1/odbcinst.ini" <<INI

[Quorvex MariaDB]
Description=MariaDB
Driver=$QUORVEX_MARIADB_ODBC_LIB
INI
    local common="Driver=Quorvex MariaDB
Server=127.0.0.1
Port=${QUORVEX_MARIADB_PORT:-0}"
    cat >>"$1/odbc.ini" <<INI

[QuorvexMaria]
$common
Database=${QUORVEX_MARIADB_DATABASE:-quorvex_test}
User=${QUORVEX_MARIADB_USER:-}
Password=${QUORVEX_MARIADB_PASSWORD:-}

[QuorvexMariaLogin]
$common
Database=${QUORVEX_MARIADB_DATABASE:-quorvex_test}

[QuorvexMariaMany]
$common
Database=${QUORVEX_MARIADB_MANY_DATABASE:-quorvex_many}
User=${QUORVEX_MARIADB_USER:-}
Password=${QUORVEX_MARIADB_PASSWORD:-}

# A server that is not running: nothing listens on port 1 of 127.0.0.1.
[QuorvexMariaDown]
Driver=Quorvex MariaDB
Server=127.0.0.1
Port=1
Database=quorvex_test
User=${QUORVEX_MARIADB_USER:-}
Password=${QUORVEX_MARIADB_PASSWORD:-}
INI
}

start_odbc() {
    local dir="$QUORVEX_RIG/odbc"
    mkdir -p "$dir"
    odbc_write_shop_db "$dir/shop.db"
    odbc_write_oracle_db "$dir/oracle.db"
    # psqlODBC under a file name that does not give it away, as a packager might install it.
    ln -sf "$QUORVEX_PG_ODBC_LIB" "$dir/libquorvex-server.so"

    cat >"$dir/odbcinst.ini" <<INI
[Quorvex SQLite]
Description=SQLite 3
Driver=$QUORVEX_SQLITE_ODBC_LIB

[Test Access Driver]
Description=SQLite 3 under a name of the Access kind
Driver=$QUORVEX_SQLITE_ODBC_LIB

[SQLite for Oracle tests]
Description=SQLite 3 under a name of the Oracle kind
Driver=$QUORVEX_SQLITE_ODBC_LIB

[Oracle named first]
Description=SQLite 3 under a name that only begins with the word
Driver=$QUORVEX_SQLITE_ODBC_LIB

[Quorvex Server Driver]
Description=PostgreSQL, under a name that does not say so
Driver=$QUORVEX_PG_ODBC_LIB

[Quorvex Linked Driver]
Description=PostgreSQL, through a library file of another name
Driver=$dir/libquorvex-server.so
INI

    local pg_common="Servername=127.0.0.1
Port=${QUORVEX_PG_PORT:-0}
Database=${QUORVEX_PG_DATABASE:-quorvex_test}
SSLmode=disable"
    cat >"$dir/odbc.ini" <<INI
[QuorvexShop]
Driver=Quorvex SQLite
Database=$dir/shop.db

[QuorvexAccess]
Driver=Test Access Driver
Database=$dir/shop.db

[QuorvexOracle]
Driver=SQLite for Oracle tests
Database=$dir/oracle.db

[QuorvexOracleFirst]
Driver=Oracle named first
Database=$dir/shop.db

[QuorvexPg]
Driver=Quorvex Server Driver
$pg_common
Username=${QUORVEX_PG_USER:-}
Password=${QUORVEX_PG_PASSWORD:-}

[QuorvexPgLogin]
Driver=$QUORVEX_PG_ODBC_LIB
$pg_common

[QuorvexPgLinked]
Driver=Quorvex Linked Driver
$pg_common
Username=${QUORVEX_PG_USER:-}
Password=${QUORVEX_PG_PASSWORD:-}

[QuorvexPgMany]
Driver=Quorvex Server Driver
Servername=127.0.0.1
Port=${QUORVEX_PG_PORT:-0}
Database=${QUORVEX_PG_MANY_DATABASE:-quorvex_many}
SSLmode=disable
Username=${QUORVEX_PG_USER:-}
Password=${QUORVEX_PG_PASSWORD:-}

# A server that is not running: nothing listens on port 1 of 127.0.0.1.
[QuorvexPgDown]
Driver=Quorvex Server Driver
Servername=127.0.0.1
Port=1
Database=quorvex_test
SSLmode=disable
Username=${QUORVEX_PG_USER:-}
Password=${QUORVEX_PG_PASSWORD:-}

[QuorvexShopUnderAVeryLongDataSourceName]
Driver=Quorvex SQLite
Database=$dir/shop.db
INI
    odbc_write_mariadb_sources "$dir"
    : >"$dir/user-odbc.ini"

    export ODBCSYSINI="$dir"
    export ODBCINI="$dir/user-odbc.ini"
    export QUORVEX_ODBC_SHOP_DB="$dir/shop.db"
    export QUORVEX_ODBC_SQLITE_DSN=QuorvexShop
    export QUORVEX_ODBC_ACCESS_DSN=QuorvexAccess
    export QUORVEX_ODBC_ORACLE_DSN=QuorvexOracle
    export QUORVEX_ODBC_ORACLE_FIRST_DSN=QuorvexOracleFirst
    export QUORVEX_ODBC_PG_DSN=QuorvexPg
    export QUORVEX_ODBC_PG_LOGIN_DSN=QuorvexPgLogin
    export QUORVEX_ODBC_PG_LINKED_DSN=QuorvexPgLinked
    export QUORVEX_ODBC_LONG_DSN=QuorvexShopUnderAVeryLongDataSourceName
    export QUORVEX_ODBC_PG_MANY_DSN=QuorvexPgMany
    export QUORVEX_ODBC_PG_DOWN_DSN=QuorvexPgDown
    export QUORVEX_ODBC_MARIADB_DSN=QuorvexMaria
    export QUORVEX_ODBC_MARIADB_LOGIN_DSN=QuorvexMariaLogin
    export QUORVEX_ODBC_MARIADB_MANY_DSN=QuorvexMariaMany
    export QUORVEX_ODBC_MARIADB_DOWN_DSN=QuorvexMariaDown
}

stop_odbc() {
    # Nothing runs; the files go with the rig folder.
    return 0
}
