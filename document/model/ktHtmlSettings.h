#pragma once

// The settings of the HTML expression page exported from a document. The document holds one
// by value and saves it with the figure; the export and the document file give it its fields.
// A new record shows every form; the title, header and footer start empty (the export dialog
// gives an empty title the document's name).

#include "document/model/ktExportSettings.h"

#include <array>
#include <vector>

struct ktHtmlSettings : ktExportSettings
{
    // The forms a page can show its expressions in, the names the document file uses.
    static constexpr std::array<const char*, 8> kOutputFormNames = {
        "MathML", "Maple", "Mathematica", "Derive", "Mupad", "Maxima", "TI-Nspire", "text"};

    // Every available form shown, everything else empty.
    ktHtmlSettings();
    ktHtmlSettings(const ktHtmlSettings&) = default;
    ktHtmlSettings& operator=(const ktHtmlSettings&) = default;
    ~ktHtmlSettings() override;

    wxString GetTitle() const { return title; }
    wxString GetHeader() const { return header; }
    wxString GetFooter() const { return footer; }

    wxString title;
    // The header and footer are HTML or plain text whose line breaks are stored as the two
    // characters backslash and "n", as the dialog's multi-line rows hand them back.
    wxString header;
    wxString footer;
    // Output form name to whether the page includes it; wxString's order is code-point order,
    // which for these names is their UTF-16 order too.
    std::map<wxString, bool> outputForms;
};

// The forms a page can show, ordered by name: "Derive", "Maple", "MathML", "Mathematica",
// "Maxima", "Mupad", "TI-Nspire", "text". One list for the process, answered as a copy.
std::vector<wxString> GetAvailableOutputForms();
