#pragma once

// The elements of the document as a whole: "document", whose type makes a read document a
// graph or a geometry document, and refuses a paste of the other type (the read stops with
// status 2 for a graph text, 3 for a geometry text); "document_header" and "document_footer",
// the page texts; "settings", one per display kind, the document's default display
// properties, which the reader keeps for the loader's comparisons without changing the
// program's own defaults; "page_settings", changing only what reads and stays within bounds;
// "applet_settings" and "html_settings" with their listed variables ("applet_input",
// "applet_output", "html_outputs", each element name its own list), replacing the document's
// export settings whole.

class ktDocXmlParser;

// Registers the handlers with the reader.
void RegisterDocumentElements(ktDocXmlParser& reader);
