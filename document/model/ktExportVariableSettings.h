#pragma once

// How one variable or result appears in an exported app or page: its name, the label shown
// beside it, the kind of control, whether it is shown, the timer style and whether the
// control is split. The document file keeps a list of them for each export.

#include <wx/string.h>

#include <cstdint>

struct ktExportVariableSettings
{
    ktExportVariableSettings() = default;
    ktExportVariableSettings(const wxString& variableName, const wxString& variableLabel, std::int32_t type,
                             bool isShown, bool isSplit)
        : name(variableName), label(variableLabel), uiType(type), shown(isShown), split(isSplit)
    {
    }

    wxString name;
    wxString label;
    std::int32_t uiType = 0;
    bool shown = false;
    std::int32_t timerStyle = 8;
    bool split = false;
};
