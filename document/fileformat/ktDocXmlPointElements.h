#pragma once

// The elements of the basic figure: "point", "line_segment", "line_infinite", "line_axis",
// "vector", "circle", "conic" and "arc". Each is read at its start: the handler resolves the
// ids it names, builds the item through the document's own adding edit (which answers an
// equivalent item already there instead of a second one), registers it under the element's id
// and applies the draw index; the display-property groups nested in the element then act on
// it. A reference that does not resolve, or names an item of the wrong kind, builds nothing,
// and the id is registered with no item, so what is built on it is not built either.
//
// Positions and coefficients come from outside: they are read whole, and a point whose x or
// y is missing or not a number stands at the origin until the figure is solved again. A conic
// is written with the kind it was made as (ellipse, hyperbola, parabola) and its defining
// points, never its shape of the moment, so a conic that is degenerate while written comes
// back; texts that carry another kind build nothing for it.
//
// The writer's side is the eight visits of ktDocXmlOutputVisitor, in the family's source.

class ktDocXmlParser;

// Registers the eight handlers with the reader.
void RegisterPointAndCurveElements(ktDocXmlParser& reader);
