#include "output/export/ktExportDialog.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktItemDocument.h"
#include "document/model/ktDoc.h"
#include "document/model/ktExportSettings.h"
#include "engine/solver/VariableArray.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/view/ktDrawView.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <map>

namespace export_dialog
{
// A choice list from (English label, code) rows, each label through the message catalog.
wxPGChoices MakeChoices(std::initializer_list<std::pair<const char*, int>> rows)
{
    wxPGChoices choices;
    for (const auto& [label, code] : rows)
        choices.Add(wxGetTranslation(label), code);
    return choices;
}

// The code when the list offers it, else the list's first (its default): a record from a
// document may carry any integer, which is never used as an index.
int OfferedOrDefault(const wxPGChoices& choices, int code)
{
    for (unsigned k = 0; k < choices.GetCount(); ++k)
        if (choices.GetValue(k) == code)
            return code;
    return choices.GetCount() > 0 ? choices.GetValue(0) : 0;
}

bool BoolOf(const wxPGProperty* row) { return row && row->GetValue().GetType() == "bool" && row->GetValue().GetBool(); }
int IntOf(const wxPGProperty* row) { return row && !row->GetValue().IsNull() ? static_cast<int>(row->GetValue().GetLong()) : 0; }
wxString TextOf(const wxPGProperty* row) { return row ? row->GetValueAsString() : wxString(); }
} // namespace export_dialog

using namespace export_dialog;

void HideWithChildren(wxPGProperty* row, bool hide)
{
    if (!row)
        return;
    if (wxPropertyGrid* grid = row->GetGrid())
        grid->HideProperty(row, hide, wxPG_RECURSE);
}

void AddSettingRow(wxPGProperty& row, wxPGProperty* setting)
{
    row.AppendChild(setting);
    row.SetExpanded(false);
}

void EditOnlyThroughChildren(wxPGProperty& row) { row.ChangeFlag(wxPG_PROP_READONLY, true); }

ktUITypeProperty::ktUITypeProperty(const wxString& label, wxPGChoices choices, int value,
                                   ktInputVarPGProperty* owner)
    : wxEnumProperty(label, wxPG_LABEL, choices, value), owner_(owner)
{
}

void ktUITypeProperty::OnSetValue()
{
    wxEnumProperty::OnSetValue();
    if (owner_)
        owner_->UpdateTimerStyleVisibility();
}

int ktUITypeProperty::GetChoiceSelection() const { return wxEnumProperty::GetChoiceSelection(); }

ktInputVarPGProperty::ktInputVarPGProperty(const wxString& label, const wxString& name,
                                           const ktExportVariableSettings& settings, int index, bool mayDrag)
    : wxPGProperty(label, name), index_(index)
{
    SetValue(wxVariant(wxString()));
    const wxPGChoices& choices = ktExportDialog::VariableChoices(mayDrag);
    show_ = NewCheckboxBoolProperty(wxGetTranslation("Show in Export"), wxPG_LABEL, settings.shown);
    AddSettingRow(*this, show_);
    label_ = new wxStringProperty(wxGetTranslation("Label"), wxPG_LABEL, settings.label);
    AddSettingRow(*this, label_);
    // The owner is told of later changes only: the choice's own construction sets its value
    // before this row knows it, when there is no Timer Style row yet to show or hide.
    uiType_ = new ktUITypeProperty(wxGetTranslation("UI Type"), choices, OfferedOrDefault(choices, settings.uiType),
                                   this);
    AddSettingRow(*this, uiType_);
    const wxPGChoices& timers = ktExportDialog::TimerStyleChoices();
    wxPGChoices timerList = timers;
    timerStyle_ = new wxEnumProperty(wxGetTranslation("Timer Style"), wxPG_LABEL, timerList,
                                     OfferedOrDefault(timers, settings.timerStyle));
    AddSettingRow(*this, timerStyle_);
    EditOnlyThroughChildren(*this);
}

wxVariant ktInputVarPGProperty::ChildChanged(wxVariant& thisValue, int, wxVariant&) const { return thisValue; }

void ktInputVarPGProperty::UpdateTimerStyleVisibility()
{
    if (uiType_ && timerStyle_)
        HideWithChildren(timerStyle_, GetUIType() != ktExportUIType::kTimer);
}

bool ktInputVarPGProperty::GetShow() const { return BoolOf(show_); }
int ktInputVarPGProperty::GetUIType() const { return IntOf(uiType_); }
int ktInputVarPGProperty::GetTimerStyle() const { return IntOf(timerStyle_); }
wxString ktInputVarPGProperty::GetLabelText() const { return TextOf(label_); }

ktInputFunctionPGProperty::ktInputFunctionPGProperty(const wxString& label, const wxString& name,
                                                     const ktExportVariableSettings& settings, int index)
    : wxPGProperty(label, name), index_(index)
{
    SetValue(wxVariant(wxString()));
    show_ = NewCheckboxBoolProperty(wxGetTranslation("Show in Export"), wxPG_LABEL, settings.shown);
    AddSettingRow(*this, show_);
    label_ = new wxStringProperty(wxGetTranslation("Label"), wxPG_LABEL, settings.label);
    AddSettingRow(*this, label_);
    wxPGChoices choices = ktExportDialog::FunctionChoices();
    uiType_ = new wxEnumProperty(wxGetTranslation("UI Type"), wxPG_LABEL, choices,
                                 OfferedOrDefault(choices, settings.uiType));
    AddSettingRow(*this, uiType_);
    EditOnlyThroughChildren(*this);
}

wxVariant ktInputFunctionPGProperty::ChildChanged(wxVariant& thisValue, int, wxVariant&) const { return thisValue; }

bool ktInputFunctionPGProperty::GetShow() const { return BoolOf(show_); }
int ktInputFunctionPGProperty::GetUIType() const { return IntOf(uiType_); }
wxString ktInputFunctionPGProperty::GetLabelText() const { return TextOf(label_); }

ktOutputPGProperty::ktOutputPGProperty(const wxString& name, const wxString& label, int uiType, bool show,
                                       bool supported, const wxArrayString* choiceLabels,
                                       const wxArrayInt* choiceValues)
    : wxPGProperty(name, name), supported_(supported)
{
    if (!supported)
    {
        SetValue(wxVariant(wxGetTranslation("Unsupported expression")));
        Enable(false);
        return;
    }
    SetValue(wxVariant(wxString()));
    show_ = NewCheckboxBoolProperty(wxGetTranslation("Show in Export"), wxPG_LABEL, show);
    AddSettingRow(*this, show_);
    label_ = new wxStringProperty(wxGetTranslation("Label"), wxPG_LABEL, label);
    AddSettingRow(*this, label_);
    if (choiceLabels && choiceValues && !choiceLabels->empty())
    {
        wxPGChoices choices(*choiceLabels, *choiceValues);
        uiType_ = new wxEnumProperty(wxGetTranslation("UI Type"), wxPG_LABEL, choices,
                                     OfferedOrDefault(choices, uiType));
        AddSettingRow(*this, uiType_);
    }
    EditOnlyThroughChildren(*this);
}

wxVariant ktOutputPGProperty::ChildChanged(wxVariant& thisValue, int, wxVariant&) const { return thisValue; }

wxString ktOutputPGProperty::ValueToString(wxVariant& value, int) const
{
    return value.GetType() == "string" ? value.GetString() : wxString();
}

bool ktOutputPGProperty::GetShow() const { return BoolOf(show_); }
int ktOutputPGProperty::GetUIType() const { return uiType_ ? IntOf(uiType_) : ktExportUIType::kNone; }
wxString ktOutputPGProperty::GetLabelText() const { return TextOf(label_); }

const wxPGChoices& ktExportDialog::VariableChoices(bool mayDrag)
{
    static const wxPGChoices listA = MakeChoices({{"Slider", ktExportUIType::kSlider},
                                                  {"Text Box", ktExportUIType::kTextBox},
                                                  {"Advance Button", ktExportUIType::kAdvanceButton},
                                                  {"Media Controls", ktExportUIType::kMediaControls},
                                                  {"Timer", ktExportUIType::kTimer},
                                                  {"Random", ktExportUIType::kRandom}});
    static const wxPGChoices listB = MakeChoices({{"Draggable", ktExportUIType::kDraggableAlongCurve},
                                                  {"Slider", ktExportUIType::kSlider},
                                                  {"Text Box", ktExportUIType::kTextBox},
                                                  {"Advance Button", ktExportUIType::kAdvanceButton},
                                                  {"Media Controls", ktExportUIType::kMediaControls},
                                                  {"Timer", ktExportUIType::kTimer},
                                                  {"Random", ktExportUIType::kRandom}});
    return mayDrag ? listB : listA;
}

const wxPGChoices& ktExportDialog::FunctionChoices()
{
    static const wxPGChoices list = MakeChoices(
        {{"Text Box", ktExportUIType::kFunctionTextBox}, {"Multiline Text Box", ktExportUIType::kFunctionMultilineTextBox}});
    return list;
}

const wxPGChoices& ktExportDialog::TimerStyleChoices()
{
    static const wxPGChoices list =
        MakeChoices({{"Animation period, continuous", ktExportTimerStyle::kAnimationPeriod},
                     {"1 minute period, continuous", ktExportTimerStyle::kMinuteContinuous},
                     {"1 minute period in 1 second increments", ktExportTimerStyle::kMinuteBySeconds},
                     {"1 hour period, continuous", ktExportTimerStyle::kHourContinuous},
                     {"1 hour period in 1 minute increments", ktExportTimerStyle::kHourByMinutes},
                     {"12 hour period, continuous", ktExportTimerStyle::kTwelveHoursContinuous},
                     {"24 hour period, continuous", ktExportTimerStyle::kDayContinuous}});
    return list;
}

ktExportDialog::ktExportDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings, const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                 "dialog"),
      document_(view.GetDoc()), view_(&view), settings_(settings)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    grid_ = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(400, 400), 0, "wxPropertyGrid");
    grid_->SetMinSize(wxSize(400, 400));
    sizer->Add(grid_, 1, wxALIGN_CENTER | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(sizer);
}

int ktExportDialog::ShowModal()
{
    LoadRememberedSettings();
    BuildSettingsPage();
    BuildInputsPage();
    BuildOutputsPage();
    const int result = wxDialogEx::ShowModal();
    if (result != wxID_OK)
        return result;
    if (document_ && document_->GetEngine())
        TransferToSettings(true);
    SaveRememberedSettings();
    return result;
}

void ktExportDialog::LoadRememberedSettings()
{
    wxConfigBase* config = GetConfig(false);
    if (!config || !settings_.outputFile.GetFullPath().empty())
        return;
    config->SetPath("/Settings");
    const wxString folder = config->Read(GetSettingsKeyPrefix() + ".OutputDir", wxString());
    settings_.outputFile = wxFileName::DirName(folder);
    if (folder.empty())
        settings_.outputFile.Clear();
}

void ktExportDialog::SaveRememberedSettings()
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return;
    config->SetPath("/Settings");
    config->Write(GetSettingsKeyPrefix() + ".OutputDir",
                  settings_.outputFile.GetPath(wxPATH_GET_VOLUME | wxPATH_NO_SEPARATOR));
}

void ktExportDialog::BuildInputsPage()
{
    if (!document_)
        return;
    VariableArray variables;
    document_->GetEngineVariables(variables);
    if (variables.Count() == 0)
        return;
    grid_->Append(new wxPropertyCategory(wxGetTranslation("Inputs")));
    for (int index = 0; index < variables.Count(); ++index)
        AddInputVariable(variables, index);
}

void ktExportDialog::AddInputVariable(VariableArray& variables, int index)
{
    if (!variables.IsAdjustable(index))
        return;
    const KRName name = variables.GetName(index);
    const wxString display = name.AsString();
    const wxString code = name->AsCodeIdentifier();
    ktExportVariableSettings record(code, display, ktExportUIType::kSlider, true, false);
    if (const auto stored = settings_.inputs.find(code); stored != settings_.inputs.end())
        record = stored->second;
    auto* row = new ktInputVarPGProperty(display, code, record, index, false);
    grid_->Append(row);
    row->UpdateTimerStyleVisibility();
}

void ktExportDialog::BuildOutputsPage()
{
    if (!document_)
        return;
    ktResultMap measurements;
    ktResultMap expressions;
    std::map<std::wstring, ktDisplayProperties> properties;
    document_->GetAllPotentialAppOutputs(measurements, expressions, properties);
    for (const ktResultMap* map : {&measurements, &expressions})
        for (const auto& entry : *map)
            AddOutput(entry.first, true);
}

void ktExportDialog::AddOutput(const wxString& name, bool supported)
{
    if (!outputsCategory_)
        outputsCategory_ = grid_->Append(new wxPropertyCategory(wxGetTranslation("Outputs")));
    wxString label = name;
    bool show = true;
    int uiType = ktExportUIType::kPlainText;
    if (const auto stored = settings_.outputs.find(name); stored != settings_.outputs.end())
    {
        label = stored->second.label;
        show = stored->second.shown;
        uiType = stored->second.uiType;
    }
    ktOutputPGProperty* row = CreateOutputProperty(name, label, uiType, show, supported);
    grid_->AppendIn(outputsCategory_, row);
    outputRows_.push_back(row);
}

ktOutputPGProperty* ktExportDialog::CreateOutputProperty(const wxString& name, const wxString& label, int uiType,
                                                         bool show, bool supported)
{
    wxArrayString labels;
    labels.Add(wxGetTranslation("Plain Text"));
    labels.Add(wxGetTranslation("Show/Hide Button"));
    wxArrayInt values;
    values.Add(ktExportUIType::kPlainText);
    values.Add(ktExportUIType::kShowHideButton);
    return new ktOutputPGProperty(name, label, uiType, show, supported, &labels, &values);
}

void ktExportDialog::TransferToSettings(bool includeInputs)
{
    settings_.ClearVariableSettings();
    if (includeInputs && document_)
    {
        VariableArray variables;
        document_->GetEngineVariables(variables);
        for (int index = 0; index < variables.Count(); ++index)
        {
            const wxString code = variables.GetName(index)->AsCodeIdentifier();
            // These dialogs offer every control, but the apps they write know sliders and
            // text boxes only.
            const int uiType = TextOf(grid_->GetPropertyByName(code + ".UI Type")) == wxGetTranslation("Slider")
                                   ? ktExportUIType::kSlider
                                   : ktExportUIType::kTextBox;
            settings_.SetInputSettings(ktExportVariableSettings(
                code, TextOf(grid_->GetPropertyByName(code + ".Label")), uiType,
                BoolOf(grid_->GetPropertyByName(code + ".Show in Export")), false));
        }
    }
    for (const ktOutputPGProperty* row : outputRows_)
    {
        if (!row->IsSupported())
            continue;
        settings_.SetOutputSettings(ktExportVariableSettings(row->GetName(), row->GetLabelText(),
                                                             ktExportUIType::kNone, row->GetShow(), false));
    }
}
