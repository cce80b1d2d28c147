#include "ui/toolkit/awxToolbar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>

wxIMPLEMENT_DYNAMIC_CLASS(awxToolbar, wxWindow);

wxBEGIN_EVENT_TABLE(awxToolbar, wxWindow)
    EVT_PAINT(awxToolbar::OnPaint)
    EVT_SIZE(awxToolbar::OnSize)
    EVT_ERASE_BACKGROUND(awxToolbar::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace
{
// From the top and bottom edges inward, one colour per line; the last also fills the middle.
const std::array<wxColour, 14> gradient = {
    wxColour(243, 247, 249), wxColour(243, 247, 249), wxColour(238, 243, 247), wxColour(238, 243, 247),
    wxColour(234, 240, 244), wxColour(234, 240, 244), wxColour(230, 236, 241), wxColour(230, 236, 241),
    wxColour(226, 233, 239), wxColour(226, 233, 239), wxColour(221, 229, 236), wxColour(221, 229, 236),
    wxColour(217, 226, 234), wxColour(217, 226, 234),
};
} // namespace

awxToolbar::awxToolbar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
    Create(parent, id, position, size);
}

bool awxToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
    if (!wxWindow::Create(parent, id, position, size, 0, "panel"))
        return false;
    buttons_ = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(buttons_);
    return true;
}

wxBitmap awxToolbar::GetChildBackground(wxWindowID childId) const
{
    if (!backgroundSized_)
        return wxNullBitmap;
    const wxWindow* child = FindWindow(childId);
    if (!child || child == this || child->GetParent() != this)
        return wxNullBitmap;
    wxRect part(child->GetPosition(), child->GetSize());
    part.width = std::min(part.width, GetClientSize().x - part.x);
    // The part must lie inside the background, or the toolkit refuses to cut it.
    part.Intersect(wxRect(0, 0, background_.GetWidth(), background_.GetHeight()));
    if (part.IsEmpty())
        return wxNullBitmap;
    return background_.GetSubBitmap(part);
}

void awxToolbar::DrawGradient(wxDC& dc)
{
    dc.SetBackground(wxBrush(gradient.back()));
    dc.Clear();
    // Each line is filled as a one-pixel-high rectangle: a drawn line would be smoothed across
    // two rows by an anti-aliasing device context.
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < static_cast<int>(gradient.size()); ++i)
    {
        dc.SetBrush(wxBrush(gradient[static_cast<size_t>(i)]));
        dc.DrawRectangle(0, i, width_, 1);
        dc.DrawRectangle(0, height_ - 1 - i, width_, 1);
    }
}

void awxToolbar::RenderBackground()
{
    if (width_ < 1 || height_ < 1)
        return;
    if (background_.GetWidth() != width_ || background_.GetHeight() != height_)
    {
        background_ = wxBitmap(width_, height_);
        backgroundSized_ = true;
    }
    wxMemoryDC dc(background_);
    if (gradient_)
        DrawGradient(dc);
    else
    {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
    }
    dc.SelectObject(wxNullBitmap);
}

void awxToolbar::Redraw()
{
    RenderBackground();
    wxClientDC dc(this);
    dc.DrawBitmap(background_, 0, 0);
}

void awxToolbar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(background_, 0, 0);
}

void awxToolbar::OnSize(wxSizeEvent& event)
{
    width_ = event.GetSize().x;
    height_ = event.GetSize().y;
    RenderBackground();
    // The buttons still need laying out.
    event.Skip();
}

void awxToolbar::OnEraseBackground(wxEraseEvent&)
{
    const wxSize client = GetClientSize();
    width_ = client.x;
    height_ = client.y;
    Redraw();
}
