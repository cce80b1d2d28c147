#pragma once

// The base of the program's own dialogs, a walk over a window's sizer tree, and property-grid
// booleans drawn as check boxes.
//
// wxDialogEx stores and restores a dialog's place and visibility under a configuration path
// ("X", "Y" and "Show"). Saved places come from a settings file the user may edit or carry to
// another screen, so a place is used only when the dialog would still overlap the primary
// screen there; otherwise the dialog stays where it is.
//
// wxDialogExVisitor walks a window: its sizer and every item below it depth first, each
// control's child windows included, calling one general operation and one hook of the most
// specific listed kind for every sizer and control. FindSizerParent answers the sizer that
// directly holds a control.

#include <wx/dialog.h>

#include <vector>

class wxBitmapButton;
class wxBoolProperty;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxControl;
class wxFlexGridSizer;
class wxGauge;
class wxGridSizer;
class wxListBox;
class wxListCtrl;
class wxNotebook;
class wxRadioBox;
class wxRadioButton;
class wxScrollBar;
class wxSizer;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;

class wxDialogEx : public wxDialog
{
public:
    using wxDialog::wxDialog;

    // Moves the dialog to the saved place (size kept) when that place overlaps the screen,
    // then shows or hides it as saved. False, changing nothing, when "X" or "Y" is missing.
    // The configuration's current path is left at the given path.
    virtual bool RestoreState(const wxString& path);
    // Writes "Show", "X" and "Y" under the path (left as the current path).
    virtual void SaveState(const wxString& path);
};

class wxDialogExVisitor
{
public:
    virtual ~wxDialogExVisitor() = default;

    // Walks the window's sizer tree; see the file's top.
    void Walk(wxWindow* window);

    virtual void Begin(wxWindow*) {}
    virtual void VisitSizer(wxSizer*) {}
    virtual void VisitControl(wxControl*) {}
    virtual void End(wxWindow*) {}

    virtual void VisitBoxSizer(wxBoxSizer*) {}
    virtual void VisitFlexGridSizer(wxFlexGridSizer*) {}
    virtual void VisitGridSizer(wxGridSizer*) {}
    virtual void VisitStaticBoxSizer(wxStaticBoxSizer*) {}

    virtual void VisitBitmapButton(wxBitmapButton*) {}
    virtual void VisitButton(wxButton*) {}
    virtual void VisitCheckBox(wxCheckBox*) {}
    virtual void VisitCheckListBox(wxCheckListBox*) {}
    virtual void VisitChoice(wxChoice*) {}
    virtual void VisitComboBox(wxComboBox*) {}
    virtual void VisitGauge(wxGauge*) {}
    virtual void VisitListBox(wxListBox*) {}
    virtual void VisitListCtrl(wxListCtrl*) {}
    virtual void VisitNotebook(wxNotebook*) {}
    virtual void VisitRadioBox(wxRadioBox*) {}
    virtual void VisitRadioButton(wxRadioButton*) {}
    virtual void VisitScrollBar(wxScrollBar*) {}
    virtual void VisitSlider(wxSlider*) {}
    virtual void VisitSpinButton(wxSpinButton*) {}
    virtual void VisitSpinCtrl(wxSpinCtrl*) {}
    virtual void VisitStaticBitmap(wxStaticBitmap*) {}
    virtual void VisitStaticBox(wxStaticBox*) {}
    virtual void VisitStaticLine(wxStaticLine*) {}
    virtual void VisitStaticText(wxStaticText*) {}
    virtual void VisitTextCtrl(wxTextCtrl*) {}
    virtual void VisitTreeCtrl(wxTreeCtrl*) {}

protected:
    int depth_ = 0;

private:
    void WalkSizer(wxSizer* sizer);
    void WalkWindowItem(wxWindow* window);
    void CallSizerHook(wxSizer* sizer);
    void CallControlHook(wxControl* control);
};

// Finds the sizer that holds, as a direct item, the first control with the target id (or,
// with a target sizer set, the sizer that holds that sizer).
class FindSizerParentVisitor : public wxDialogExVisitor
{
public:
    explicit FindSizerParentVisitor(int targetId) : targetId_(targetId) {}
    explicit FindSizerParentVisitor(wxSizer* targetSizer) : targetSizer_(targetSizer) {}

    void VisitSizer(wxSizer* sizer) override;
    void VisitControl(wxControl* control) override;

    bool Found() const { return found_; }
    wxSizer* Result() const { return result_; }

private:
    wxSizer* OneLevelUp() const;

    bool found_ = false;
    int targetId_ = -1;
    wxSizer* targetSizer_ = nullptr;
    wxSizer* result_ = nullptr;
    std::vector<wxSizer*> stack_;
};

// The sizer holding the first control with that id as a direct item; null when no control has
// it or the control is not in a sizer.
wxSizer* FindSizerParent(wxWindow* window, int controlId);

// A boolean property-grid row drawn as a check box; owned by the caller until a grid takes it.
wxBoolProperty* NewCheckboxBoolProperty(const wxString& label, const wxString& name, bool value);
