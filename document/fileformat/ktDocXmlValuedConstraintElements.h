#pragma once

// The constraints that hold a value, in the document text: "angle_constraint",
// "distance_constraint", "radius_constraint", "coordinate_constraint", "direction_constraint",
// "vector_constraint", "equation_constraint", "function_equation_constraint" and
// "point_proportional_constraint".
//
// Each is an attached item: its element names the constrained items in "parent" children
// (the proportion names its point and curve in "pt" and "curve"), carries the attach mode,
// the label position and the value the user gave as stored expressions, and the
// display-property groups. Reading rebuilds the constraint at the element's end through the
// document's adding edit, which answers an equivalent constraint already there; the
// element's placement and display then go to that one, and its id names it too.
//
// A wrong number of parents drops the element and leaves its id unregistered; an item that
// does not resolve, or a value the edit refuses, registers the id with no item. A label
// position, arc radius or angle slide that is not a finite number is not applied: the item
// keeps the placement its edit gave it. An equation constraint without a readable equation
// form builds nothing, as the edit makes no equation constraint of an unknown kind.

class ktDocXmlParser;

// Registers the nine handlers with the reader.
void RegisterValuedConstraintElements(ktDocXmlParser& reader);
