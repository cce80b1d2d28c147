#pragma once

// The constraint elements of the document text. Built so far: "incidence", a point on a
// curve, read at its start through the document's incidence edit (an incidence already there
// is answered again, so two elements on one point and curve give one item), and "parent", the
// child element through which an enclosing element lists the items it refers to.

class ktDocXmlParser;

// Registers the handlers built so far with the reader.
void RegisterConstraintElements(ktDocXmlParser& reader);
