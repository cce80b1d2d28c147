#pragma once

// The frame of the settings dialog: the icon bar on the left; on the right a headline with
// the shown page's title, a line and the page area; the button row below. The settings
// dialog derives from it, creates its pages (wxOutbarPanel) and one bar item per page (the
// item for page i has the identifier kFirstItemId + i), fills pages_ and titles_ and then
// marks itself set up; until then no page is switched.
//
// The pages, the bar and its items are child windows and go with the dialog.

#include <wx/dialog.h>
#include <wx/string.h>

class wxBoxSizer;
class wxOutBar;
class wxOutbarPanel;
class wxStaticText;

// The flags of the dialog's optional buttons.
enum
{
    wxOUTBAR_APPLY_BUTTON = 1,
    wxOUTBAR_HELP_BUTTON = 2,
};

class wxOutbarDialog : public wxDialog
{
public:
    static constexpr int kMaxPages = 16;
    static constexpr wxWindowID kFirstItemId = 6000;

    // flags: wxOUTBAR_APPLY_BUTTON and wxOUTBAR_HELP_BUTTON add those buttons before OK and
    // Cancel; pageSize is the page area's size.
    wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& pageSize, long flags);

    // Hides the shown page and shows page i with its title in the headline. Nothing before
    // the dialog is set up, or for an index without a page.
    void SelectPage(int i);
    // Selects the bar's item with that caption and shows its page; nothing before the dialog
    // is set up or when no item has that caption.
    void SelectPageByName(const wxString& name);

    int GetCurrentPage() const { return current_; }
    bool IsSetUp() const { return setUp_; }

protected:
    void OnApply(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnOutBarItem(wxCommandEvent& event);

    // What the settings dialog fills in.
    wxBoxSizer* column_ = nullptr;
    wxOutbarPanel* pageArea_ = nullptr;
    wxOutbarPanel* pages_[kMaxPages] = {};
    wxStaticText* headline_ = nullptr;
    wxString titles_[kMaxPages];
    wxOutBar* bar_ = nullptr;
    bool setUp_ = false;
    int current_ = 0;

private:
    wxDECLARE_EVENT_TABLE();
};
