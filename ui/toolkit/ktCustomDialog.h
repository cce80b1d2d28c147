#pragma once

// The program's HTML message dialog: a title, a message in HTML, and two further texts (the
// button captions) with two flags for the dialog's own code. Its look and its answers belong to
// the code that shows it; here it only keeps what it was made with.

#include <wx/dialog.h>

class ktCustomDialog : public wxDialog
{
public:
    ktCustomDialog(wxWindow* parent, const wxString& title, const wxString& message, const wxString& firstText,
                   const wxString& secondText, bool firstFlag, bool secondFlag);

    bool GetFirstFlag() const { return firstFlag_; }
    bool GetSecondFlag() const { return secondFlag_; }
    const wxString& GetDialogTitle() const { return title_; }
    const wxString& GetMessage() const { return message_; }
    const wxString& GetFirstText() const { return firstText_; }
    const wxString& GetSecondText() const { return secondText_; }

private:
    bool firstFlag_;
    bool secondFlag_;
    wxString title_;
    wxString message_;
    wxString firstText_;
    wxString secondText_;
};
