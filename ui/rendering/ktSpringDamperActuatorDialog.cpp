#include "ui/rendering/ktSpringDamperActuatorDialog.h"

#include "engine/core/Unfinished.h"

ktSpringDamperActuatorDialog::ktSpringDamperActuatorDialog(wxWindow* parent, const ktSpringDamperActuatorValues& values,
                                                           const wxString& title)
    : wxDialog(parent, wxID_ANY, title), values_(values)
{
}

int ktSpringDamperActuatorDialog::ShowModal()
{
    Unfinished("the spring-damper-actuator parameters dialog's controls");
}

int ktSpringDamperActuatorDialog::GetEnabledCount() const
{
    return int(values_.springEnabled) + int(values_.damperEnabled) + int(values_.actuatorEnabled);
}
