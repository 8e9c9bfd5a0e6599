-- The program's own store. Passwords are never written here: they live in the
-- system secret store, and the Password column stays empty.
CREATE TABLE DatasourceNames (
    DSN         TEXT NOT NULL,
    Description TEXT NOT NULL DEFAULT '',
    UserID      TEXT NOT NULL DEFAULT '',
    Password    TEXT NOT NULL DEFAULT ''
);
CREATE TABLE TableFilters (
    DatabaseName TEXT NOT NULL,
    TableFilter  TEXT NOT NULL
);
CREATE TABLE Queries (
    QueryDate          TEXT NOT NULL,
    Description        TEXT NOT NULL,
    QueryNumber        INTEGER NOT NULL,
    SQLQueryText       TEXT NOT NULL DEFAULT '',
    QueryResultGrid    TEXT NOT NULL DEFAULT '',
    NumberOfColumns    INTEGER NOT NULL DEFAULT 0,
    QueryExecutionTime TEXT NOT NULL DEFAULT ''
);
CREATE TABLE ColumnInfo (
    Description   TEXT NOT NULL,
    QueryNumber   INTEGER NOT NULL,
    ColumnNumber  INTEGER NOT NULL,
    ColumnHeading TEXT NOT NULL DEFAULT '',
    ColumnWidth   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX QueriesByDescription ON Queries (Description, QueryNumber);
CREATE INDEX ColumnInfoBySlot ON ColumnInfo (Description, QueryNumber, ColumnNumber);
