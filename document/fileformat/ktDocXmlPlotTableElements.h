#pragma once

// The plot and table boxes in the document text: "plot" with its "plot_layer" children, "table"
// with its "table_column" and "table_row" children, and the two display-property groups
// "plot_properties" (with its ten "plot_layer_properties") and "table_properties".
//
// A box element carries the box's rectangle and its output data (ktVisualOutputData.h): the
// variable by name, the range, and for a plot its scale, pan and bounds, for a table its row
// count, scroll position, column widths and row heights. Its layers or columns name document
// results; they are written after the measurements and expressions they name, so that reading
// finds them. Reading builds the box at the element's start (nothing at all without a variable
// name) and binds the named results at its end: first among the measurements, then among the
// expressions; a table column's value is rewritten in the engine's own variables. The
// variables section comes after the items, so a variable the document does not list yet is
// looked for again once the whole text is in; a box whose variable is still unknown then goes,
// as if it had never been built. While pasting, a result the paste renamed is found under its new
// name (ktDocXmlParser::GetPastedResultName).
//
// Texts come from outside: the row count and the column and row indices size a grid, so they
// are refused beyond ktTableData::kMaxRows (the data keeps its defaults); a layer id is taken
// only as one of the ten digits; numbers that do not read leave the value they would set.
//
// The groups start from the plot box's (or table box's) default properties, not the item's
// record, and reach the current item; inside a default-style "settings" element, where no
// item is current, they fill that element's record, so that a default read back survives.
// Inside a box element that built nothing they change nothing.

#include "document/display/ktPropertyMask.h"

class ktDisplayProperties;
class ktDocXmlParser;
class wxXmlOutputStream;

// Registers the eight handlers with the reader.
void RegisterPlotAndTableElements(ktDocXmlParser& reader);

// The plot and table groups of the record for the kind, when the record sets them (or, under
// the force switch, when they apply to the kind).
void WritePlotAndTableGroups(wxXmlOutputStream& stream, const ktDisplayProperties& properties, ktDisplayKind kind);
