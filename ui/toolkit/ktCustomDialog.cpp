#include "ui/toolkit/ktCustomDialog.h"

ktCustomDialog::ktCustomDialog(wxWindow* parent, const wxString& title, const wxString& message,
                               const wxString& firstText, const wxString& secondText, bool firstFlag, bool secondFlag)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      firstFlag_(firstFlag), secondFlag_(secondFlag), title_(title), message_(message), firstText_(firstText),
      secondText_(secondText)
{
}
