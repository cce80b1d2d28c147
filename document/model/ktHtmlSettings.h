#pragma once

// The settings of the HTML expression page exported from a document. The document holds one
// by value and saves it with the figure; the export and the document file give it its fields.

#include "document/model/ktExportSettings.h"

#include <array>

struct ktHtmlSettings : ktExportSettings
{
    // The forms a page can show its expressions in, the names the document file uses.
    static constexpr std::array<const char*, 8> kOutputFormNames = {
        "MathML", "Maple", "Mathematica", "Derive", "Mupad", "Maxima", "TI-Nspire", "text"};

    wxString title;
    wxString header;
    wxString footer;
    // Output form name to whether the page includes it.
    std::map<wxString, bool> outputForms;
};
