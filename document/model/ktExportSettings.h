#pragma once

// What the app export and the HTML page export share: one record per output and one per
// input, each map keyed by the record's name, then the export's name and the file it is
// written to. The document file keeps both maps and walks them in their key order.

#include "document/model/ktExportVariableSettings.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <map>

// Names order by their UTF-16 code units, as every other list the document keeps by name
// and writes to its file: a character beyond U+FFFF sorts as its lead surrogate, before
// U+E000..U+FFFF.
struct ktExportNameLess
{
    bool operator()(const wxString& a, const wxString& b) const;
};

struct ktExportSettings
{
    using VariableMap = std::map<wxString, ktExportVariableSettings, ktExportNameLess>;

    ktExportSettings() = default;
    ktExportSettings(const ktExportSettings&) = default;
    virtual ~ktExportSettings();
    // The maps (old entries gone), then the name and the path; nothing on self-assignment.
    ktExportSettings& operator=(const ktExportSettings& other);

    // The record goes under its own name, replacing a record of that name.
    virtual void SetOutputSettings(const ktExportVariableSettings& settings);
    virtual void SetInputSettings(const ktExportVariableSettings& settings);
    // Empties both maps; the name, the path and a subclass's fields stay.
    virtual void ClearVariableSettings();
    // Copies the output record of that name into the out record; false, leaving it, when none.
    bool FindOutputSettings(const wxString& outputName, ktExportVariableSettings& settings) const;

    VariableMap outputs;
    VariableMap inputs;
    // The app's name, handed to the writers.
    wxString name;
    // The output location chosen in the export dialog.
    wxFileName outputFile;
};
