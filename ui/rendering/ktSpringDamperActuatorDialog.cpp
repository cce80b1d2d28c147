#include "ui/rendering/ktSpringDamperActuatorDialog.h"

#include "document/evaluation/ktTextParsing.h"
#include "document/display/ktUserNotifier.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <array>

namespace file_ktSpringDamperActuatorDialog
{
// The six values by the names the grid shows them under, each a member of the block.
struct ValueRow
{
    const char* name;
    const char* label;
    SymScalar ktSpringDamperActuatorValues::*member;
};
constexpr std::array<ValueRow, 6> kValueRows = {{
    {"spring constant", "Spring constant", &ktSpringDamperActuatorValues::springConstant},
    {"spring length", "Spring length", &ktSpringDamperActuatorValues::springLength},
    {"damper coefficient", "Damper coefficient", &ktSpringDamperActuatorValues::damperCoefficient},
    {"actuator force", "Actuator force", &ktSpringDamperActuatorValues::actuatorForce},
    {"actuator distance", "Actuator distance", &ktSpringDamperActuatorValues::actuatorDistance},
    {"actuator velocity", "Actuator velocity", &ktSpringDamperActuatorValues::actuatorVelocity},
}};

struct SwitchRow
{
    const char* name;
    const char* label;
    bool ktSpringDamperActuatorValues::*member;
};
constexpr std::array<SwitchRow, 3> kSwitchRows = {{
    {"spring", "Spring", &ktSpringDamperActuatorValues::springEnabled},
    {"damper", "Damper", &ktSpringDamperActuatorValues::damperEnabled},
    {"actuator", "Actuator", &ktSpringDamperActuatorValues::actuatorEnabled},
}};
} // namespace file_ktSpringDamperActuatorDialog

ktSpringDamperActuatorDialog::ktSpringDamperActuatorDialog(wxWindow* parent, const ktSpringDamperActuatorValues& values,
                                                           const wxString& title)
    : wxDialog(parent, wxID_ANY, title), values_(values)
{
}

int ktSpringDamperActuatorDialog::ShowModal()
{
    using namespace file_ktSpringDamperActuatorDialog;
    // A property grid over the block: the three switches and the six values as typed text.
    auto* grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(380, 300),
                                    wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
    grid->SetName("values");
    for (const SwitchRow& row : kSwitchRows)
        grid->Append(new wxBoolProperty(wxGetTranslation(row.label), row.name, values_.*row.member));
    std::array<wxString, kValueRows.size()> shown;
    for (std::size_t i = 0; i < kValueRows.size(); ++i)
    {
        shown[i] = wxString((values_.*kValueRows[i].member).AsString(15));
        grid->Append(new wxStringProperty(wxGetTranslation(kValueRows[i].label), kValueRows[i].name, shown[i]));
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxEXPAND | wxALL, 8);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(column);
    grid->SetFocus();

    int answer = wxID_CANCEL;
    for (;;)
    {
        answer = wxDialog::ShowModal();
        if (answer != wxID_OK)
            break;
        // Only what the user retyped is read again: an untouched value keeps its own nodes
        // (the actuator's distance and velocity with their marks).
        ktSpringDamperActuatorValues edited = values_;
        wxString refused;
        for (std::size_t i = 0; i < kValueRows.size() && refused.empty(); ++i)
        {
            const wxString typed = grid->GetPropertyValueAsString(kValueRows[i].name);
            if (typed == shown[i])
                continue;
            SymScalar value;
            if (ParseScalarText(typed.ToStdWstring(), value, 0))
                edited.*kValueRows[i].member = value;
            else
                refused = wxGetTranslation(kValueRows[i].label);
        }
        if (!refused.empty())
        {
            NotifyUser(wxString::Format(wxGetTranslation("The %s could not be read."), refused),
                       wxGetTranslation("Input Error"), wxOK | wxICON_ERROR);
            continue;
        }
        for (const SwitchRow& row : kSwitchRows)
            edited.*row.member = grid->GetPropertyValue(row.name).GetBool();
        // Through the setters, which mark a lone distance or velocity variable.
        edited.SetActuator(edited.actuatorForce, edited.actuatorDistance, edited.actuatorVelocity,
                           edited.actuatorEnabled);
        values_ = edited;
        break;
    }
    SetSizer(nullptr);
    DestroyChildren();
    return answer;
}

int ktSpringDamperActuatorDialog::GetEnabledCount() const
{
    return int(values_.springEnabled) + int(values_.damperEnabled) + int(values_.actuatorEnabled);
}
