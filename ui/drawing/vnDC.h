#pragma once

// The drawing context through which every item image, formula, highlight, picture export
// and print draws. It wraps a toolkit DC and adds three things:
//   - a switch (`drawing`) that turns real drawing off while measuring, forwarding of state
//     and recording go on: the view picks by drawing the figure invisibly;
//   - hit recording: every pixel primitive is also handed, as a pixel-space shape, to the
//     recorder, which files it under the item part being drawn (vnShapeRecorder.h);
//   - the visible region that the real-valued drawing clips to.
//
// Everything here is in device pixels; the item images convert world coordinates through
// the view transform first. The context holds no transform of its own.
//
// State and queries always reach the toolkit DC, whatever `drawing` says, so measuring with
// drawing off answers as with it on; only the primitives, DrawLabel and Clear skip the DC.
// A primitive records with the DC's current pen width (-1 for an invalid pen) and brush: a
// transparent brush gives outline shapes, any other solid ones.
//
// A context used before it has a DC is a fault of its creator: every operation that would
// reach the DC asserts in debug builds and otherwise does nothing (measures answer 0), so a
// view that paints too early does not crash. IsOk is the query for a usable DC.
//
// Created by the view per paint, pick, export or print, or on the stack by the off-screen
// renderers; main thread only; not copyable.

#include "ui/drawing/vnShapeRecorder.h"

#include <wx/dc.h>
#include <wx/object.h>

#include <cstddef>
#include <memory>
#include <vector>

class KRMUIObject;
class KRName;
class KRReal;
class MathDisplaySystem;
class SymExpression;
class ktEnvelopeBufferSet;
class ktValueBufferSet;
class s_point;
class s_region;
class s_vector;
class vnGlyphExtents;
struct vnGlyphShape;
struct vnGlyphTable;
struct vnPlacedGlyph;
class vnMathLabel;
class vnMathStyle;
class wxGraphicsBitmap;

// The arrows' head styles (DrawArrow, DrawFontSizedArrow, DrawArrowHead).
constexpr int kOpenArrowHead = 0;
constexpr int kSolidArrowHead = 1;

class vnDC : public wxObject
{
public:
    vnDC() = default;
    // Borrows the DC.
    explicit vnDC(wxDC* target) : dc(target) {}
    ~vnDC() override;
    vnDC(const vnDC&) = delete;
    vnDC& operator=(const vnDC&) = delete;

    // Draws on the DC from now on; an owned DC that is not this one is released.
    void SetDC(wxDC* target);
    // Shares ownership of the DC and draws on it.
    void SetOwnedDC(std::shared_ptr<wxDC> target);
    wxDC* GetDC() const { return dc; }

    // The view's caches, only held here for the formula and envelope drawing above.
    void SetValueBuffers(std::shared_ptr<ktValueBufferSet> buffers) { valueBuffers = std::move(buffers); }
    void SetEnvelopeBuffers(std::shared_ptr<ktEnvelopeBufferSet> buffers) { envelopeBuffers = std::move(buffers); }
    const std::shared_ptr<ktValueBufferSet>& GetValueBuffers() const { return valueBuffers; }
    const std::shared_ptr<ktEnvelopeBufferSet>& GetEnvelopeBuffers() const { return envelopeBuffers; }

    // Forwarded to the DC. DrawLabel and Clear act only while drawing.
    virtual void DrawLabel(const wxString& text, const wxBitmap& bitmap, const wxRect& rect,
                           int alignment = wxALIGN_LEFT | wxALIGN_TOP, int indexAccel = -1,
                           wxRect* rectBounding = nullptr);
    virtual void Clear();
    virtual bool StartDoc(const wxString& message);
    virtual void EndDoc();
    virtual void StartPage();
    virtual void EndPage();
    virtual void SetFont(const wxFont& font);
    virtual void SetPen(const wxPen& pen);
    virtual void SetBrush(const wxBrush& brush);
    virtual void SetBackground(const wxBrush& brush);
    virtual void SetBackgroundMode(int mode);
    virtual void SetPalette(const wxPalette& palette);
    // Also forgets every pushed clipping rectangle.
    virtual void DestroyClippingRegion();
    virtual int GetCharHeight() const;
    virtual int GetCharWidth() const;
    virtual void GetMultiLineTextExtent(const wxString& text, wxCoord* width, wxCoord* height,
                                        wxCoord* lineHeight = nullptr, const wxFont* font = nullptr) const;
    virtual bool CanDrawBitmap() const;
    virtual bool CanGetTextExtent() const;
    virtual int GetDepth() const;
    virtual wxSize GetPPI() const;
    // True only when the DC has an implementation and that is valid.
    virtual bool IsOk() const;
    virtual void SetTextForeground(const wxColour& colour);
    virtual void SetTextBackground(const wxColour& colour);
    virtual void SetMapMode(wxMappingMode mode);
    virtual void GetUserScale(double* x, double* y) const;
    virtual void SetUserScale(double x, double y);
    virtual void GetLogicalScale(double* x, double* y) const;
    virtual void SetLogicalScale(double x, double y);
    virtual void SetLogicalOrigin(int x, int y);
    virtual void SetDeviceOrigin(int x, int y);
    virtual void SetAxisOrientation(bool xLeftRight, bool yBottomUp);
    virtual void SetLogicalFunction(wxRasterOperationMode function);
    virtual void CalcBoundingBox(int x, int y);

    // Pixel primitives: each draws while `drawing` and records what its comment says.
    // A segment.
    void DrawLine(const wxPoint& p1, const wxPoint& p2);
    void DrawLine(int x1, int y1, int x2, int y2);
    // A polyline; fewer than two points draw and record nothing.
    void DrawLines(int n, const wxPoint points[], int dx = 0, int dy = 0);
    void DrawLineList(const wxPointList* points, int dx = 0, int dy = 0);
    // An outline polygon, or a filled one when solid.
    void DrawPolygon(int n, const wxPoint points[], int dx, int dy, bool solid,
                     wxPolygonFillMode fillRule = wxODDEVEN_RULE);
    void DrawPolygonList(const wxPointList* points, int dx, int dy, bool solid,
                         wxPolygonFillMode fillRule = wxODDEVEN_RULE);
    // A negative width (height) moves x (y) by it and is negated; the solid rectangle when
    // record is set.
    void DrawRectangle(const wxRect& rect, bool record);
    // Records nothing.
    void DrawRoundedRectangle(const wxRect& rect, double radius);
    // The ellipse in the circle's box; an outline or a disc by the brush.
    void DrawCircle(const wxPoint& centre, int radius);
    void DrawCircle(int x, int y, int radius);
    // Records nothing.
    void DrawEllipse(const wxPoint& topLeft, const wxSize& size);
    // Counter-clockwise from (x1, y1) to (x2, y2) about (xc, yc); a filled pie records nothing.
    void DrawArc(int x1, int y1, int x2, int y2, int xc, int yc);
    // Angles in degrees, as wxDC::DrawEllipticArc takes them; a filled pie records nothing.
    void DrawEllipticArc(const wxPoint& topLeft, const wxSize& size, double start, double end, bool record);
    // The text's rectangle, measured in the current font also while drawing is off.
    void DrawText(const wxString& text, int x, int y);
    // The bitmap's rectangle (empty for a bitmap without data).
    void DrawBitmap(const wxBitmap& bitmap, const wxPoint& topLeft, bool useMask = false);
    // The same for a bitmap drawn again and again (a cached formula picture, a state icon):
    // on an anti-aliased context the toolkit converts a bitmap for the graphics context at
    // every draw, and here the converted form is kept in `converted` and drawn from there.
    // The caller keeps `converted` beside the bitmap, empty at first, and empties it whenever
    // the bitmap or useMask changes. The pixels are the toolkit's.
    void DrawBitmap(const wxBitmap& bitmap, const wxPoint& topLeft, bool useMask, wxGraphicsBitmap& converted);
    // The destination rectangle; with drawing off answers true.
    bool Blit(int xdest, int ydest, int width, int height, wxDC* source, int xsrc, int ysrc,
              wxRasterOperationMode rop = wxCOPY, bool useMask = false, int xsrcMask = wxDefaultCoord,
              int ysrcMask = wxDefaultCoord);

    // Real-valued pixel geometry, cut to the visible region, rounded and drawn through the
    // primitives above (vnDCClipped.cpp, vnClipping.h). A primitive with an infinite or
    // indeterminate point draws nothing; a polyline is broken at such points.
    void DrawSegment(const s_point& p, const s_point& q);
    // Each visible piece one DrawLines.
    void DrawPolyline(const std::vector<s_point>& points);
    // The polygon cut to the visible region; 2 or fewer vertices left draw nothing.
    void DrawFilledPolygon(int n, const s_point points[], int dx, int dy, bool solid, int fillRule);
    // The sampled curve as a solid odd-even polygon.
    void DrawFilledBezier(const std::vector<s_point>& controlPoints, int steps);
    // Only when the outline meets the visible region.
    void DrawCircleAt(const s_point& centre, KRReal radius);
    // Counter-clockwise from start to end about centre; not clipped while it fits the
    // toolkit's range.
    void DrawArcPoints(const s_point& start, const s_point& end, const s_point& centre);
    // The arc of the ellipse in the pixel box from start to end, counter-clockwise on the
    // screen; ends less than 0.05 degrees apart are joined by a segment.
    void DrawEllipticArcBetween(int x, int y, int width, int height, s_point start, s_point end, s_point centre,
                                bool record);
    // Nothing when the text's rectangle misses the visible region.
    void DrawTextAt(const wxString& text, const s_point& topLeft);
    // An axis-parallel ellipse (a circle for every caller) in the box: drawn whole when it
    // lies in the visible region, else its interior cut to the region and its outline as
    // arcs between the points where it crosses the region's edges.
    void DrawEllipseClipped(const s_point& boxTopLeft, s_vector boxSize);

    // Arrows (vnDCArrows.cpp). Head style 0 is open, 1 a solid triangle, other values no head.
    // Shaft and head at `to`; false when nothing, or only the shaft, was drawn.
    bool DrawArrow(const s_point& from, const s_point& to, int style, int halfWidth, int length);
    // Half-width the character width, length one and a half of it.
    bool DrawFontSizedArrow(const s_point& from, const s_point& to, int style);
    // A head whose barbs make halfAngle degrees with the shaft; direction is the way the
    // arrow points, a unit vector (its length scales the barbs).
    void DrawArrowHead(const s_point& tip, s_vector direction, double halfAngle, int length, int style);
    // The same at an integer tip, without a visibility test.
    void DrawPixelArrowHead(const wxPoint& tip, s_vector direction, double halfAngle, int length, int style);

    // Formulas and labels (vnDCMath.cpp), each laid out through a formula renderer of its
    // own on this context. A label is recorded as one solid rectangle, also while drawing is
    // off, so that it picks anywhere in its box; an empty label records nothing.
    // The label's number (numeric mode) or formula at its rectangle's top-left corner, in
    // the style's colour and pen width; the pen, brush and text colour stay set.
    void DrawMathLabel(MathDisplaySystem& display, vnMathLabel& label, const vnMathStyle& style);
    // Centred on a real-valued point; nothing at all when the label's diagonal misses the
    // visible region or the point is not finite.
    void DrawExpressionAt(const SymExpression& expression, const s_point& centre, const vnMathStyle& style);
    void DrawExpression(const SymExpression& expression, const wxPoint& centre, const vnMathStyle& style);
    void DrawMathObject(const KRMUIObject& formula, const wxPoint& centre, const vnMathStyle& style);
    // The label's size; nothing is drawn or recorded.
    wxSize MeasureExpression(const SymExpression& expression, const vnMathStyle& style);
    wxSize MeasureMathObject(const KRMUIObject& formula, const vnMathStyle& style);
    // The name's formula with its top-left corner at the point, in the colour and, when
    // given, the font; nothing for an empty name.
    void DrawName(const KRName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour);
    // The glyph extents measured on this context so far, for the formula renderers.
    vnGlyphExtents& GlyphExtents();
    // Measures into the given cache, which other contexts may share (the canvas's screen
    // paints), instead of one of the context's own.
    void SetGlyphExtents(std::shared_ptr<vnGlyphExtents> extents);
    // As DrawText of the one glyph, whose extent the caller measured in the current font.
    // Given the table of that font on this context (GlyphExtents), the glyph is laid out
    // once and drawn straight on a cairo graphics context where the DC has one
    // (vnGlyphPainter), with the toolkit's pixels; otherwise, and with `paintGlyphs` off,
    // through the toolkit's DrawText.
    void DrawMeasuredGlyph(wchar_t glyph, int x, int y, const wxSize& extent, vnGlyphTable* table);
    // DrawMeasuredGlyph of each glyph in turn, the painter given the visible ones together.
    void DrawMeasuredGlyphs(const vnPlacedGlyph* glyphs, std::size_t count, vnGlyphTable* table);

    // Recording (also used by the clipped, arrow and formula drawing).
    void RecordRect(int x, int y, int width, int height);
    void RecordCircle(int x, int y, int radius, int penWidth);
    // The circle of the box's centre pixel and half its width; the pen width is read now.
    void RecordEllipse(const wxRect& box, int ignored = 0);
    void RecordArc(int x1, int y1, int x2, int y2, int xc, int yc, int penWidth);
    void RecordEllipticArc(const wxRect& box, double start, double end, int penWidth);

    // The clip rectangle, or (-100, -100, 100000, 100000) while it is not set.
    wxRect GetClipRect() const;
    // The clip rectangle grown by 50 pixels on every side.
    wxRect GetVisibleRect() const;
    // The visible rectangle from its first to its last pixel.
    void GetVisibleRegion(s_region& out) const;
    // Clips the DC to the rectangle as well (the toolkit intersects clipping regions).
    void PushClippingRect(const wxRect& rect);
    void PushClippingRect(int x, int y, int width, int height);
    // Drops the last pushed rectangle: the DC is clipped to the ones left.
    void PopClippingRect();

    // Starts the recorder at the outermost call only, with its target.
    void BeginRecording(int targetId);
    // Ends the recorder at the matching outermost call; answers the depth left (a call
    // without a begin answers it unchanged).
    int EndRecording();

    // Primitives skip the DC while false.
    bool drawing = true;
    // Off, every glyph is drawn through the toolkit's DrawText (the road the glyph painter
    // is compared with).
    bool paintGlyphs = true;
    // Tells the envelope images to use the envelope buffers; set by the creator.
    bool useEnvelopeBuffers = false;
    vnShapeRecorder recorder;
    // The pixel rectangle drawn into, set by the view before drawing; width 0 means unset.
    wxRect clipRect = wxRect(0, 0, 0, 0);
    // The real-valued primitives clip to the visible region; nothing clears it.
    bool clipToVisible = true;

private:
    // Open or solid (style 0 or 1) head through the clipped operations: inside the visible
    // region exactly the pixel strokes and triangle, and nothing beyond it, however long
    // the caller's direction vector makes the barbs.
    void DrawHead(const s_point& tip, const s_point& b1, const s_point& b2, int style);
    // The elliptic arc of a real-valued box, sampled when the box leaves the toolkit's range.
    void DrawEllipticArcInBox(double x, double y, double width, double height, const s_point& start,
                              const s_point& end, const s_point& centre, bool record);

    // The text's extent in the DC's font, and the shape to draw it from where the glyph
    // painter laid it out (null where the toolkit measures or draws it).
    wxSize MeasureText(const wxString& text, std::shared_ptr<const vnGlyphShape>& shape);
    // The text at (x, y) from the shape, or through the toolkit.
    void PaintText(const wxString& text, int x, int y, const vnGlyphShape* shape);

    // Whether there is a DC to reach; asserts when there is none.
    bool HasDC() const;
    int PenWidth() const;
    bool BrushIsTransparent() const;

    int recordDepth = 0;
    std::shared_ptr<wxDC> ownedDC;
    wxDC* dc = nullptr;
    std::shared_ptr<ktValueBufferSet> valueBuffers;
    std::shared_ptr<ktEnvelopeBufferSet> envelopeBuffers;
    std::vector<wxRect> clipStack;
    std::shared_ptr<vnGlyphExtents> glyphExtents;
};
