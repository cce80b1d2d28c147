#include "ui/modes/ktVisibilityConditionDialog.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

ktVisibilityConditionDialog::ktVisibilityConditionDialog(wxWindow* parent, bool visible, const wxString& condition)
    : wxDialog(parent, wxID_ANY, wxGetTranslation("Visibility Settings"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    visible_ = new wxCheckBox(this, wxID_ANY, wxGetTranslation("Visible"));
    visible_->SetValue(visible);
    column->Add(visible_, 0, wxALL, 8);
    column->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation("Show only when:")), 0, wxLEFT | wxRIGHT, 8);
    condition_ = new wxTextCtrl(this, wxID_ANY, condition, wxDefaultPosition, wxSize(280, -1));
    column->Add(condition_, 0, wxEXPAND | wxALL, 8);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &ktVisibilityConditionDialog::OnOK, this, wxID_OK);
}

bool ktVisibilityConditionDialog::GetVisibleChoice() const
{
    return visible_->GetValue();
}

wxString ktVisibilityConditionDialog::GetCondition() const
{
    return condition_->GetValue().Strip(wxString::both);
}

void ktVisibilityConditionDialog::SetVisibleChoice(bool visible)
{
    visible_->SetValue(visible);
}

void ktVisibilityConditionDialog::SetCondition(const wxString& condition)
{
    condition_->ChangeValue(condition);
}

bool ktVisibilityConditionDialog::AcceptsCondition(const wxString& text, int angleMode)
{
    ktDisplayProperties trial;
    return trial.SetVisibleCondition(text, angleMode);
}

void ktVisibilityConditionDialog::OnOK(wxCommandEvent& event)
{
    if (!AcceptsCondition(GetCondition(), GetDefaultAngleMode()))
    {
        ShowConditionSyntaxError();
        condition_->SetFocus();
        return;
    }
    event.Skip();
}
