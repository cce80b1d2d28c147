#include "ui/toolkit/ktStyleNames.h"

#include <wx/intl.h>

namespace
{
wxArrayString brushStyleNameTable;
wxArrayString penStyleNameTable;
wxArrayString lineWidthNameTable;

template <std::size_t N> void FillStyleNameTable(wxArrayString& table, const char* const (&names)[N])
{
    if (!table.empty())
        return;
    for (const char* name : names)
        table.Add(wxGetTranslation(wxString::FromUTF8(name)));
}
} // namespace

void BuildBrushStyleNames()
{
    static const char* const names[] = {"Solid",          "None",        "Backward diagonal hatch",
                                        "Cross-diagonal hatch", "Forward diagonal hatch", "Cross hatch",
                                        "Horizontal hatch", "Vertical hatch"};
    FillStyleNameTable(brushStyleNameTable, names);
}

void BuildPenStyleNames()
{
    static const char* const names[] = {"Solid", "Dot", "Long dash", "Short dash", "Dot dash"};
    FillStyleNameTable(penStyleNameTable, names);
}

void BuildLineWidthNames()
{
    static const char* const names[] = {"1", "2", "3", "4", "5"};
    FillStyleNameTable(lineWidthNameTable, names);
}

void ClearBrushStyleNames() { brushStyleNameTable.clear(); }
void ClearPenStyleNames() { penStyleNameTable.clear(); }
void ClearLineWidthNames() { lineWidthNameTable.clear(); }

const wxArrayString& GetBrushStyleNames() { return brushStyleNameTable; }
const wxArrayString& GetPenStyleNames() { return penStyleNameTable; }
const wxArrayString& GetLineWidthNames() { return lineWidthNameTable; }
