-- A small shop, the demo data source of scripts/run.
CREATE TABLE Customers (
    CustomerID   INTEGER PRIMARY KEY,
    CompanyName  VARCHAR(40) NOT NULL,
    ContactName  VARCHAR(30),
    City         VARCHAR(15),
    Country      VARCHAR(15),
    DateCreated  DATETIME
);
CREATE TABLE Products (
    ProductID    INTEGER PRIMARY KEY,
    ProductName  VARCHAR(40) NOT NULL,
    UnitPrice    REAL,
    UnitsInStock SMALLINT,
    Discontinued INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE Orders (
    OrderID      INTEGER PRIMARY KEY,
    CustomerID   INTEGER REFERENCES Customers(CustomerID),
    OrderDate    DATETIME,
    ShipCity     VARCHAR(15),
    Freight      REAL
);
CREATE TABLE "Order Details" (
    OrderID      INTEGER NOT NULL REFERENCES Orders(OrderID),
    ProductID    INTEGER NOT NULL REFERENCES Products(ProductID),
    "Unit Price" REAL NOT NULL,
    Quantity     SMALLINT NOT NULL,
    Discount     REAL NOT NULL DEFAULT 0
);
INSERT INTO Customers VALUES
    (1, 'Alpine Provisions', 'Maria Berg', 'Innsbruck', 'Austria', '2024-01-15 09:30:00'),
    (2, 'Blue Harbour Foods', 'Tom Okafor', 'Cork', 'Ireland', '2024-02-02 14:05:00'),
    (3, 'Corner Deli', 'Ana Ruiz', 'Sevilla', 'Spain', '2024-03-11 11:45:00'),
    (4, 'Dockside Traders', 'Lee Wong', 'Rotterdam', 'Netherlands', '2024-03-28 08:10:00'),
    (5, 'Evergreen Market', 'Sam O''Neil', 'Portland', 'USA', '2024-05-06 16:20:00'),
    (6, 'Fjord Fisheries', 'Ingrid Lund', 'Bergen', 'Norway', NULL);
INSERT INTO Products VALUES
    (1, 'Rye Bread', 3.5, 40, 0), (2, 'Mountain Cheese', 12.75, 18, 0),
    (3, 'Smoked Salmon', 21.0, 9, 0), (4, 'Olive Oil', 8.9, 55, 0),
    (5, 'Apple Juice', 2.4, 120, 0), (6, 'Licorice', 1.99, 0, 1),
    (7, 'Dark Coffee', 9.5, 34, 0), (8, 'Sea Salt', 2.1, 77, 0);
INSERT INTO Orders VALUES
    (1001, 1, '2024-06-01 10:00:00', 'Innsbruck', 12.5),
    (1002, 2, '2024-06-03 12:30:00', 'Cork', 8.0),
    (1003, 3, '2024-06-04 09:15:00', 'Sevilla', 15.25),
    (1004, 1, '2024-06-10 17:40:00', 'Innsbruck', 4.75),
    (1005, 5, '2024-06-12 08:05:00', 'Portland', 22.0),
    (1006, 4, '2024-06-15 13:55:00', 'Rotterdam', 9.9);
INSERT INTO "Order Details" VALUES
    (1001, 1, 3.5, 10, 0), (1001, 2, 12.75, 2, 0.05), (1002, 3, 21.0, 1, 0),
    (1002, 5, 2.4, 24, 0.1), (1003, 4, 8.9, 6, 0), (1003, 7, 9.5, 3, 0),
    (1004, 8, 2.1, 12, 0), (1005, 2, 12.75, 4, 0), (1005, 3, 21.0, 2, 0.05),
    (1006, 1, 3.5, 20, 0.1), (1006, 4, 8.9, 2, 0);
CREATE VIEW "Customer Orders" AS
    SELECT c.CompanyName, o.OrderID, o.OrderDate, o.Freight
    FROM Customers c JOIN Orders o ON o.CustomerID = c.CustomerID;
