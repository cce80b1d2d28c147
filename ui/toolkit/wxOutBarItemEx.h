#pragma once

// An icon-bar item that shows a full-colour bitmap of any origin instead of an icon (the
// settings dialog turns each page's picture into one). Selection, clicks and page switching
// are the base item's. The item owns the bitmap, which may be null: such an item looks like a
// plain item with an empty icon. The base's face operations are hidden, not overridden: the
// bitmap reaches the face only through this class's erase handler, which takes the place of
// the base's.

#include "ui/toolkit/wxOutBar.h"

#include <memory>

class wxOutBarItemEx : public wxOutBarItem
{
public:
    // Takes ownership of the bitmap. The item is always 120 x 70, whatever the size.
    wxOutBarItemEx(wxOutBar* bar, wxWindowID id, const wxPoint& position, const wxSize& size, wxBitmap* bitmap,
                   const wxString& label);
    ~wxOutBarItemEx() override;

    // As the base's, ending in this class's content.
    void Render();
    // Renders and copies the face to the window.
    void Redraw();
    // The bitmap at (28, 2) through its mask, then the caption.
    void DrawContent(wxDC& dc);

protected:
    void OnEraseBackground(wxEraseEvent& event);

private:
    std::unique_ptr<wxBitmap> bitmap_;

    wxDECLARE_EVENT_TABLE();
};
