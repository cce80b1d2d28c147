#pragma once

// The display-property groups of the document text: each item element, and each default-style
// settings element, carries its display-property record as a few group elements
// ("fill_properties", "line_properties", ... "math_properties", and "axis_properties" for the
// axes). A group holds only the properties the record marks as set, so a file keeps an item's
// own choices and not the defaults of the day; under the "force" switch
// (IsForcingDisplayProperties) every property that applies to the kind is written.
//
// Reading: each group handler starts from the current item's record (or, with no current item,
// from the record being read), applies the attributes that are present and not empty through
// the record's setters, stores the result as the record being read and gives it to the current
// item. The groups of one element thus build one record. The math group never reaches the
// current item: only an item built at its element's end takes it, from the record being read.
//
// The group attributes come from files: unknown words and attributes are ignored, numbers are
// read whole and applied only when they read, a transparency above 100 and codes the toolkit
// lacks are refused by the record's setters, and a line width (packed or not) is capped at
// kMaxLineWidth.

#include "document/display/ktPropertyMask.h"

#include <wx/string.h>

class ktDisplayProperties;
class ktDocXmlParser;
class wxColour;
class wxFont;
class wxXmlOutputStream;

inline constexpr int kMaxLineWidth = 100;

// Registers the ten group handlers with the reader.
void RegisterDisplayPropertyElements(ktDocXmlParser& reader);

// Whether a group of properties is written for the record: any of them set, or under the force
// switch any of them applicable to the kind.
bool IsGroupWritten(const ktDisplayProperties& properties, ktDisplayKind kind, ktPropertyMask flags);
// Six lower-case hexadecimal digits of red, green and blue.
void WriteColourAttribute(wxXmlOutputStream& stream, const wxString& name, const wxColour& colour);
// The six font attributes, each name behind the prefix: size, family, style, weight (the
// file's codes 90 normal, 91 light, 92 bold), underline and face name.
void WriteFontAttributes(wxXmlOutputStream& stream, const wxString& prefix, const wxFont& font);
// The nine common groups of the record for the kind, in their order, then the plot and table
// groups (ktDocXmlPlotTableElements.h); nothing for a record without any property set unless
// forcing.
void WriteDisplayPropertyGroups(wxXmlOutputStream& stream, const ktDisplayProperties& properties,
                                ktDisplayKind kind);
// The axis group; its subdivisions only when set, even when forcing.
void WriteAxisPropertyGroup(wxXmlOutputStream& stream, const ktDisplayProperties& properties, ktDisplayKind kind);
// "attach_mode": "constant_distance" (0) or "constant_clearance" (1); nothing for another mode.
void WriteAttachMode(wxXmlOutputStream& stream, int mode);
