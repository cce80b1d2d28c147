#pragma once

// The EPS writer's text outliner (wxTextOutliner) over the text engine the toolkit draws and
// measures screen text with: a text is measured as a memory DC of the screen measures it, and
// its outline is the path of the same text layout in the same fonts. An EPS written through it
// sets every run where the screen and the SVG export set it, each glyph advancing by the
// metrics of the glyph filled.
//
// Owns a 1 x 1 memory DC; main thread only, as every DC.

#include "ui/toolkit/wxPostScriptDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class vnScreenTextOutliner : public wxTextOutliner
{
public:
    vnScreenTextOutliner();
    ~vnScreenTextOutliner() override;
    vnScreenTextOutliner(const vnScreenTextOutliner&) = delete;
    vnScreenTextOutliner& operator=(const vnScreenTextOutliner&) = delete;

    bool Measure(const wxFont& font, const wxString& text, double unitsPerPoint, int& width, int& height,
                 int& descent) override;
    std::vector<Step> Outline(const wxFont& font, const wxString& text, double unitsPerPoint) override;

private:
    // The font as large as it must be on the memory DC for a point to span unitsPerPoint of
    // its pixels; invalid when it cannot be.
    wxFont AtUnits(const wxFont& font, double unitsPerPoint) const;

    wxBitmap bitmap_;
    wxMemoryDC dc_;
};
