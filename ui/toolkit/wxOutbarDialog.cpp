#include "ui/toolkit/wxOutbarDialog.h"

#include "ui/toolkit/wxOutBar.h"
#include "ui/toolkit/wxOutbarPanel.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(wxOutbarDialog, wxDialog)
    EVT_BUTTON(wxID_APPLY, wxOutbarDialog::OnApply)
    EVT_BUTTON(wxID_HELP, wxOutbarDialog::OnHelp)
    EVT_CHOICE(wxID_ANY, wxOutbarDialog::OnOutBarItem)
wxEND_EVENT_TABLE()

namespace
{
bool IsPageIndex(int i)
{
    return static_cast<unsigned>(i) < static_cast<unsigned>(wxOutbarDialog::kMaxPages);
}
} // namespace

wxOutbarDialog::wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& pageSize,
                               long flags)
{
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");

    column_ = new wxBoxSizer(wxVERTICAL);
    headline_ = new wxStaticText(this, wxID_ANY, "Headline", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    headline_->SetFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* buttons = new wxStdDialogButtonSizer;

    bar_ = new wxOutBar;
    bar_->Create(this, wxID_ANY);
    row->Add(bar_, 0, wxEXPAND | wxALL, 0);
    column_->Add(headline_, 0, wxEXPAND | wxALL, 4);
    column_->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                 wxEXPAND | wxALL, 4);
    pageArea_ = new wxOutbarPanel(this, wxID_ANY, wxDefaultPosition, pageSize);
    column_->Add(pageArea_, 1, wxEXPAND | wxALL, 4);
    row->Add(column_, 1, wxEXPAND | wxALL, 0);

    if (flags & wxOUTBAR_HELP_BUTTON)
        buttons->AddButton(new wxButton(this, wxID_HELP, _("Help")));
    if (flags & wxOUTBAR_APPLY_BUTTON)
        buttons->AddButton(new wxButton(this, wxID_APPLY, _("Apply")));
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();

    main->Add(row, 1, wxEXPAND | wxALL, 8);
    main->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(main);
}

void wxOutbarDialog::SelectPage(int i)
{
    // Before the set-up, or for a slot the settings dialog left empty, there is no page to
    // show: an early or stray call must not reach through an empty slot.
    if (!setUp_ || !IsPageIndex(i) || !pages_[i])
        return;
    if (IsPageIndex(current_) && pages_[current_])
        pages_[current_]->Hide();
    current_ = i;
    pages_[i]->Show();
    headline_->SetLabel(titles_[i]);
    Layout();
}

void wxOutbarDialog::SelectPageByName(const wxString& name)
{
    if (!setUp_ || !bar_->SelectByName(name))
        return;
    const int i = bar_->GetSelection()->GetId() - kFirstItemId;
    if (IsPageIndex(i))
        SelectPage(i);
}

void wxOutbarDialog::OnOutBarItem(wxCommandEvent& event)
{
    // Choice controls on the pages send the same kind of event; only the bar's items switch
    // pages.
    if (!dynamic_cast<wxOutBarItem*>(event.GetEventObject()))
    {
        event.Skip();
        return;
    }
    const int i = event.GetId() - kFirstItemId;
    if (setUp_ && IsPageIndex(i))
        SelectPage(i);
}

void wxOutbarDialog::OnApply(wxCommandEvent&)
{
    if (IsPageIndex(current_) && pages_[current_])
        pages_[current_]->Apply();
}

void wxOutbarDialog::OnHelp(wxCommandEvent&)
{
    if (IsPageIndex(current_) && pages_[current_])
        pages_[current_]->ShowHelp();
}
