// The figure browser's bars: the top bar with its trail of pages, and the bottom bar.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{

const wxColour kBarBackground(220, 220, 220);
const wxColour kTrailColour(70, 70, 200);

constexpr int kGaugeRange = 100;
const wxSize kGaugeSize(200, 20);

int RightEdge(const wxWindow& window)
{
    return window.GetPosition().x + window.GetSize().x;
}

// Centred in a bar of the height.
int CentredTop(int barHeight, const wxWindow& window)
{
    return (barHeight - window.GetSize().y) / 2;
}

} // namespace

// ---- TopPanel

ktLoadFigureFromDBDialog::TopPanel::TopPanel(ktLoadFigureFromDBDialog* dialog)
    : wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kBarBackground);
}

wxBitmapButton* ktLoadFigureFromDBDialog::TopPanel::CreateBitmapButton(int id, SharedBitmap picture,
                                                                       const wxString& tip)
{
    auto* button = new wxBitmapButton(this, id, GetSharedBitmap(picture), wxDefaultPosition, wxDefaultSize,
                                      wxBU_AUTODRAW, wxDefaultValidator, "button");
    button->SetToolTip(tip);
    return button;
}

void ktLoadFigureFromDBDialog::TopPanel::CreateControls()
{
    backButton = CreateBitmapButton(kBackId, kFolderUpBitmap, _("Back"));
    homeButton = CreateBitmapButton(kHomeId, kHomeBitmap, _("Home"));
    addCategoryButton = CreateBitmapButton(kAddCategoryId, kFolderNewBitmap, _("Add Category"));
    deleteButton = CreateBitmapButton(kDeleteId, kDeleteBitmap, _("Delete"));
    cutButton = CreateBitmapButton(kCutId, kCutBitmap, _("Cut"));
    pasteButton = CreateBitmapButton(kPasteId, kPasteBitmap, _("Paste"));
    renameButton = CreateBitmapButton(kRenameId, kEditBitmap, _("Rename"));
    reconnectButton = CreateBitmapButton(kReconnectId, kRefreshBitmap, _("Attempt to Reconnect"));
    reconnectButton->Show(!s_remoteReachable);
    searchField = new wxTextCtrl(this, kSearchFieldId, _("Search"), wxDefaultPosition, wxDefaultSize,
                                 wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    goButton = new wxButton(this, kGoId, _("Go"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    for (wxBitmapButton* editing : {addCategoryButton, deleteButton, cutButton, pasteButton, renameButton})
        editing->Hide();
    crumbs = new BreadcrumbDisplay(this);
}

int ktLoadFigureFromDBDialog::TopPanel::Margin() const
{
    return (kHeight - homeButton->GetSize().y) / 2;
}

void ktLoadFigureFromDBDialog::TopPanel::LayoutControls()
{
    const int dialogWidth = GetParent()->GetClientSize().x;
    SetSize(dialogWidth, kHeight);
    Move(0, 0);
    const int m = Margin();
    backButton->Move(m, m - 1);
    homeButton->Move(RightEdge(*backButton) + m, m - 1);
    searchField->Move(RightEdge(*homeButton) + m, CentredTop(kHeight, *searchField));
    goButton->Move(RightEdge(*searchField) + m, CentredTop(kHeight, *goButton));
    LayoutRightButtons();
    crumbs->LayoutCrumbs();
    crumbs->Move(std::max((dialogWidth - crumbs->GetSize().x) / 2, RightEdge(*goButton) + 5),
                 CentredTop(kHeight, *crumbs));
}

void ktLoadFigureFromDBDialog::TopPanel::LayoutRightButtons()
{
    const int width = GetClientSize().x;
    const int m = Margin();
    int used = m;
    for (wxBitmapButton* button :
         {renameButton, pasteButton, cutButton, deleteButton, addCategoryButton, reconnectButton})
    {
        if (!button->IsShown())
            continue;
        const int buttonWidth = button->GetSize().x;
        button->Move(width - used - buttonWidth, m - 1);
        used += buttonWidth + m;
    }
}

// ---- BreadcrumbDisplay

ktLoadFigureFromDBDialog::BreadcrumbDisplay::BreadcrumbDisplay(wxWindow* topBar)
    : wxWindow(topBar, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
    SetForegroundColour(kTrailColour);
}

void ktLoadFigureFromDBDialog::BreadcrumbDisplay::SetUnderlined(TextLink& crumb, bool underlined)
{
    wxFont font = crumb.GetFont();
    font.SetUnderlined(underlined);
    crumb.SetFont(font);
    FitLabelToText(crumb);
}

void ktLoadFigureFromDBDialog::BreadcrumbDisplay::AddCrumb(const wxString& text, int kind, int id, int remoteId)
{
    const wxString shown = text.length() > kLongestText ? text.Left(kShortenedText) + "..." : text;
    if (!crumbLinks.empty())
    {
        TextLink& last = *crumbLinks.back();
        SetUnderlined(last, true);
        last.kind = crumbKinds.back();
        separators.push_back(
            new wxStaticText(this, wxID_ANY, ">", wxDefaultPosition, wxDefaultSize, 0, "staticText"));
    }
    crumbKinds.push_back(kind);
    crumbLinks.push_back(new TextLink(this, TextLink::kInertLink, id, remoteId, shown));
    LayoutCrumbs();
}

void ktLoadFigureFromDBDialog::BreadcrumbDisplay::RemoveLastCrumb()
{
    if (!crumbLinks.empty())
    {
        crumbLinks.back()->Destroy();
        crumbLinks.pop_back();
        crumbKinds.pop_back();
        if (!crumbLinks.empty())
        {
            SetUnderlined(*crumbLinks.back(), false);
            crumbLinks.back()->kind = TextLink::kInertLink;
        }
    }
    if (!separators.empty())
    {
        separators.back()->Destroy();
        separators.pop_back();
    }
    LayoutCrumbs();
}

void ktLoadFigureFromDBDialog::BreadcrumbDisplay::LayoutCrumbs()
{
    const int dialogWidth = s_instance->GetClientSize().x;
    const wxButton& go = *s_instance->topPanel->goButton;
    const int goLeft = go.GetPosition().x;
    const int goWidth = go.GetSize().x;
    // Twice the room between the Go button and the dialog's centre line, so that the trail
    // can be centred; the service's trail may take the rest of the bar.
    const int available = s_instance->InServiceMode() ? dialogWidth - goLeft - goWidth - 20
                                                      : (dialogWidth / 2 - goLeft - goWidth) * 2;
    int x = 0;
    int y = 0;
    int widest = 0;
    for (size_t i = 0; i < crumbLinks.size(); ++i)
    {
        TextLink& crumb = *crumbLinks[i];
        const wxSize size = crumb.GetSize();
        if (x + size.x + 5 > available)
        {
            x = 0;
            y += size.y + 5;
        }
        crumb.Move(x, y);
        x += size.x + 5;
        if (i < separators.size())
        {
            separators[i]->Move(x, y);
            x += separators[i]->GetSize().x + 5;
        }
        widest = std::max(widest, x);
    }
    if (crumbLinks.empty())
        SetSize(0, 0);
    else
        SetSize(widest, y + crumbLinks.back()->GetSize().y);
}

// ---- BottomPanel

ktLoadFigureFromDBDialog::BottomPanel::BottomPanel(ktLoadFigureFromDBDialog* dialog)
    : wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kBarBackground);
}

void ktLoadFigureFromDBDialog::BottomPanel::CreateControls()
{
    mainButton =
        new wxButton(this, kMainButtonId, _("Import"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                     "button");
    mainButton->SetLabel(_("Select"));
    selectKeepButton = new wxButton(this, kSelectKeepId, wxControl::EscapeMnemonics(_("Select & Keep")),
                                    wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
    cancelButton =
        new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    gauge = new wxGauge(this, wxID_ANY, kGaugeRange, wxDefaultPosition, kGaugeSize, wxGA_HORIZONTAL,
                        wxDefaultValidator, "gauge");
    gauge->Show(s_instance->InServiceMode());
}

void ktLoadFigureFromDBDialog::BottomPanel::LayoutControls()
{
    const wxSize dialogSize = GetParent()->GetClientSize();
    SetSize(dialogSize.x, kHeight);
    Move(0, dialogSize.y - kHeight);
    const int m = (kHeight - mainButton->GetSize().y) / 2;
    mainButton->Move(dialogSize.x - mainButton->GetSize().x - m, m);
    cancelButton->Move(m, m);
    selectKeepButton->Move(mainButton->GetPosition().x - selectKeepButton->GetSize().x - m, m);
    if (s_instance->InServiceMode())
        gauge->Move((dialogSize.x - gauge->GetSize().x) / 2, CentredTop(kHeight, *gauge));
}
