#pragma once

// The "Visibility Settings" dialog of an item whose visibility follows a condition: whether
// the item is shown at all, and the condition (a relation of the figure's values, typed in the
// program's angle mode) under which it is. The text is untrusted: it must read, alone, as a
// condition; OK with a text that does not is refused with the program's syntax message and the
// dialog stays open. Run through the dialog seam (RunModal); a dialog ended by other means is
// checked again by its caller (AcceptsCondition), so nothing unread reaches an item. Main
// thread only.

#include <wx/dialog.h>
#include <wx/string.h>

class wxCheckBox;
class wxTextCtrl;

class ktVisibilityConditionDialog : public wxDialog
{
public:
    ktVisibilityConditionDialog(wxWindow* parent, bool visible, const wxString& condition);

    bool GetVisibleChoice() const;
    wxString GetCondition() const;
    // What a user's ticks and typing would leave (for the seam's runners).
    void SetVisibleChoice(bool visible);
    void SetCondition(const wxString& condition);

    // Whether the text may stand as an item's condition: empty (no condition) or a condition
    // that reads in the angle mode (0 radians, 1 degrees).
    static bool AcceptsCondition(const wxString& text, int angleMode);

private:
    void OnOK(class wxCommandEvent& event);

    wxCheckBox* visible_;
    wxTextCtrl* condition_;
};
