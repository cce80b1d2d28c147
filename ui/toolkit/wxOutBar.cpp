#include "ui/toolkit/wxOutBar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>

const wxColour wxOutBarItem::kSelectedColour(169, 209, 255);

namespace
{
// The caption's box under the icon.
constexpr int kCaptionWidth = 104;
constexpr int kCaptionTop = 50;
constexpr int kCaptionHeight = 20;
} // namespace

wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow)
    EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
    EVT_LEFT_DOWN(wxOutBarItem::OnLeftDown)
    EVT_PAINT(wxOutBarItem::OnPaint)
wxEND_EVENT_TABLE()

bool wxOutBarItem::Create(wxWindow* bar, wxWindowID id, const wxPoint& position, const char* const* icon,
                          const wxString& label)
{
    if (!wxWindow::Create(bar, id, position, wxSize(kWidth, kHeight), 0, "panel"))
        return false;
    label_ = label;
    SetName(label);
    face_ = wxBitmap(kWidth, kHeight);
    icon_ = wxIcon(icon);
    font_ = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold());
    selected_ = 0;
    return true;
}

wxPoint wxOutBarItem::LabelOrigin(const wxSize& extent)
{
    // Halves round down; a negative half only ever becomes the edge.
    const int x = (kCaptionWidth - extent.GetWidth()) >> 1;
    const int y = (kCaptionHeight - extent.GetHeight()) >> 1;
    return wxPoint(x < 0 ? 0 : x, y < 0 ? kCaptionTop : kCaptionTop + y);
}

void wxOutBarItem::BeginFace(wxMemoryDC& dc)
{
    const wxSize size = GetClientSize();
    if (!face_.IsOk() || face_.GetSize() != size)
        face_ = wxBitmap(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
    dc.SelectObject(face_);
    dc.SetBackground(IsSelected() ? wxBrush(kSelectedColour, wxBRUSHSTYLE_SOLID) : *wxWHITE_BRUSH);
    dc.Clear();
}

void wxOutBarItem::DrawLabel(wxDC& dc)
{
    dc.SetFont(font_);
    dc.DrawText(label_, LabelOrigin(dc.GetTextExtent(label_)));
}

void wxOutBarItem::Render()
{
    wxMemoryDC dc;
    BeginFace(dc);
    DrawContent(dc);
    dc.SelectObject(wxNullBitmap);
}

void wxOutBarItem::DrawContent(wxDC& dc)
{
    if (icon_.IsOk())
        dc.DrawIcon(icon_, kIconX, kIconY);
    DrawLabel(dc);
}

void wxOutBarItem::Redraw()
{
    Render();
    wxClientDC dc(this);
    dc.DrawBitmap(face_, 0, 0, false);
}

void wxOutBarItem::OnEraseBackground(wxEraseEvent& event)
{
    Redraw();
    event.Skip();
}

void wxOutBarItem::OnLeftDown(wxMouseEvent&)
{
    if (IsSelected())
        return;
    wxCommandEvent choice(wxEVT_CHOICE, GetId());
    choice.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(choice);
}

void wxOutBarItem::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (face_.IsOk())
        dc.DrawBitmap(face_, 0, 0, false);
}

wxBEGIN_EVENT_TABLE(wxOutBar, wxScrolledWindow)
    EVT_CHOICE(wxID_ANY, wxOutBar::OnItemSelected)
wxEND_EVENT_TABLE()

bool wxOutBar::Create(wxWindow* dialog, wxWindowID id, const wxPoint& position, const wxSize&)
{
    if (!wxScrolledWindow::Create(dialog, id, position, wxSize(wxOutBarItem::kWidth, wxDefaultCoord),
                                  wxVSCROLL | wxSUNKEN_BORDER, "panel"))
        return false;
    SetBackgroundColour(*wxWHITE);
    sizer_ = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer_);
    selected_ = nullptr;
    return true;
}

void wxOutBar::AddItem(wxOutBarItem* item)
{
    if (selected_)
        selected_->SetSelected(false);
    sizer_->Add(item, 0, wxEXPAND, 0);
    Layout();
    ++count_;
    SetScrollbars(0, 1, 0, wxOutBarItem::kHeight * count_, 0, 0);
    item->SetSelected(true);
    selected_ = item;
}

void wxOutBar::Select(wxOutBarItem* item)
{
    if (selected_)
    {
        selected_->SetSelected(false);
        selected_->Refresh();
    }
    item->SetSelected(true);
    item->Refresh();
    selected_ = item;
}

bool wxOutBar::SelectByName(const wxString& name)
{
    // Only this bar's items: another open dialog, or a control that happens to carry the
    // same name, is never selected.
    for (wxWindow* child : GetChildren())
        if (auto* item = dynamic_cast<wxOutBarItem*>(child); item && item->GetName() == name)
        {
            Select(item);
            return true;
        }
    return false;
}

void wxOutBar::OnItemSelected(wxCommandEvent& event)
{
    for (wxWindow* child : GetChildren())
        if (auto* item = dynamic_cast<wxOutBarItem*>(child); item && item->GetId() == event.GetId())
        {
            Select(item);
            event.Skip();
            return;
        }
}
