#pragma once

// The constraint elements without a value, and the reference children other elements use.
//
// "incidence", "tangency", "perpendicular", "midpoint_constraint", "angle_bisector_constraint"
// and "perpendicular_bisector_constraint" name their items in attributes and are read at
// their start through the document's adding edit, which answers an equivalent constraint
// already there (two elements on one point and curve give one item). A reference that does
// not resolve builds nothing, and the element's id is registered with no item; a tangency
// whose point does not resolve is built without one.
//
// "congruence_constraint" and "parallel_constraint" list their members in "child" children
// (older texts in "parent" children, read alike) and are built at their end, one join per
// pair of consecutive members, so the document's group manager makes one chained group; the
// element's "index" is the group's mark number. Fewer than two members build nothing.
//
// "parent" and "child" only append their id, as written, to the enclosing element's list.

class ktDocXmlParser;

// Registers the ten handlers with the reader.
void RegisterConstraintElements(ktDocXmlParser& reader);
