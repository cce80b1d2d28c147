#include "ui/toolkit/wxTextEditInPlace.h"

#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxTextEditInPlace, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(wxTextEditInPlace::TextCtrlInPlace, wxTextCtrl);

wxBEGIN_EVENT_TABLE(wxTextEditInPlace, wxDialog)
    EVT_KEY_DOWN(wxTextEditInPlace::OnKeyDown)
    EVT_KILL_FOCUS(wxTextEditInPlace::OnKillFocus)
    EVT_SHOW(wxTextEditInPlace::OnShow)
    EVT_MOVE(wxTextEditInPlace::OnMove)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxTextEditInPlace::TextCtrlInPlace, wxTextCtrl)
    EVT_KEY_DOWN(wxTextEditInPlace::TextCtrlInPlace::OnKeyDown)
    EVT_KILL_FOCUS(wxTextEditInPlace::TextCtrlInPlace::OnKillFocus)
    EVT_TEXT(wxID_ANY, wxTextEditInPlace::TextCtrlInPlace::OnText)
wxEND_EVENT_TABLE()

wxTextEditInPlace::TextCtrlInPlace::TextCtrlInPlace(wxWindow* parent, const wxSize& size)
    : wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, size, wxTE_PROCESS_ENTER, wxDefaultValidator,
                 "text")
{
}

void wxTextEditInPlace::TextCtrlInPlace::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    auto* editor = dynamic_cast<wxTextEditInPlace*>(GetParent());
    if (active_ && editor && (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER))
    {
        editor->OnKeyDown(event);
        return;
    }
    event.Skip();
}

void wxTextEditInPlace::TextCtrlInPlace::OnKillFocus(wxFocusEvent& event)
{
    // The control's own focus handling must still run, whatever the editor does.
    event.Skip();
    auto* editor = dynamic_cast<wxTextEditInPlace*>(GetParent());
    if (active_ && editor)
        editor->OnKillFocus(event);
}

void wxTextEditInPlace::TextCtrlInPlace::OnText(wxCommandEvent& event)
{
    event.Skip();
    auto* editor = dynamic_cast<wxTextEditInPlace*>(GetParent());
    if (active_ && editor)
        editor->FitToText();
}

wxTextEditInPlace::wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size, int maxWidth,
                                     const wxFont& font, std::shared_ptr<Callback> callback)
    : wxDialog(parent, wxID_ANY, wxString(), position, wxDefaultSize, 0, "dialog")
{
    // Escape ends the editor through its own key handling, never as a dialog's cancel button.
    SetEscapeId(wxID_NONE);
    text_ = new TextCtrlInPlace(this, size);
    text_->SetFont(font);
    text_->SetClientSize(size);

    minWidth_ = size.GetWidth();
    maxWidth_ = std::max(maxWidth, minWidth_);
    slack_ = text_->GetTextExtent("X").GetWidth();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(text_, 0, 0, 0);
    SetSizer(sizer);
    sizer->Fit(this);

    SetClientSize(text_->GetSize());
    // The control's text area, not the box's corner, goes where the item's text was drawn.
    const wxSize outer = GetSize();
    const wxSize inner = GetClientSize();
    const wxSize control = text_->GetSize();
    const wxSize controlInner = text_->GetClientSize();
    const int x = position.x - (outer.x - inner.x) / 2 - (control.x - controlInner.x) / 2;
    const int y = position.y - (outer.y - inner.y) / 2 - (control.y - controlInner.y) / 2;
    SetSize(x, y, outer.x, outer.y);
    place_ = wxPoint(x, y);

    text_->SetActive(false);
    text_->SetFocus();
    text_->SetActive(true);

    callback_ = std::move(callback);
}

wxTextEditInPlace::~wxTextEditInPlace()
{
    // The control is a child window; deleting it first keeps its handlers from reaching a
    // half-destroyed editor.
    if (text_)
    {
        text_->SetActive(false);
        delete text_;
        text_ = nullptr;
    }
    callback_.reset();
}

void wxTextEditInPlace::SetText(const wxString& text)
{
    if (!text_)
        return;
    text_->ChangeValue(text);
    text_->SelectAll();
    FitToText();
}

wxString wxTextEditInPlace::GetText() const
{
    return text_ ? text_->GetValue() : wxString();
}

void wxTextEditInPlace::FitToText()
{
    if (!text_)
        return;
    const int width = std::clamp(text_->GetTextExtent(text_->GetValue()).GetWidth() + slack_, minWidth_, maxWidth_);
    const int height = text_->GetClientSize().GetHeight();
    text_->SetClientSize(width, height);
    // The box's sizer lays the control out at its minimum size whenever the box is resized.
    text_->SetMinSize(text_->GetSize());
    SetClientSize(text_->GetSize());
    text_->SetClientSize(width, height);
}

void wxTextEditInPlace::OnShow(wxShowEvent& event)
{
    event.Skip();
    checkPlace_ = event.IsShown();
}

void wxTextEditInPlace::OnMove(wxMoveEvent& event)
{
    event.Skip();
    if (checkPlace_ && GetPosition() != place_)
    {
        checkPlace_ = false;
        Move(place_);
    }
}

void wxTextEditInPlace::Finish(int resultCode, int keyCode)
{
    // Once ended, the recorded result stands.
    if (!callback_ && !IsShown())
        return;
    // Detached first: hiding moves the focus away, and that focus loss must find no callback.
    std::shared_ptr<Callback> callback = std::move(callback_);
    callback_.reset();
    if (IsModal())
        EndModal(resultCode);
    else
    {
        SetReturnCode(resultCode);
        Hide();
    }
    if (callback)
        callback->OnEditEnd(*this, keyCode);
}

void wxTextEditInPlace::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_ESCAPE:
        Finish(wxID_CANCEL, WXK_ESCAPE);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Finish(wxID_OK, WXK_RETURN);
        break;
    default:
        event.Skip();
        break;
    }
}

void wxTextEditInPlace::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    Finish(wxID_OK, WXK_RETURN);
}
