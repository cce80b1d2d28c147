#pragma once

// The composite items and the boxes in the document text: "polygon" with its
// "polygon_segment" pieces, "ngon" with its "ngon_item" vertices, "curve_approximation" with
// its "curve_approximation_item" vertices, "label", "picture" and "text".
//
// A polygon, an n-gon and a curve approximation are built at the end of their element through
// the document's adding edit, from the pieces, vertices and stored count their children left
// in the reader; an n-gon or approximation whose stored indices do not fit the vertex list
// read builds nothing. A polygon along every side of an n-gon or approximation becomes that
// chain's polygon.
//
// A label never makes a label (every point makes its own) but gives the label of its one
// parent the place, attachment mode, draw index and display properties it had. A label with
// no parent, with more than one, or whose parent was not read or has no label, changes
// nothing.
//
// Pictures and text boxes are made at the start of their element, and their content comes at
// its end from the element's CDATA section (ktDocXmlBoxElements.h).

class ktDocXmlParser;

// Registers the handlers of the family with the reader, the boxes' included.
void RegisterShapeElements(ktDocXmlParser& reader);
