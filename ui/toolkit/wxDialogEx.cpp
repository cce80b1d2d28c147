#include "ui/toolkit/wxDialogEx.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcscreen.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/propgrid/props.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

bool wxDialogEx::RestoreState(const wxString& path)
{
    wxConfigBase* config = wxConfigBase::Get(true);
    if (!config)
        return false;
    config->SetPath(path);
    long x = 0;
    long y = 0;
    if (!config->Read("X", &x) || !config->Read("Y", &y))
        return false;

    // The settings file may hold any number, so the overlap is computed wide enough for it.
    const wxSize size = GetSize();
    const wxSize screen = wxScreenDC().GetSize();
    const long long left = x;
    const long long top = y;
    const bool overlaps = size.x > 0 && size.y > 0 && left < screen.x && top < screen.y &&
                          left + size.x > 0 && top + size.y > 0;
    if (overlaps)
        SetSize(static_cast<int>(x), static_cast<int>(y), -1, -1);

    bool show = false;
    config->Read("Show", &show, false);
    Show(show);
    return true;
}

void wxDialogEx::SaveState(const wxString& path)
{
    wxConfigBase* config = wxConfigBase::Get(true);
    if (!config)
        return;
    config->SetPath(path);
    config->Write("Show", IsShown());
    const wxPoint place = GetPosition();
    config->Write("X", static_cast<long>(place.x));
    config->Write("Y", static_cast<long>(place.y));
}

void wxDialogExVisitor::Walk(wxWindow* window)
{
    depth_ = 0;
    Begin(window);
    if (wxSizer* sizer = window->GetSizer())
        WalkSizer(sizer);
    End(window);
}

void wxDialogExVisitor::WalkSizer(wxSizer* sizer)
{
    VisitSizer(sizer);
    CallSizerHook(sizer);
    ++depth_;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (item->IsWindow())
            WalkWindowItem(item->GetWindow());
        else if (item->IsSizer())
            WalkSizer(item->GetSizer());
    }
    --depth_;
}

void wxDialogExVisitor::WalkWindowItem(wxWindow* window)
{
    auto* control = dynamic_cast<wxControl*>(window);
    if (!control)
        return;
    VisitControl(control);
    CallControlHook(control);
    ++depth_;
    for (wxWindow* child : control->GetChildren())
        WalkWindowItem(child);
    --depth_;
}

void wxDialogExVisitor::CallSizerHook(wxSizer* sizer)
{
    // A static box sizer is a box sizer, so it takes the box-sizer hook: the first match wins.
    if (auto* box = dynamic_cast<wxBoxSizer*>(sizer))
        VisitBoxSizer(box);
    else if (auto* flex = dynamic_cast<wxFlexGridSizer*>(sizer))
        VisitFlexGridSizer(flex);
    else if (auto* grid = dynamic_cast<wxGridSizer*>(sizer))
        VisitGridSizer(grid);
    else if (auto* staticBox = dynamic_cast<wxStaticBoxSizer*>(sizer))
        VisitStaticBoxSizer(staticBox);
}

namespace
{
// Calls the hook when the control is of the hook's class; answers whether it was.
template <class Control>
bool CallIfOf(wxDialogExVisitor& visitor, wxControl* control, void (wxDialogExVisitor::*hook)(Control*))
{
    auto* typed = dynamic_cast<Control*>(control);
    if (typed)
        (visitor.*hook)(typed);
    return typed != nullptr;
}
} // namespace

void wxDialogExVisitor::CallControlHook(wxControl* control)
{
    // The first class of the list that the control belongs to takes the hook, so a bitmap
    // button is not also visited as a plain button.
    (void)(CallIfOf(*this, control, &wxDialogExVisitor::VisitBitmapButton)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitButton)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitCheckBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitCheckListBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitChoice)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitComboBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitGauge)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitListBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitListCtrl)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitNotebook)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitRadioBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitRadioButton)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitScrollBar)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitSlider)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitSpinButton)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitSpinCtrl)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitStaticBitmap)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitStaticBox)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitStaticLine)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitStaticText)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitTextCtrl)
        || CallIfOf(*this, control, &wxDialogExVisitor::VisitTreeCtrl));
}

wxSizer* FindSizerParentVisitor::OneLevelUp() const
{
    const int up = depth_ - 1;
    if (up < 0 || up >= static_cast<int>(stack_.size()))
        return nullptr;
    return stack_[static_cast<size_t>(up)];
}

void FindSizerParentVisitor::VisitSizer(wxSizer* sizer)
{
    if (found_)
        return;
    if (static_cast<size_t>(depth_) >= stack_.size())
        stack_.resize(static_cast<size_t>(depth_) + 1, nullptr);
    stack_[static_cast<size_t>(depth_)] = sizer;
    if (targetSizer_ && sizer == targetSizer_)
    {
        result_ = OneLevelUp();
        found_ = true;
    }
}

void FindSizerParentVisitor::VisitControl(wxControl* control)
{
    if (found_ || targetSizer_ || control->GetId() != targetId_)
        return;
    result_ = OneLevelUp();
    found_ = true;
}

wxSizer* FindSizerParent(wxWindow* window, int controlId)
{
    if (!window)
        return nullptr;
    FindSizerParentVisitor visitor(controlId);
    visitor.Walk(window);
    return visitor.Result();
}

wxBoolProperty* NewCheckboxBoolProperty(const wxString& label, const wxString& name, bool value)
{
    auto* property = new wxBoolProperty(label, name, value);
    property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    return property;
}
