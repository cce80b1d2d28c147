#pragma once

// The annotations in the document text. Seven show a formula the user typed beside the items
// they concern: "angle_annotation", "arc_distance_annotation", "radius_annotation",
// "coordinate_annotation", "direction_annotation", "distance_annotation" and
// "vector_annotation". Three mark a relation: "congruence_annotation", "parallel_annotation"
// and "perpendicular_annotation".
//
// A formula annotation is rebuilt at its element's end from its "parent" children (the arc
// length from its "arc"), its formula child and its label position, through the document's
// adding edit, which answers an equivalent annotation already there: the element's position
// and display then go to that one, and its id names it too. A wrong number of parents drops
// the element. An element without a formula gets the empty one, never the formula of the
// element read before it.
//
// A relation mark is rebuilt at its element's start, so the display-property groups nested in
// it act on the new mark; it starts from its kind's own display, never from the record of the
// element before it. A mark that cannot be built leaves no item current, so those groups reach
// nothing.
//
// The writer's side is the ten visits of ktDocXmlOutputVisitor, in the family's source.

class ktDocXmlParser;

// Registers the ten handlers with the reader.
void RegisterAnnotationElements(ktDocXmlParser& reader);
