#pragma once

// The measurements in the document text: "angle_measure", "arc_distance_measure",
// "area_measure", "radius_measure", "coordinate_measure", "direction_measure",
// "distance_measure", "equation_measure", "perimeter_measure" and "vector_measure".
//
// Each is an attached item with one result. Its element names the measured items in "parent"
// children (the arc length names its arc in "arc"), and carries the result's name, value mode,
// state and value id, the complete value as stored expressions, the display-property groups
// and the result settings. Reading rebuilds the measurement at the element's end through the
// document's adding edit, which answers an equivalent measurement already there; the element's
// name, position, display and settings then go to that one, and its id names it too.
//
// A complete value read back is the new measurement's result, so reopening or undoing a
// figure computes nothing again; a pending one is found in the document's result store only
// while the document reads its own undo state (another document's ids mean nothing here). A
// paste recomputes all the same. A wrong number of parents drops the element; a label
// position or radius that is not a finite number is not applied.

class ktDocXmlParser;

// Registers the ten handlers with the reader.
void RegisterMeasurementElements(ktDocXmlParser& reader);
