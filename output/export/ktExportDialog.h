#pragma once

// The base of every export settings dialog: one property grid with the export's own settings,
// the inputs (which document variables become controls of the app, and which control each
// becomes) and the outputs (which results the app shows). The dialog edits a copy of the
// document's settings record that its caller hands in; an accepted run writes the grid back
// into it and remembers the output folder in the user's configuration. Subclasses give the
// title, the configuration prefix, their own settings rows and their validation.

#include "ui/toolkit/wxDialogEx.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <vector>

class ktDoc;
class ktDrawView;
class VariableArray;
struct ktExportSettings;
struct ktExportVariableSettings;

namespace export_dialog
{
// Whether the row is a ticked check box; false for no row.
bool BoolOf(const wxPGProperty* row);
} // namespace export_dialog

// Hides or shows a row together with its children in the grid that holds it; nothing for a
// row in no grid yet.
void HideWithChildren(wxPGProperty* row, bool hide);

// Adds a setting under the row as a row of its own, the row shown closed. Not a private
// child: the grid hands the user's change of a private child to its parent as the parent's
// new value, and a row whose value is no more than its caption keeps nothing of it, so the
// setting would never change.
void AddSettingRow(wxPGProperty& row, wxPGProperty* setting);

// A row whose settings are its children shows their values joined as its own text, which the
// grid would let the user type over; that text reaches no child, so the row answers edits
// through its children only.
void EditOnlyThroughChildren(wxPGProperty& row);

class ktInputVarPGProperty;

// The "UI Type" choice of a variable row: a change of choice shows or hides the row's
// "Timer Style".
class ktUITypeProperty : public wxEnumProperty
{
public:
    ktUITypeProperty(const wxString& label, wxPGChoices choices, int value, ktInputVarPGProperty* owner);
    void OnSetValue() override;
    int GetChoiceSelection() const override;

private:
    ktInputVarPGProperty* owner_;
};

// One document variable: "Show in Export", "Label", "UI Type" and "Timer Style".
class ktInputVarPGProperty : public wxPGProperty
{
public:
    // mayDrag: the variable can drive a point along a curve, which offers "Draggable" first.
    ktInputVarPGProperty(const wxString& label, const wxString& name, const ktExportVariableSettings& settings,
                         int index, bool mayDrag);
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

    // The Timer Style row shows exactly while the UI type is "Timer".
    void UpdateTimerStyleVisibility();

    bool GetShow() const;
    int GetUIType() const;
    int GetTimerStyle() const;
    wxString GetLabelText() const;
    int GetIndex() const { return index_; }

private:
    wxPGProperty* show_ = nullptr;
    wxPGProperty* label_ = nullptr;
    ktUITypeProperty* uiType_ = nullptr;
    wxPGProperty* timerStyle_ = nullptr;
    int index_;
};

// One document function: "Show in Export", "Label" and "UI Type" (one line or several).
class ktInputFunctionPGProperty : public wxPGProperty
{
public:
    ktInputFunctionPGProperty(const wxString& label, const wxString& name, const ktExportVariableSettings& settings,
                              int index);
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

    bool GetShow() const;
    int GetUIType() const;
    wxString GetLabelText() const;
    int GetIndex() const { return index_; }

private:
    wxPGProperty* show_ = nullptr;
    wxPGProperty* label_ = nullptr;
    wxPGProperty* uiType_ = nullptr;
    int index_;
};

// One potential output, named by its row. A supported one has "Show in Export", "Label" and,
// when choices are given, "UI Type"; an unsupported one has no children, is disabled and says
// so.
class ktOutputPGProperty : public wxPGProperty
{
public:
    ktOutputPGProperty(const wxString& name, const wxString& label, int uiType, bool show, bool supported,
                       const wxArrayString* choiceLabels = nullptr, const wxArrayInt* choiceValues = nullptr);
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    // The row's own value text (empty for a supported output), never a summary of its children.
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;

    bool IsSupported() const { return supported_; }
    bool GetShow() const;
    int GetUIType() const;
    wxString GetLabelText() const;

private:
    bool supported_;
    wxPGProperty* show_ = nullptr;
    wxPGProperty* label_ = nullptr;
    wxPGProperty* uiType_ = nullptr;
};

class ktExportDialog : public wxDialogEx
{
public:
    ktExportDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings, const wxString& title);

    // Builds the pages, runs the dialog, and on OK writes the grid into the record (when the
    // document has an engine) and remembers the output folder; the toolkit's result code.
    int ShowModal() override;

    virtual wxString GetDialogTitle() const = 0;
    // The prefix of the remembered keys under "/Settings", such as "JavaDialog".
    virtual wxString GetSettingsKeyPrefix() const = 0;
    virtual void BuildInputsPage();
    virtual void AddInputVariable(VariableArray& variables, int index);
    virtual void BuildOutputsPage();
    virtual void AddOutput(const wxString& name, bool supported);
    virtual ktOutputPGProperty* CreateOutputProperty(const wxString& name, const wxString& label, int uiType,
                                                     bool show, bool supported);
    virtual void BuildSettingsPage() {}
    virtual void LoadRememberedSettings();
    virtual void SaveRememberedSettings();

    // Clears the record's maps, then stores a record per variable (with inputs) and per
    // supported output row.
    void TransferToSettings(bool includeInputs);

    wxPropertyGrid* GetGrid() const { return grid_; }

    // The translated labels of the UI types and timer styles, built once per process.
    static const wxPGChoices& VariableChoices(bool mayDrag);
    static const wxPGChoices& FunctionChoices();
    static const wxPGChoices& TimerStyleChoices();

protected:
    wxPropertyGrid* grid_;
    ktDoc* document_;
    ktDrawView* view_;
    ktExportSettings& settings_;
    wxPGProperty* outputsCategory_ = nullptr;
    std::vector<ktOutputPGProperty*> outputRows_;
};
