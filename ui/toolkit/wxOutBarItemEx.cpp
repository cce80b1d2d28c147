#include "ui/toolkit/wxOutBarItemEx.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace
{
// One transparent pixel: the base item's icon, under the bitmap that replaces it.
const char* const kEmptyIcon[] = {"1 1 1 1", " \tc None", " "};
} // namespace

wxBEGIN_EVENT_TABLE(wxOutBarItemEx, wxOutBarItem)
    EVT_ERASE_BACKGROUND(wxOutBarItemEx::OnEraseBackground)
wxEND_EVENT_TABLE()

wxOutBarItemEx::wxOutBarItemEx(wxOutBar* bar, wxWindowID id, const wxPoint& position, const wxSize&,
                               wxBitmap* bitmap, const wxString& label)
    : bitmap_(bitmap)
{
    Create(bar, id, position, kEmptyIcon, label);
}

wxOutBarItemEx::~wxOutBarItemEx() = default;

void wxOutBarItemEx::OnEraseBackground(wxEraseEvent&)
{
    // Not skipped: the face covers the whole window.
    if (bitmap_)
        Redraw();
    else
        wxOutBarItem::Redraw();
}

void wxOutBarItemEx::Redraw()
{
    wxClientDC dc(this);
    Render();
    dc.DrawBitmap(face_, 0, 0, false);
}

void wxOutBarItemEx::Render()
{
    wxMemoryDC dc;
    BeginFace(dc);
    DrawContent(dc);
    dc.SelectObject(wxNullBitmap);
}

void wxOutBarItemEx::DrawContent(wxDC& dc)
{
    if (bitmap_ && bitmap_->IsOk())
        dc.DrawBitmap(*bitmap_, kIconX, kIconY, true);
    DrawLabel(dc);
}
