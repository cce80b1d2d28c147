#pragma once

// The strip that holds tool-panel buttons. It paints through a background bitmap, plain in the
// system's button-face colour or, when the owner asks, as a soft vertical gradient; buttons on
// it take the part of the background under them (GetChildBackground) when it is a gradient.

#include <wx/bitmap.h>
#include <wx/window.h>

class wxBoxSizer;

class awxToolbar : public wxWindow
{
public:
    awxToolbar() = default;
    awxToolbar(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    bool IsGradient() const { return gradient_; }
    void SetGradient(bool gradient) { gradient_ = gradient; }
    // The horizontal sizer that lays the buttons out (the toolbar's own).
    wxBoxSizer* GetButtonSizer() const { return buttons_; }

    // The background under the child with that id, cut to the toolbar's client width; the null
    // bitmap before the background has been sized or when there is no such child.
    wxBitmap GetChildBackground(wxWindowID childId) const;
    const wxBitmap& GetBackgroundBitmap() const { return background_; }
    void Redraw();
    virtual void RenderBackground();

private:
    void DrawGradient(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxBitmap background_{20, 20};
    wxBoxSizer* buttons_ = nullptr;
    int width_ = 20;
    int height_ = 20;
    bool backgroundSized_ = false;
    bool gradient_ = false;

    wxDECLARE_DYNAMIC_CLASS(awxToolbar);
    wxDECLARE_EVENT_TABLE();
};
