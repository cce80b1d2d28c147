#pragma once

// The translated names the display-property editors list: brush styles, pen styles and line
// widths. Built at start-up, after the catalogs are loaded, so that the names follow the
// user's language; cleared at shut-down. Main thread only.

#include <wx/arrstr.h>

// Building a table that is already built does nothing.
void BuildBrushStyleNames();
void BuildPenStyleNames();
void BuildLineWidthNames();
void ClearBrushStyleNames();
void ClearPenStyleNames();
void ClearLineWidthNames();

// Empty until built.
const wxArrayString& GetBrushStyleNames();
const wxArrayString& GetPenStyleNames();
const wxArrayString& GetLineWidthNames();
