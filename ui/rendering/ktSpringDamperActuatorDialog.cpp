#include "ui/rendering/ktSpringDamperActuatorDialog.h"

#include <wx/defs.h>

ktSpringDamperActuatorDialog::ktSpringDamperActuatorDialog(wxWindow* parent, const ktSpringDamperActuatorValues& values,
                                                           const wxString& title)
    : wxDialog(parent, wxID_ANY, title), values_(values)
{
}

int ktSpringDamperActuatorDialog::ShowModal()
{
    // Its controls are not built yet: shown for real it answers as a user who cancels, so the
    // spring command and the body's target change nothing rather than stop the program.
    return wxID_CANCEL;
}

int ktSpringDamperActuatorDialog::GetEnabledCount() const
{
    return int(values_.springEnabled) + int(values_.damperEnabled) + int(values_.actuatorEnabled);
}
