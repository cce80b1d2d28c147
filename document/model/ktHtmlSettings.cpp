#include "document/model/ktHtmlSettings.h"

#include <algorithm>

ktHtmlSettings::ktHtmlSettings()
{
    for (const wxString& form : GetAvailableOutputForms())
        outputForms[form] = true;
}

ktHtmlSettings::~ktHtmlSettings() = default;

std::vector<wxString> GetAvailableOutputForms()
{
    static const std::vector<wxString> forms = [] {
        std::vector<wxString> names(ktHtmlSettings::kOutputFormNames.begin(), ktHtmlSettings::kOutputFormNames.end());
        std::sort(names.begin(), names.end());
        return names;
    }();
    return forms;
}
