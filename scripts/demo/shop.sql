-- A small shop, the demo data source of scripts/run: a few rows written by hand, then a few
-- thousand made by recursive queries (250 customers, 60 products, 2,000 orders and about
-- 5,000 order lines), so that lists, counts and the first 100 rows have something to show.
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
-- The generated rows. Names are picked from short word lists by the row number; numbers
-- that are coprime keep the combinations from repeating early.
INSERT INTO Customers (CustomerID, CompanyName, ContactName, City, Country, DateCreated)
WITH RECURSIVE
    n(i) AS (SELECT 7 UNION ALL SELECT i + 1 FROM n WHERE i < 250),
    adjective(k, word) AS (VALUES (0, 'Amber'), (1, 'Birch'), (2, 'Copper'), (3, 'Golden'),
        (4, 'Harbour'), (5, 'Juniper'), (6, 'Linden'), (7, 'Maple'), (8, 'Northern'),
        (9, 'Old Mill'), (10, 'Silver'), (11, 'Valley')),
    noun(k, word) AS (VALUES (0, 'Bakery'), (1, 'Foods'), (2, 'Grocers'), (3, 'Market'),
        (4, 'Pantry'), (5, 'Provisions'), (6, 'Stores'), (7, 'Supplies'), (8, 'Traders'),
        (9, 'Wholesale'), (10, 'Deli'), (11, 'Kitchen'), (12, 'Larder')),
    suffix(k, word) AS (VALUES (0, 'Ltd'), (1, '& Co'), (2, 'GmbH'), (3, 'S.A.'), (4, 'Inc.')),
    givenName(k, word) AS (VALUES (0, 'Anna'), (1, 'Ben'), (2, 'Chloe'), (3, 'Dario'),
        (4, 'Elif'), (5, 'Felix'), (6, 'Greta'), (7, 'Hugo'), (8, 'Ines'), (9, 'Jonas'),
        (10, 'Kaito')),
    familyName(k, word) AS (VALUES (0, 'Adler'), (1, 'Brennan'), (2, 'Costa'), (3, 'Dubois'),
        (4, 'Eriksen'), (5, 'Fischer'), (6, 'Garcia'), (7, 'Horvat'), (8, 'Ivanova'),
        (9, 'Jansen'), (10, 'Kowalski'), (11, 'Lopez'), (12, 'Moreau'), (13, 'Novak'),
        (14, 'O''Connor'), (15, 'Petrov'), (16, 'Rossi')),
    place(k, city, country) AS (VALUES (0, 'Innsbruck', 'Austria'), (1, 'Cork', 'Ireland'),
        (2, 'Sevilla', 'Spain'), (3, 'Rotterdam', 'Netherlands'), (4, 'Portland', 'USA'),
        (5, 'Bergen', 'Norway'), (6, 'Lyon', 'France'), (7, 'Turin', 'Italy'),
        (8, 'Gdansk', 'Poland'), (9, 'Porto', 'Portugal'), (10, 'Aarhus', 'Denmark'),
        (11, 'Leipzig', 'Germany'), (12, 'Brno', 'Czechia'), (13, 'Montreal', 'Canada'),
        (14, 'Tampere', 'Finland'))
SELECT i,
       (SELECT word FROM adjective WHERE k = i % 12) || ' ' || (SELECT word FROM noun WHERE k = i % 13)
           || ' ' || (SELECT word FROM suffix WHERE k = i % 5),
       (SELECT word FROM givenName WHERE k = i % 11) || ' ' || (SELECT word FROM familyName WHERE k = i % 17),
       (SELECT city FROM place WHERE k = i % 15),
       (SELECT country FROM place WHERE k = i % 15),
       CASE WHEN i % 23 = 0 THEN NULL
            ELSE datetime('2023-01-01', '+' || (i * 37 % 900) || ' days', '+' || (i * 131 % 1440) || ' minutes')
       END
FROM n;

INSERT INTO Products (ProductID, ProductName, UnitPrice, UnitsInStock, Discontinued)
WITH RECURSIVE
    n(i) AS (SELECT 9 UNION ALL SELECT i + 1 FROM n WHERE i < 60),
    kind(k, word) AS (VALUES (0, 'Organic'), (1, 'Smoked'), (2, 'Dark'), (3, 'Wild'),
        (4, 'Alpine'), (5, 'Spiced')),
    item(k, word) AS (VALUES (0, 'Honey'), (1, 'Cheese'), (2, 'Coffee'), (3, 'Ham'),
        (4, 'Mustard'), (5, 'Tea'), (6, 'Chocolate'), (7, 'Crackers'), (8, 'Jam'), (9, 'Sausage'),
        (10, 'Vinegar'), (11, 'Rice'))
SELECT i,
       (SELECT word FROM kind WHERE k = i % 6) || ' ' || (SELECT word FROM item WHERE k = i % 12)
           || ' ' || (100 + i * 7 % 400) || ' g',
       round(1.5 + (i * 37 % 400) / 10.0, 2),
       i * 7 % 120,
       CASE WHEN i % 17 = 0 THEN 1 ELSE 0 END
FROM n;

INSERT INTO Orders (OrderID, CustomerID, OrderDate, ShipCity, Freight)
WITH RECURSIVE n(i) AS (SELECT 1007 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
SELECT i, 1 + i * 7919 % 250,
       datetime('2024-01-01', '+' || (i * 3 % 730) || ' days', '+' || (i * 53 % 1440) || ' minutes'),
       (SELECT City FROM Customers WHERE CustomerID = 1 + i * 7919 % 250),
       round((i * 53 % 5000) / 100.0, 2)
FROM n;

-- One to four lines per order, each of another product, at the product's price.
INSERT INTO "Order Details" (OrderID, ProductID, "Unit Price", Quantity, Discount)
WITH RECURSIVE line(l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM line WHERE l < 4)
SELECT o.OrderID, 1 + (o.OrderID * 31 + line.l * 17) % 60,
       (SELECT UnitPrice FROM Products WHERE ProductID = 1 + (o.OrderID * 31 + line.l * 17) % 60),
       1 + (o.OrderID * 7 + line.l * 3) % 30,
       CASE WHEN (o.OrderID + line.l) % 7 = 0 THEN 0.05 ELSE 0 END
FROM Orders AS o JOIN line ON line.l <= 1 + o.OrderID % 4
WHERE o.OrderID > 1006
ORDER BY o.OrderID, line.l;

CREATE VIEW "Customer Orders" AS
    SELECT c.CompanyName, o.OrderID, o.OrderDate, o.Freight
    FROM Customers c JOIN Orders o ON o.CustomerID = c.CustomerID;
