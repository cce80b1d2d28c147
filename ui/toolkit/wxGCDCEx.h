#pragma once

// The device context the program paints figures on, on screen and into bitmaps: the
// toolkit's anti-aliased graphics-context DC with two additions. Every arc, ellipse,
// polyline and polygon reaches the DC's bounding box (the exports read the drawing's extent
// from MinX, MinY, MaxX and MaxY), and the DC remembers the plain DC it wraps, for code that
// must draw on that directly. Main thread only, like every DC.

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

class ShapeSprites;

class wxGCDCImplEx : public wxGCDCImpl
{
public:
    explicit wxGCDCImplEx(wxDC* owner);
    wxGCDCImplEx(wxDC* owner, const wxWindowDC& dc);
    wxGCDCImplEx(wxDC* owner, const wxMemoryDC& dc);
#if wxUSE_PRINTING_ARCHITECTURE
    wxGCDCImplEx(wxDC* owner, const wxPrinterDC& dc);
#endif
    ~wxGCDCImplEx() override;

    wxDC* GetUnderlyingDC() const { return underlying_; }
    void SetUnderlyingDC(wxDC* dc) { underlying_ = dc; }

    // As the toolkit's, but the graphics font of a font and text colour is made once per
    // graphics context: a figure's labels select the same few fonts and colours by the
    // thousand, and each new graphics font costs a text-engine font.
    void SetFont(const wxFont& font) override;
    void SetTextForeground(const wxColour& colour) override;
    // The same for solid pens and brushes, known by what they draw: the renderers make a new
    // pen and brush of the same few colours and widths for every item.
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    // A new graphics context lets the fonts, pens and brushes made on the old one go.
    void SetGraphicsContext(wxGraphicsContext* context) override;

    // Each extends the bounding box, then draws as the toolkit does. Lines, ellipses,
    // polylines and polygons of a few dozen pixels are drawn from the pictures of their
    // fills and strokes where those give the toolkit's pixels (ShapeSprites.h): a figure
    // draws the same arrow heads, point discs and short strokes by the thousand. So are long
    // polylines from their second stroke on: a repaint strokes the same graphs again.
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;

private:
    // The font's graphics font in the colour, made on first use; false where the toolkit's
    // own road is taken (no graphics context, an invalid font or colour).
    bool SelectGraphicsFont(const wxFont& font, const wxColour& colour);

    // Through the shape pictures, the points moved by the offsets; false when the toolkit
    // must draw.
    bool DrawFromPictures(int shape, int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                          wxPolygonFillMode fillStyle);

    // The shape pictures: on the main thread those every such DC shares, since the view makes
    // a DC for every paint and a repaint draws mostly what the last one drew; elsewhere this
    // DC's own, made on first use.
    ShapeSprites& Sprites();

    wxDC* underlying_ = nullptr;
    std::unique_ptr<ShapeSprites> sprites_;
    // Keyed by the font's shared data and the colour, with a copy of the font that keeps the
    // shared data alive; made on the graphics context the DC has now.
    std::map<std::pair<const wxObjectRefData*, wxUint32>, std::pair<wxFont, wxGraphicsFont>> graphicsFonts_;
    // By colour, width, cap and join.
    std::map<std::tuple<wxUint32, int, int, int>, wxGraphicsPen> graphicsPens_;
    // By colour.
    std::map<wxUint32, wxGraphicsBrush> graphicsBrushes_;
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
