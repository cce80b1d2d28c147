#pragma once

// The document vocabulary: the 114 element names the document reader has a handler for, each
// with the family that reads it. Every family registers its handlers through one function of
// its own, called from RegisterDocumentElementFamilies; a family not built yet registers
// nothing, and its elements are passed over like any unknown element. A handler class is,
// with a few exceptions, DXH_ followed by its element's name in capitalised words (line_segment
// is read by DXH_LineSegment), so the reader of an element is found by its name.
//
// The elements the writer emits around these (the root, "function_variables", "math2d" and
// the views' own settings) have no handler here: their children are read, their own
// attributes are not (the views read their settings in a parse of their own).

#include <wx/string.h>

#include <array>

class ktDocXmlParser;

enum class ktDocXmlFamily
{
    Document,
    DisplayProperties,
    PointsLinesAndConics,
    ShapesTextsAndLabels,
    FunctionsLociAndEnvelopes,
    StoredExpressions,
    Variables,
    Constraints,
    ValuedConstraints,
    Measurements,
    Annotations,
    PlotsAndTables,
    Transformations,
    Mechanics,
};

struct ktDocXmlElementName
{
    const wchar_t* name;
    ktDocXmlFamily family;
};

inline constexpr int kDocumentElementCount = 114;

// The vocabulary, by family.
const std::array<ktDocXmlElementName, kDocumentElementCount>& GetDocumentElementNames();
// Whether the name is one of the vocabulary's.
bool IsDocumentElementName(const wxString& name);

// Called by the reader's constructor: every built family registers its handlers.
void RegisterDocumentElementFamilies(ktDocXmlParser& reader);
