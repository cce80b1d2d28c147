#include "app/shell/ktToolPanelVariables.h"

#include "app/shell/ktApp.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/SymExpression.h"
#include "ui/rendering/Validator.h"
#include "ui/toolkit/wxBitmapButtonEx.h"

#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace file_ktToolPanelVariables
{
constexpr int kSliderSteps = 1000;
const char* const kModePictures[] = {"TB32x16_anim_once.png", "TB32x16_anim_cont.png", "TB32x16_anim_once_pp.png",
                                     "TB32x16_anim_cont_pp.png"};
const char* const kDurationPicture = "PV_duration.png";

template <class Control>
Control* FindControl(wxWindow& panel, const char* name)
{
    return dynamic_cast<Control*>(panel.FindWindow(wxXmlResource::GetXRCID(name)));
}

// The list's columns, each as wide as its translated header.
void SetColumns(wxListCtrl* list, std::initializer_list<const char*> headers)
{
    if (!list)
        return;
    list->ClearAll();
    int column = 0;
    for (const char* header : headers)
    {
        list->InsertColumn(column, wxGetTranslation(header));
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        ++column;
    }
}

// The row whose first column is exactly the name; -1 when none.
long FindRow(wxListCtrl& list, const wxString& name)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == name)
            return row;
    return -1;
}

void SetRow(wxListCtrl& list, const wxString& name, std::initializer_list<wxString> cells)
{
    long row = FindRow(list, name);
    if (row < 0)
        row = list.InsertItem(list.GetItemCount(), name);
    int column = 1;
    for (const wxString& cell : cells)
        list.SetItem(row, column++, cell);
}

// A typed number: read in the C locale, finite, and on the figure's scale.
bool ReadScaledNumber(const wxString& text, double& number)
{
    KRReal read;
    if (!ParseNumberText(text.ToStdWstring(), read))
        return false;
    ScaleValidator scale;
    if (!scale.IsValid(SymExpression(SymScalar(read))))
        return false;
    number = read.value;
    return true;
}

long long SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace file_ktToolPanelVariables

using namespace file_ktToolPanelVariables;

void ktToolPanelVariables::Build()
{
    if (!clock_)
        clock_ = &SteadyMilliseconds;
    FindControls();
    if (variables_)
    {
        SetUpColumns();
        BindFields();
        if (slider_)
        {
            slider_->SetRange(0, kSliderSteps);
            slider_->SetLineSize(10);
            slider_->SetPageSize(100);
            for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                     wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                     wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
                slider_->Bind(type, &ktToolPanelVariables::OnSliderScroll, this);
        }
        LoadPictures();
        variables_->Bind(wxEVT_LIST_ITEM_SELECTED, &ktToolPanelVariables::OnVariableSelected, this);
        variables_->Bind(wxEVT_LIST_ITEM_DESELECTED, &ktToolPanelVariables::OnVariableDeselected, this);
    }
    if (functions_)
    {
        SetColumns(functions_, {"Name", "Value"});
        functions_->Bind(wxEVT_LIST_ITEM_SELECTED, &ktToolPanelVariables::OnFunctionSelected, this);
        functions_->Bind(wxEVT_LIST_ITEM_DESELECTED, &ktToolPanelVariables::OnFunctionDeselected, this);
        if (functionValue_)
        {
            functionValue_->Bind(wxEVT_TEXT_ENTER, &ktToolPanelVariables::OnFieldEnter, this);
            functionValue_->Bind(wxEVT_KILL_FOCUS, &ktToolPanelVariables::OnFieldFocusLost, this);
        }
    }
    for (const char* button : {"wxID_PVD_BEGINNING", "wxID_PVD_END", "wxID_PVD_LOCKED", "wxID_PVD_PAUSE", "wxID_PVD_PLAY",
                               "wxID_PVD_STOP"})
    {
        const int id = wxXmlResource::GetXRCID(button);
        Bind(wxEVT_BUTTON, &ktToolPanelVariables::OnCommand, this, id);
        Bind(wxEVT_MENU, &ktToolPanelVariables::OnCommand, this, id);
    }
    if (modeSpinner_)
        modeSpinner_->Bind(wxEVT_SPIN, &ktToolPanelVariables::OnModeSpin, this);
    Bind(wxEVT_IDLE, &ktToolPanelVariables::OnIdle, this);
    ClearDetails();
    EnableDetails(false);
}

void ktToolPanelVariables::FindControls()
{
    variables_ = FindControl<wxListCtrl>(*this, "wxID_PV_LIST");
    functions_ = FindControl<wxListCtrl>(*this, "wxID_FUNCTION_LIST");
    name_ = FindControl<wxStaticText>(*this, "wxID_PVD_NAME");
    value_ = FindControl<wxTextCtrl>(*this, "wxID_PVD_VALUE");
    minimum_ = FindControl<wxTextCtrl>(*this, "wxID_PVD_VALUE_MIN");
    maximum_ = FindControl<wxTextCtrl>(*this, "wxID_PVD_VALUE_MAX");
    slider_ = FindControl<wxSlider>(*this, "wxID_PVD_SLIDER");
    locked_ = FindControl<wxBitmapButtonEx>(*this, "wxID_PVD_LOCKED");
    duration_ = FindControl<wxSpinCtrl>(*this, "wxID_PVD_DURATION");
    durationPicture_ = FindControl<wxStaticBitmap>(*this, "wxID_PVD_DURATION_BM");
    modeSpinner_ = FindControl<wxSpinButton>(*this, "wxID_PVD_MODE_SPINNER");
    modePicture_ = FindControl<wxStaticBitmap>(*this, "wxID_PVD_MODE_BITMAP");
    play_ = FindControl<wxBitmapButtonEx>(*this, "wxID_PVD_PLAY");
    pause_ = FindControl<wxBitmapButtonEx>(*this, "wxID_PVD_PAUSE");
    beginning_ = FindControl<wxWindow>(*this, "wxID_PVD_BEGINNING");
    end_ = FindControl<wxWindow>(*this, "wxID_PVD_END");
    stop_ = FindControl<wxWindow>(*this, "wxID_PVD_STOP");
    functionValue_ = FindControl<wxTextCtrl>(*this, "wxID_FUNCTION_VALUE");
}

void ktToolPanelVariables::SetUpColumns()
{
    SetColumns(variables_, {"Name", "Value", "Locked"});
}

void ktToolPanelVariables::BindFields()
{
    for (wxTextCtrl* field : {value_, minimum_, maximum_})
        if (field)
        {
            field->Bind(wxEVT_TEXT_ENTER, &ktToolPanelVariables::OnFieldEnter, this);
            field->Bind(wxEVT_KILL_FOCUS, &ktToolPanelVariables::OnFieldFocusLost, this);
        }
    if (duration_)
    {
        duration_->Bind(wxEVT_SPINCTRL, &ktToolPanelVariables::OnDurationSpin, this);
        duration_->Bind(wxEVT_TEXT_ENTER, &ktToolPanelVariables::OnFieldEnter, this);
        duration_->Bind(wxEVT_KILL_FOCUS, &ktToolPanelVariables::OnFieldFocusLost, this);
    }
}

void ktToolPanelVariables::LoadPictures()
{
    modePictures_.clear();
    for (const char* name : kModePictures)
    {
        std::unique_ptr<wxBitmap> loaded = LoadResourcePicture(name);
        if (!loaded)
        {
            modePictures_.emplace_back();
            continue;
        }
        wxImage image = loaded->ConvertToImage();
        if (image.HasAlpha())
            image.ConvertAlphaToMask(128);
        modePictures_.emplace_back(image);
    }
    if (modePicture_ && modePictures_[0].IsOk())
        modePicture_->SetBitmap(modePictures_[0]);
    if (std::unique_ptr<wxBitmap> clock = LoadResourcePicture(kDurationPicture))
    {
        // Drawn on without alpha: white is what the mask leaves out.
        wxImage face = clock->ConvertToImage();
        if (face.HasAlpha())
        {
            for (int y = 0; y < face.GetHeight(); ++y)
                for (int x = 0; x < face.GetWidth(); ++x)
                    if (face.GetAlpha(x, y) < 128)
                        face.SetRGB(x, y, 255, 255, 255);
            face.ClearAlpha();
        }
        durationBitmap_ = wxBitmap(face, 24);
        durationBitmap_.SetMask(new wxMask(durationBitmap_, *wxWHITE));
    }
    DrawDurationPictures();
}

void ktToolPanelVariables::DrawDurationPictures()
{
    durationPictures_.clear();
    if (!duration_ || !durationBitmap_.IsOk())
        return;
    durationBase_ = duration_->GetMin();
    const wxPoint centre(11, 13);
    const wxPoint top(11, 5);
    const double radius = centre.y - top.y;
    for (int seconds = duration_->GetMin(); seconds <= duration_->GetMax(); ++seconds)
    {
        wxBitmap picture(durationBitmap_.ConvertToImage(), 24);
        {
            wxMemoryDC dc(picture);
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxGREY_BRUSH);
            if (seconds == 1)
                dc.DrawLine(centre, top);
            else if (seconds > 1)
            {
                // Clockwise from the top through seconds/60 of a turn; the toolkit's arc runs
                // counter-clockwise, so it starts at the far end.
                const double turn = 2 * M_PI * std::min(seconds, 60) / 60.0;
                const wxPoint end(centre.x + static_cast<int>(std::lround(radius * std::sin(turn))),
                                  centre.y - static_cast<int>(std::lround(radius * std::cos(turn))));
                dc.DrawArc(end, top, centre);
            }
        }
        picture.SetMask(new wxMask(picture, *wxWHITE));
        durationPictures_.push_back(picture);
    }
}

ktDoc* ktToolPanelVariables::CurrentDocument() const
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager ? dynamic_cast<ktDoc*>(manager->GetCurrentDocument()) : nullptr;
}

ktVariable* ktToolPanelVariables::SelectedVariable(ktDoc*& document) const
{
    document = CurrentDocument();
    if (!document || selectedVariable_.empty())
        return nullptr;
    ktVariableContainer& variables = document->GetVariableContainer();
    const std::wstring name = selectedVariable_.ToStdWstring();
    // The container answers a shared empty entry for a missing name, which must not be edited.
    if (variables.GetEntries().count(name) == 0)
        return nullptr;
    return &variables.FindVariable(name);
}

void ktToolPanelVariables::OnToolPanelUpdate(const ktToolPanelUpdate& update)
{
    switch (update.kind)
    {
    case ktToolPanelUpdate::NoMode:
    case ktToolPanelUpdate::ModeActive:
    {
        const bool enable = update.kind == ktToolPanelUpdate::NoMode;
        EnableDetails(enable);
        if (variables_)
            variables_->Enable(enable);
        break;
    }
    case ktToolPanelUpdate::VariablesChanged:
        // The record carries the document only to name it: the panel edits the current one.
        if (variables_ && update.Document())
            if (ktDoc* document = CurrentDocument(); document == update.Document())
                RebuildLists(*document);
        break;
    case ktToolPanelUpdate::ViewClosing:
        ClearDetails();
        if (variables_)
        {
            variables_->DeleteAllItems();
            SetUpColumns();
        }
        break;
    default:
        break;
    }
}

void ktToolPanelVariables::RebuildLists(ktDoc& document)
{
    const auto& variables = document.GetVariableContainer().GetEntries();
    for (long row = variables_->GetItemCount() - 1; row >= 0; --row)
        if (variables.count(variables_->GetItemText(row, 0).ToStdWstring()) == 0)
            variables_->DeleteItem(row);
    for (const auto& [key, variable] : variables)
        SetRow(*variables_, wxString(key), {variable.GetValueText(), variable.GetLockedText()});
    if (functions_)
    {
        const auto& functions = document.GetFunctionContainer().GetEntries();
        for (long row = functions_->GetItemCount() - 1; row >= 0; --row)
            if (functions.count(functions_->GetItemText(row, 0).ToStdWstring()) == 0)
                functions_->DeleteItem(row);
        for (const auto& [key, function] : functions)
            SetRow(*functions_, wxString(key), {function.GetValueText()});
    }
    if (name_)
        name_->SetLabel(selectedVariable_);
    RefreshDetails();
}

bool ktToolPanelVariables::SelectVariable(const wxString& name)
{
    const long row = variables_ ? FindRow(*variables_, name) : -1;
    if (row < 0)
        return false;
    // The list may or may not tell its own selection: choosing the same row twice is harmless.
    variables_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ChooseVariableRow(row);
    return true;
}

bool ktToolPanelVariables::SelectFunction(const wxString& name)
{
    const long row = functions_ ? FindRow(*functions_, name) : -1;
    if (row < 0)
        return false;
    functions_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ChooseFunctionRow(row);
    return true;
}

void ktToolPanelVariables::OnVariableSelected(wxListEvent& event)
{
    ChooseVariableRow(event.GetIndex());
}

void ktToolPanelVariables::ChooseVariableRow(long row)
{
    selectedVariable_ = variables_->GetItemText(row, 0);
    if (ktDoc* document = CurrentDocument())
        document->GetVariableContainer().text = selectedVariable_.ToStdWstring();
    if (name_)
        name_->SetLabel(selectedVariable_);
    RefreshDetails();
    EnableDetails(true);
    // A new variable starts still, where it is.
    SetAnimationState(Stopped);
}

void ktToolPanelVariables::OnVariableDeselected(wxListEvent& event)
{
    if (variables_->GetItemText(event.GetIndex(), 0) != selectedVariable_)
        return;
    selectedVariable_.clear();
    if (ktDoc* document = CurrentDocument())
        document->GetVariableContainer().text.clear();
    ClearDetails();
    EnableDetails(false);
}

void ktToolPanelVariables::OnFunctionSelected(wxListEvent& event)
{
    ChooseFunctionRow(event.GetIndex());
}

void ktToolPanelVariables::ChooseFunctionRow(long row)
{
    selectedFunction_ = functions_->GetItemText(row, 0);
    ktDoc* document = CurrentDocument();
    if (document)
        document->GetFunctionContainer().text = selectedFunction_.ToStdWstring();
    if (functionValue_)
    {
        functionValue_->ChangeValue(
            document ? document->GetFunctionContainer().FindFunction(selectedFunction_.ToStdWstring()).GetValueText()
                     : wxString());
        functionValue_->Enable();
    }
}

void ktToolPanelVariables::OnFunctionDeselected(wxListEvent& event)
{
    if (functions_->GetItemText(event.GetIndex(), 0) != selectedFunction_)
        return;
    selectedFunction_.clear();
    if (ktDoc* document = CurrentDocument())
        document->GetFunctionContainer().text.clear();
    if (functionValue_)
    {
        functionValue_->ChangeValue(wxString());
        functionValue_->Disable();
    }
}

void ktToolPanelVariables::RefreshDetails()
{
    ktDoc* document = nullptr;
    const ktVariable* stored = SelectedVariable(document);
    const ktVariable none;
    const ktVariable& variable = stored ? *stored : none;
    if (duration_)
        duration_->SetValue(variable.animationDuration);
    if (locked_)
    {
        locked_->m_toggled = variable.locked;
        locked_->Update();
    }
    if (value_)
        value_->ChangeValue(variable.GetValueText());
    if (minimum_)
        minimum_->ChangeValue(variable.GetMinimumText());
    if (maximum_)
        maximum_->ChangeValue(variable.GetMaximumText());
    if (slider_)
    {
        const double span = variable.maximum.value - variable.minimum.value;
        int position = 0;
        if (span > 0)
        {
            const double steps = (variable.value.CachedValue().value - variable.minimum.value) * kSliderSteps / span;
            position = std::isfinite(steps) ? static_cast<int>(std::clamp(std::trunc(steps), 0.0, double(kSliderSteps)))
                                            : 0;
        }
        slider_->SetValue(position);
    }
    if (modeSpinner_)
        modeSpinner_->SetValue(variable.animationMode);
    if (modePicture_ && variable.animationMode >= 0 && static_cast<size_t>(variable.animationMode) < modePictures_.size() &&
        modePictures_[static_cast<size_t>(variable.animationMode)].IsOk())
        modePicture_->SetBitmap(modePictures_[static_cast<size_t>(variable.animationMode)]);
    ShowDurationPicture(variable.animationDuration);
}

void ktToolPanelVariables::ShowDurationPicture(int duration)
{
    if (!durationPicture_)
        return;
    const int index = duration - durationBase_;
    if (index >= 0 && static_cast<size_t>(index) < durationPictures_.size())
        durationPicture_->SetBitmap(durationPictures_[static_cast<size_t>(index)]);
    else if (durationBitmap_.IsOk())
        durationPicture_->SetBitmap(durationBitmap_);
}

void ktToolPanelVariables::ClearDetails()
{
    for (wxTextCtrl* field : {value_, minimum_, maximum_})
        if (field)
            field->ChangeValue(wxString());
    if (name_)
        name_->SetLabel(wxString());
    if (slider_)
        slider_->SetValue(0);
}

void ktToolPanelVariables::EnableDetails(bool enable)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{value_, minimum_, maximum_, slider_, locked_, duration_,
                                                              modeSpinner_, play_, pause_, beginning_, end_, stop_})
        if (control)
            control->Enable(enable);
}

void ktToolPanelVariables::OnFieldEnter(wxCommandEvent& event)
{
    RunFieldSetter(event.GetId());
}

void ktToolPanelVariables::OnFieldFocusLost(wxFocusEvent& event)
{
    // The focus still moves on.
    event.Skip();
    RunFieldSetter(event.GetId());
}

void ktToolPanelVariables::RunFieldSetter(int id)
{
    if (value_ && id == value_->GetId())
        SetValueFromField();
    else if (minimum_ && id == minimum_->GetId())
        SetMinimumFromField();
    else if (maximum_ && id == maximum_->GetId())
        SetMaximumFromField();
    else if (duration_ && id == duration_->GetId())
        SetDurationFromField();
    else if (functionValue_ && id == functionValue_->GetId())
        SetFunctionFromField();
}

void ktToolPanelVariables::SetValueFromField()
{
    SetNumber(Limit::Value, value_, wxGetTranslation("Set Variable Value"));
}

void ktToolPanelVariables::SetMinimumFromField()
{
    SetNumber(Limit::Minimum, minimum_, wxGetTranslation("Set Variable Minimum Value"));
}

void ktToolPanelVariables::SetMaximumFromField()
{
    SetNumber(Limit::Maximum, maximum_, wxGetTranslation("Set Variable Maximum Value"));
}

void ktToolPanelVariables::SetNumber(Limit which, wxTextCtrl* field, const wxString& editName)
{
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!field || !variable)
        return;
    ktDocEditGuard edit(document, editName);
    double value = variable->value.CachedValue().value;
    double minimum = variable->minimum.value;
    double maximum = variable->maximum.value;
    double& target = which == Limit::Value ? value : which == Limit::Minimum ? minimum : maximum;
    double typed = 0;
    if (!ReadScaledNumber(field->GetValue(), typed) || typed == target)
    {
        // Only this field goes back: the others may hold text still to be entered.
        field->ChangeValue(which == Limit::Value     ? variable->GetValueText()
                           : which == Limit::Minimum ? variable->GetMinimumText()
                                                     : variable->GetMaximumText());
        return;
    }
    target = typed;
    StoreNumbers(*document, *variable, value, minimum, maximum, which == Limit::Value);
    edit.unchanged = 0;
}

void ktToolPanelVariables::StoreNumbers(ktDoc& document, ktVariable& variable, double value, double minimum,
                                        double maximum, bool widen)
{
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (widen)
    {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    else
        value = std::clamp(value, minimum, maximum);
    variable.value = SymScalar(KRReal(value));
    variable.minimum = KRReal(minimum);
    variable.maximum = KRReal(maximum);
    // The hand-over refreshes the container, which may replace the entry: it is not used again.
    document.GetVariableContainer().Apply(selectedVariable_.ToStdWstring());
    RefreshDetails();
    document.UpdateAllViews();
}

void ktToolPanelVariables::OnSliderScroll(wxScrollEvent& event)
{
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!variable || !slider_)
        return;
    const wxEventType type = event.GetEventType();
    ktDocEditGuard edit(document, wxGetTranslation("Set Variable Value"));
    const double minimum = variable->minimum.value;
    const double maximum = variable->maximum.value;
    const double value = minimum + (maximum - minimum) * event.GetPosition() / kSliderSteps;
    StoreNumbers(*document, *variable, value, minimum, maximum, false);
    // Dragging the thumb and the change that ends it leave no step of their own.
    if (type != wxEVT_SCROLL_THUMBTRACK && type != wxEVT_SCROLL_CHANGED)
        edit.unchanged = 0;
}

void ktToolPanelVariables::SetDurationFromField()
{
    if (!duration_)
        return;
    long typed = 0;
    if (!duration_->GetTextValue().ToLong(&typed))
    {
        duration_->SetValue(duration_->GetValue());
        return;
    }
    StoreDuration(static_cast<int>(std::clamp<long>(typed, duration_->GetMin(), duration_->GetMax())));
}

void ktToolPanelVariables::OnDurationSpin(wxSpinEvent& event)
{
    StoreDuration(event.GetPosition());
}

void ktToolPanelVariables::StoreDuration(int duration)
{
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!variable || variable->animationDuration == duration)
        return;
    ktDocEditGuard edit(document, wxGetTranslation("Set Animation Duration"));
    variable->animationDuration = duration;
    document->Modify(true);
    edit.unchanged = 0;
    RefreshDetails();
}

void ktToolPanelVariables::OnModeSpin(wxSpinEvent& event)
{
    SetMode(event.GetPosition());
}

void ktToolPanelVariables::SetMode(int mode)
{
    ktDoc* document = nullptr;
    if (!SelectedVariable(document))
        return;
    ktDocEditGuard edit(document, wxGetTranslation("Set Animation Mode"));
    // What is typed but not yet entered counts first.
    SetMinimumFromField();
    SetMaximumFromField();
    SetDurationFromField();
    SetValueFromField();
    ktVariable* variable = SelectedVariable(document);
    if (!variable)
        return;
    variable->animationMode = std::clamp(mode, 0, 3);
    document->Modify(true);
    edit.unchanged = 0;
    RefreshDetails();
}

void ktToolPanelVariables::ToggleLock()
{
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!variable)
        return;
    ktDocEditGuard edit(document, wxGetTranslation(variable->locked ? "Unlock Variable" : "Lock Variable"));
    variable->locked = !variable->locked;
    document->GetVariableContainer().Apply(selectedVariable_.ToStdWstring());
    edit.unchanged = 0;
    RefreshDetails();
    document->UpdateAllViews();
}

void ktToolPanelVariables::JumpTo(bool end)
{
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!variable)
        return;
    const double minimum = variable->minimum.value;
    const double maximum = variable->maximum.value;
    StoreNumbers(*document, *variable, end ? maximum : minimum, minimum, maximum, false);
}

void ktToolPanelVariables::SetFunctionFromField()
{
    ktDoc* document = CurrentDocument();
    if (!functionValue_ || !document || selectedFunction_.empty())
        return;
    ktFunctionContainer& functions = document->GetFunctionContainer();
    const std::wstring name = selectedFunction_.ToStdWstring();
    if (functions.GetEntries().count(name) == 0)
        return;
    ktDocEditGuard edit(document, wxGetTranslation("Set Function Value"));
    SymScalar parsed;
    if (!ParseScalarText(functionValue_->GetValue().ToStdWstring(), parsed, 0))
    {
        functionValue_->ChangeValue(functions.FindFunction(name).GetValueText());
        return;
    }
    functions.FindFunction(name).SetDefinition(SymExpression(parsed), document);
    functions.Apply(name);
    functionValue_->ChangeValue(functions.FindFunction(name).GetValueText());
    edit.unchanged = 0;
    document->UpdateAllViews();
}

void ktToolPanelVariables::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == wxXmlResource::GetXRCID("wxID_PVD_BEGINNING"))
        JumpTo(false);
    else if (id == wxXmlResource::GetXRCID("wxID_PVD_END"))
        JumpTo(true);
    else if (id == wxXmlResource::GetXRCID("wxID_PVD_LOCKED"))
        ToggleLock();
    else if (id == wxXmlResource::GetXRCID("wxID_PVD_PAUSE"))
        SetAnimationState(state_ == Playing ? Paused : state_ == Paused ? Playing : state_);
    else if (id == wxXmlResource::GetXRCID("wxID_PVD_PLAY"))
        SetAnimationState(state_ == Playing ? Paused : Playing);
    else if (id == wxXmlResource::GetXRCID("wxID_PVD_STOP"))
    {
        // Stopping puts the value back to where playing began.
        ktDoc* document = nullptr;
        if (state_ != Stopped)
            if (ktVariable* variable = SelectedVariable(document))
                StoreNumbers(*document, *variable, savedValue_, variable->minimum.value, variable->maximum.value, false);
        SetAnimationState(Stopped);
    }
}

void ktToolPanelVariables::SetAnimationState(AnimationState state)
{
    if (state == state_)
        return;
    auto toggle = [](wxBitmapButtonEx* button, bool on) {
        if (button)
        {
            button->m_toggled = on;
            button->Update();
        }
    };
    if (state_ == Paused)
        toggle(pause_, false);
    if (state_ == Playing)
        toggle(play_, false);
    const AnimationState previous = state_;
    state_ = state;
    if (state == Paused)
        toggle(pause_, true);
    if (state == Playing)
    {
        toggle(play_, true);
        ktDoc* document = nullptr;
        if (previous == Stopped)
            if (ktVariable* variable = SelectedVariable(document))
            {
                savedValue_ = variable->value.CachedValue().value;
                direction_ = 1;
                const double minimum = variable->minimum.value;
                const double maximum = variable->maximum.value;
                StoreNumbers(*document, *variable, minimum, minimum, maximum, false);
            }
        lastStep_ = clock_ ? clock_() : 0;
    }
}

void ktToolPanelVariables::SetClock(std::function<long long()> clock)
{
    clock_ = std::move(clock);
    lastStep_ = clock_ ? clock_() : 0;
}

void ktToolPanelVariables::AnimationStep()
{
    if (state_ != Playing)
        return;
    ktDoc* document = nullptr;
    ktVariable* variable = SelectedVariable(document);
    if (!variable)
        return;
    const long long now = clock_ ? clock_() : 0;
    const double delta = static_cast<double>(now - lastStep_) * variable->GetAnimationRate().value;
    lastStep_ = now;
    const double minimum = variable->minimum.value;
    const double maximum = variable->maximum.value;
    double value = variable->value.CachedValue().value;
    const int mode = variable->animationMode;
    if (direction_ > 0)
    {
        value += delta;
        if (value >= maximum)
        {
            if (mode == ktAnimationMode::Continuous)
                value = minimum;
            else if (mode == ktAnimationMode::OncePingPong || mode == ktAnimationMode::ContinuousPingPong)
            {
                direction_ = -1;
                value = maximum;
            }
            else
            {
                StoreNumbers(*document, *variable, savedValue_, minimum, maximum, false);
                SetAnimationState(Stopped);
                return;
            }
        }
    }
    else
    {
        value -= delta;
        if (value <= minimum)
        {
            if (mode == ktAnimationMode::ContinuousPingPong)
            {
                direction_ = 1;
                value = minimum;
            }
            else
            {
                StoreNumbers(*document, *variable, savedValue_, minimum, maximum, false);
                SetAnimationState(Stopped);
                return;
            }
        }
    }
    StoreNumbers(*document, *variable, value, minimum, maximum, false);
}

void ktToolPanelVariables::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (state_ != Playing)
        return;
    AnimationStep();
    // The toolkit sends no further idle events unless asked while the animation runs.
    if (state_ == Playing)
        event.RequestMore();
}
