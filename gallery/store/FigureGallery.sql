-- The figure library's two tables. The build makes the empty library that ships beside the
-- program from this file; the store itself never creates or alters a table.
-- Ids are AUTOINCREMENT so that an id once deleted is never given again: a cut id kept by an
-- open browser can never land on a new row.
CREATE TABLE categories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    parentId INTEGER NOT NULL DEFAULT 0,
    fullPath TEXT NOT NULL DEFAULT '/'
);
CREATE TABLE figures (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT,
    categoryId INTEGER NOT NULL DEFAULT 0,
    header TEXT,
    footer TEXT,
    imageData BLOB,
    thumbnailImageData BLOB,
    smallImageData BLOB,
    figureData BLOB,
    clipboardData BLOB,
    hashCode TEXT,
    lastUpdated TEXT,
    fullPath TEXT,
    userCreated INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX categoriesByParent ON categories (parentId);
CREATE INDEX figuresByCategory ON figures (categoryId);
