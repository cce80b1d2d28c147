#include "ui/toolkit/awxButton.h"

#include "ui/toolkit/awxToolbar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(awxButton, wxWindow);

#define AWX_BUTTON_EVENTS(Class)                                                                                       \
    EVT_MOUSE_EVENTS(Class::OnMouse)                                                                                   \
    EVT_PAINT(Class::OnPaint)                                                                                          \
    EVT_SIZE(Class::OnSize)                                                                                            \
    EVT_ERASE_BACKGROUND(Class::OnEraseBackground)

wxBEGIN_EVENT_TABLE(awxButton, wxWindow)
    AWX_BUTTON_EVENTS(awxButton)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(awxCheckButton, awxButton)
    AWX_BUTTON_EVENTS(awxCheckButton)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(awxRadioButton, awxCheckButton)
    AWX_BUTTON_EVENTS(awxRadioButton)
wxEND_EVENT_TABLE()

namespace
{
int Offset(int room, int picture)
{
    return picture > room ? 0 : (room - picture) / 2;
}
} // namespace

awxButton::awxButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                     const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed, const wxBitmap& disabled)
{
    Create(parent, id, position, size, normal, hover, pressed, disabled);
}

bool awxButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                       const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed, const wxBitmap& disabled)
{
    if (!wxWindow::Create(parent, id, position, size, 0, "panel"))
        return false;
    width_ = size == wxDefaultSize ? 32 : std::max(size.x, 1);
    height_ = size == wxDefaultSize ? 32 : std::max(size.y, 1);
    state_ = Normal;
    enabled_ = true;
    rendered_ = false;
    normal_ = normal;
    hover_ = hover;
    pressed_ = pressed;
    disabled_ = disabled.IsOk() ? disabled : normal;
    labelFont_ = wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    offsetX_ = normal_.IsOk() ? Offset(width_, normal_.GetWidth()) : 0;
    offsetY_ = normal_.IsOk() ? Offset(height_, normal_.GetHeight()) : 0;
    SetSize(width_, height_);
    SetMinSize(wxSize(width_, height_));
    face_ = wxBitmap(width_, height_);
    if (auto* toolbar = dynamic_cast<awxToolbar*>(parent))
        transparent_ = toolbar->IsGradient();
    return true;
}

bool awxButton::Enable(bool enable)
{
    if (enable && !enabled_)
    {
        state_ = rememberedState_;
        enabled_ = true;
        Redraw();
    }
    else if (!enable && enabled_)
    {
        rememberedState_ = state_;
        enabled_ = false;
        state_ = Disabled;
        Redraw();
    }
    wxWindow::Enable(enable);
    return true;
}

bool awxButton::Press()
{
    if (enabled_ && state_ != Pressed)
    {
        SetState(Pressed);
        return true;
    }
    if (!enabled_ && rememberedState_ != Pressed)
    {
        rememberedState_ = Pressed;
        return true;
    }
    return false;
}

bool awxButton::Release()
{
    if (enabled_ && state_ == Pressed)
    {
        SetState(Normal);
        return true;
    }
    if (!enabled_ && rememberedState_ == Pressed)
    {
        rememberedState_ = Normal;
        return true;
    }
    return false;
}

void awxButton::SetLabel(const wxString& label)
{
    label_ = label;
    wxClientDC measuring(this);
    measuring.SetFont(labelFont_);
    const wxSize text = measuring.GetTextExtent(label_);
    if (text.x > width_)
        width_ = text.x + 8;
    height_ += labelFont_.GetPointSize() + 2;
    SetSize(width_, height_);
    SetMinSize(wxSize(width_, height_));
    face_ = wxBitmap(width_, height_);
    offsetX_ = normal_.IsOk() ? Offset(width_, normal_.GetWidth()) : 0;
    Redraw();
}

void awxButton::SetState(int state)
{
    state_ = state;
    Redraw();
}

void awxButton::Redraw()
{
    if (!rendered_)
        return;
    Render();
    wxClientDC dc(this);
    dc.DrawBitmap(face_, 0, 0);
}

void awxButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!rendered_)
    {
        Render();
        rendered_ = true;
    }
    dc.DrawBitmap(face_, 0, 0);
}

void awxButton::OnEraseBackground(wxEraseEvent& event)
{
    Redraw();
    event.Skip();
}

void awxButton::OnSize(wxSizeEvent& event)
{
    Redraw();
    event.Skip();
}

void awxButton::DrawBorder(wxDC& dc, int kind)
{
    if (!transparent_)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(232, 232, 232)));
        dc.DrawRectangle(0, 0, width_, height_);
    }
    const wxPen white(wxColour(255, 255, 255), 1, wxPENSTYLE_SOLID);
    const wxPen grey(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID);
    if (kind == 0)
    {
        dc.SetPen(grey);
        dc.DrawLine(1, 0, width_ - 2, 0);
        dc.DrawLine(0, 1, 0, height_ - 2);
        dc.SetPen(white);
        dc.DrawLine(1, height_ - 1, width_ - 2, height_ - 1);
        dc.DrawLine(width_ - 1, 1, width_ - 1, height_ - 2);
    }
    else if (kind == 2)
    {
        dc.SetPen(white);
        dc.DrawLine(1, 0, width_ - 2, 0);
        dc.DrawLine(0, 1, 0, height_ - 2);
        dc.SetPen(grey);
        dc.DrawLine(0, height_ - 1, width_ - 1, height_ - 1);
        dc.DrawLine(width_ - 1, 0, width_ - 1, height_ - 1);
    }
}

void awxButton::Render()
{
    if (!face_.IsOk() || face_.GetWidth() != width_ || face_.GetHeight() != height_)
        face_ = wxBitmap(width_, height_);
    wxMemoryDC dc(face_);

    wxBitmap under;
    if (transparent_)
    {
        if (auto* toolbar = dynamic_cast<awxToolbar*>(GetParent()))
            under = toolbar->GetChildBackground(GetId());
    }
    if (under.IsOk())
        dc.DrawBitmap(under, 0, 0);
    else
    {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
    }

    dc.SetFont(labelFont_);
    auto draw = [&](const wxBitmap& picture, int x, int y)
    {
        if (picture.IsOk())
            dc.DrawBitmap(picture, x, y, true);
    };
    int shift = 0;
    switch (state_)
    {
    case Normal:
        draw(normal_, offsetX_, offsetY_);
        break;
    case Hover:
        if (hover_.IsOk())
            draw(hover_, offsetX_, offsetY_);
        else
        {
            DrawBorder(dc, 2);
            draw(normal_, offsetX_, offsetY_);
        }
        break;
    case Pressed:
        if (pressed_.IsOk())
            draw(pressed_, offsetX_, offsetY_);
        else
        {
            DrawBorder(dc, 0);
            draw(normal_, offsetX_ + 1, offsetY_ + 1);
        }
        shift = 1;
        break;
    case Disabled:
        draw(disabled_, offsetX_, offsetY_);
        break;
    default:
        dc.SelectObject(wxNullBitmap);
        return;
    }

    if (!label_.empty())
    {
        wxSize text = dc.GetTextExtent(label_);
        text.x = std::min(text.x, width_);
        text.y = std::min(text.y, height_);
        const int x = (width_ - text.x) / 2;
        const int y = height_ - text.y;
        if (enabled_)
        {
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(label_, x + shift + 1, y + shift);
        }
        else
        {
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(label_, x + 1, y);
            dc.SetTextForeground(wxColour(128, 128, 128));
            dc.DrawText(label_, x, y - 1);
        }
    }
    dc.SelectObject(wxNullBitmap);
}

bool awxButton::ReleasedInside(const wxMouseEvent& event) const
{
    const wxPoint at = event.GetPosition();
    return at.x >= 0 && at.y >= 0 && at.x < width_ && at.y < height_;
}

void awxButton::SendCommand(int checked)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent command(wxEVT_MENU, GetId());
    command.SetEventObject(this);
    if (checked >= 0)
        command.SetInt(checked);
    parent->GetEventHandler()->ProcessEvent(command);
}

void awxButton::OnMouse(wxMouseEvent& event)
{
    if (!enabled_)
        return;
    if (event.ButtonDown() || event.ButtonDClick())
        SetState(Pressed);
    else if (event.ButtonUp())
    {
        state_ = Normal;
        if (ReleasedInside(event))
            SendCommand();
        Redraw();
    }
    else if (event.Entering())
        SetState(Hover);
    else if (event.Leaving() && (state_ == Hover || state_ == Pressed))
        SetState(Normal);
}

awxCheckButton::awxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                               const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed,
                               const wxBitmap& disabled)
    : awxButton(parent, id, position, size, normal, hover, pressed, disabled)
{
}

bool awxCheckButton::Press()
{
    const bool pressed = awxButton::Press();
    if (pressed)
        checked_ = true;
    return pressed;
}

bool awxCheckButton::Release()
{
    const bool released = awxButton::Release();
    if (released)
        checked_ = false;
    return released;
}

void awxCheckButton::OnMouse(wxMouseEvent& event)
{
    if (!enabled_)
        return;
    if (event.ButtonDown() || event.ButtonDClick())
        SetState(Pressed);
    else if (event.ButtonUp())
    {
        if (ReleasedInside(event))
        {
            checked_ = !checked_;
            state_ = checked_ ? Pressed : Hover;
            SendCommand(checked_ ? 1 : 0);
        }
        else if (!checked_)
            state_ = Normal;
        Redraw();
    }
    else if (event.Entering() && !checked_)
        SetState(Hover);
    else if (event.Leaving() && !checked_ && (state_ == Hover || state_ == Pressed))
        SetState(Normal);
}

awxRadioButton::awxRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                               const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed,
                               const wxBitmap& disabled, awxRadioButtonBox* group)
    : awxCheckButton(parent, id, position, size, normal, hover, pressed, disabled)
{
    SetGroup(group);
}

awxRadioButton::~awxRadioButton()
{
    SetGroup(nullptr);
}

void awxRadioButton::SetGroup(awxRadioButtonBox* group)
{
    if (group_ == group)
        return;
    if (group_)
        group_->Remove(this);
    group_ = group;
    if (group_)
        group_->Add(this);
}

void awxRadioButton::OnMouse(wxMouseEvent& event)
{
    if (!enabled_ || checked_)
        return;
    if (event.ButtonDown() || event.ButtonDClick())
        SetState(Pressed);
    else if (event.ButtonUp())
    {
        if (ReleasedInside(event))
        {
            if (group_)
                group_->ReleaseAll();
            checked_ = true;
            state_ = Pressed;
            SendCommand(1);
        }
        else
            state_ = Normal;
        Redraw();
    }
    else if (event.Entering())
        SetState(Hover);
    else if (event.Leaving() && (state_ == Hover || state_ == Pressed))
        SetState(Normal);
}

awxRadioButtonBox::awxRadioButtonBox(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
}

awxRadioButtonBox::~awxRadioButtonBox()
{
    for (awxRadioButton* button : std::vector<awxRadioButton*>(buttons_))
        button->SetGroup(nullptr);
}

void awxRadioButtonBox::Add(awxRadioButton* button)
{
    if (button && std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end())
    {
        buttons_.push_back(button);
        if (button->GetGroup() != this)
            button->SetGroup(this);
    }
}

void awxRadioButtonBox::Remove(awxRadioButton* button)
{
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

bool awxRadioButtonBox::Press(wxWindowID id)
{
    ReleaseAll();
    for (awxRadioButton* button : buttons_)
    {
        if (button->GetId() == id)
        {
            button->Press();
            return true;
        }
    }
    return false;
}

void awxRadioButtonBox::ReleaseAll()
{
    for (awxRadioButton* button : buttons_)
        button->Release();
}
