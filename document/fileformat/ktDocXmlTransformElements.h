#pragma once

// The transformations in the document text: "dilation", "rotation", "reflection" and
// "translation", each with its sources and images as "transformed_child" children.
//
// A transformation is rebuilt at its element's end, not through an undoable edit: the engine
// transformation is made on the defining item (the centre point, the mirror line, the vector)
// and, for a dilation or rotation, on the stored factor or angle; the item takes its two lists
// exactly as stored, and the document links every position whose source and image both exist
// and are both flagged explicit before it takes the item in. The element is dropped, and
// nothing is left in the engine, when it lacks a source or an image, when its defining item is
// missing or of the wrong kind, or when no position can be linked.
//
// The factor or angle is written in both value modes, and the label position and draw index
// of all four, so that nothing of them is lost at an undo; texts without a position or a draw
// index leave the ones the reader gives.
//
// The writer's side is the four visits of ktDocXmlOutputVisitor, in the family's source.

class ktDocXmlParser;

// Registers the five handlers with the reader.
void RegisterTransformElements(ktDocXmlParser& reader);
