#pragma once

// The elements of the document as a whole. Built so far: "document", whose type makes a read
// document a graph or a geometry document, and refuses a paste of the other type (the read
// stops with status 2 for a graph text, 3 for a geometry text); and "settings", one per display
// kind, the document's default display properties, which the reader keeps for the loader's
// comparisons without changing the program's own defaults.

class ktDocXmlParser;

// Registers the handlers built so far with the reader.
void RegisterDocumentElements(ktDocXmlParser& reader);
