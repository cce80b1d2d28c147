#pragma once

// What the app export and the HTML page export share: the export's name, the file it is
// written to, and the variables it lists, inputs and outputs apart, each map keyed and so
// ordered by variable name. The document file keeps both lists.

#include "document/model/ktExportVariableSettings.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <map>

struct ktExportSettings
{
    using VariableMap = std::map<wxString, ktExportVariableSettings>;

    wxString name;
    wxFileName outputFile;
    VariableMap inputs;
    VariableMap outputs;
};
