#pragma once

// The device context the program paints figures on, on screen and into bitmaps: the
// toolkit's anti-aliased graphics-context DC with two additions. Every arc, ellipse,
// polyline and polygon reaches the DC's bounding box (the exports read the drawing's extent
// from MinX, MinY, MaxX and MaxY), and the DC remembers the plain DC it wraps, for code that
// must draw on that directly. Main thread only, like every DC.

#include <wx/dc.h>
#include <wx/dcgraph.h>

class wxGCDCImplEx : public wxGCDCImpl
{
public:
    explicit wxGCDCImplEx(wxDC* owner) : wxGCDCImpl(owner) {}
    wxGCDCImplEx(wxDC* owner, const wxWindowDC& dc) : wxGCDCImpl(owner, dc) {}
    wxGCDCImplEx(wxDC* owner, const wxMemoryDC& dc) : wxGCDCImpl(owner, dc) {}
#if wxUSE_PRINTING_ARCHITECTURE
    wxGCDCImplEx(wxDC* owner, const wxPrinterDC& dc) : wxGCDCImpl(owner, dc) {}
#endif

    wxDC* GetUnderlyingDC() const { return underlying_; }
    void SetUnderlyingDC(wxDC* dc) { underlying_ = dc; }

    // Each extends the bounding box, then draws as the toolkit does.
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;

private:
    wxDC* underlying_ = nullptr;
};

class wxGCDCEx : public wxDC
{
public:
    // A DC without a target, for the toolkit's dynamic creation: it measures text and keeps
    // its bounding box but draws nowhere.
    wxGCDCEx();
    // The graphics context for the target, chosen by its kind: a window (or paint or client),
    // a memory or a printer DC. The toolkit makes none for another kind (such as the screen),
    // which then gets a DC like the default one.
    explicit wxGCDCEx(wxDC& target);

    // Stored when the implementation is ours; otherwise nothing happens.
    void SetUnderlyingDC(wxDC* dc);
    // Null until set, or when the implementation is not ours.
    wxDC* GetUnderlyingDC() const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxGCDCEx);
    wxDECLARE_NO_COPY_CLASS(wxGCDCEx);
};
