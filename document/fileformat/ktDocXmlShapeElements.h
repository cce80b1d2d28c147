#pragma once

// The shape, text and label elements of the document text. Built so far: "label", which
// never makes a label (every point makes its own) but gives the label of its one parent the
// place, attachment mode, draw index and display properties it had. A label with no parent,
// with more than one, or whose parent was not read or has no label, changes nothing.

class ktDocXmlParser;

// Registers the handlers built so far with the reader.
void RegisterShapeElements(ktDocXmlParser& reader);
