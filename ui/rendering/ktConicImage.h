#pragma once

// The picture of a conic item: an ellipse, both branches of a hyperbola, a parabola, or the two
// lines of a degenerate conic, all filed under target id 1.
//
// A conic is drawn from its engine conic's value and that value's placement, the affine map
// of the kind's standard curve (the unit circle, x^2 - y^2 = 1, y = x^2) onto it. An ellipse is
// sampled at 2-degree steps by rotating one unit vector (no trigonometry per point) and drawn
// as one polygon, filled with the item's brush. The unbounded curves are sampled only over the
// parameter interval whose points can fall in the visible region: a hyperbola as four mirrored
// quarter-branches (cosh t, sinh t) of 17 points each, a parabola as two mirrored
// half-branches (t, t^2) of 33 points, or 65 when the interval runs from below 3 to beyond 5
// (the bend and the long arm are sampled apart). So a branch running far out of the view costs
// no more than a bounded curve. The lines of a line pair are cut to the drawn rectangle.
//
// A range (start != end, in the engine conic's own parameter) draws only that part of the
// curve, as the trace of a curve asks; equal values draw the whole curve. The drag preview
// builds the trial conic from the defining points evaluated at the trial value and draws
// that value, unfilled, without storing it anywhere: the engine conic, its flags and its
// state stay exactly as they were, also when drawing fails half-way.
//
// Conics come from documents: a value with a point or coefficient that is not finite, or whose
// placement is singular, draws nothing, as do the kinds without a curve (unclassified,
// undetermined). Every operation leaves the context's pen and brush as it found them. One
// instance per view; nothing is kept per item. Main thread only.

#include "ui/rendering/ktItemImage.h"

#include <vector>

class gellipse;
class ktConic;
class s_ellipse;
class s_line;
class s_region;
class transform;
class wxBrush;
class wxPen;

// The id the curve is recorded under.
namespace ktConicTarget
{
inline constexpr int Curve = 1;
} // namespace ktConicTarget

class ktConicImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The whole curve.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Only the curve between the two parameters of the engine conic; the whole one when equal.
    void DrawRange(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& start,
                   const KRReal& end);
    // The conic as it would be with the variable at the value, never filled; false, with
    // nothing drawn, when the item has no symbolic conic or its defining points cannot be
    // evaluated there.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;

    // An ellipse value sampled at 2-degree steps: the whole ellipse (start == end) as one
    // polygon, recorded solid unless the brush is transparent; otherwise the arc from start to
    // end in radians. With a transform the samples are mapped from world to screen, without
    // one they are pixels already. The context's pen and brush are restored afterwards.
    static void DrawEllipseValue(vnDC& dc, const ktZoom* zoom, const s_ellipse& value, const KRReal& start,
                                 const KRReal& end, const wxPen& pen, const wxBrush& brush);

    // The screen points of one quarter-branch (cosh t, sinh t), t >= 0, under the placement,
    // over the part of its visible interval in the region (17 points for the whole curve);
    // appended to points. Nothing when the interval is empty or not longer than 1e-12. The
    // range is cut through the engine conic's parameters, so without one (a preview) only
    // start == end draws.
    static void SampleHyperbolaQuarter(const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                       const s_region& region, const KRReal& start, const KRReal& end,
                                       std::vector<s_point>& points);
    // The same for the half-branch (t, t^2), t >= 0 (33 points, or 65 when the interval runs
    // from below 3 to beyond 5).
    static void SampleParabolaHalf(const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                   const s_region& region, const KRReal& start, const KRReal& end,
                                   std::vector<s_point>& points);
    // The sampled quarter-branch (half-branch) as one polyline; nothing when no point was taken.
    static void DrawHyperbolaQuarter(vnDC& dc, const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                     const s_region& region, const KRReal& start, const KRReal& end);
    static void DrawParabolaHalf(vnDC& dc, const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                 const s_region& region, const KRReal& start, const KRReal& end);
    // [a, b] of the half-branch in n steps, appended as SampleParabolaHalf appends; nothing
    // when b - a is not greater than 1e-12.
    static void SampleParabola(const ktZoom& zoom, const gellipse* conic, double a, double b, int n,
                               const transform& placement, const KRReal& start, const KRReal& end,
                               std::vector<s_point>& points);
    // Whether the sampled piece from q0 (engine parameter u0) to q1 (u1) belongs to the part
    // from start to end; a piece that the range cuts has the cut end moved to the conic's
    // point there. False for start == end, and when a moved end is no point (an indeterminate
    // coordinate).
    static bool ClipToParameterRange(const gellipse& conic, const KRReal& start, const KRReal& end, KRReal u0,
                                     KRReal u1, s_point& q0, s_point& q1);
    // Whether the value can be drawn: a kind with a curve, finite defining numbers and, but
    // for a line pair, a placement that does not flatten the plane.
    static bool IsDrawableValue(const s_ellipse& value);

private:
    // The conic of the value, of the item's style; engine is the item's conic for the range.
    static void DrawConic(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value,
                          const gellipse* engine, const KRReal& start, const KRReal& end, bool dragging);
    static void DrawEllipse(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value,
                            const KRReal& start, const KRReal& end, bool dragging);
    static void DrawHyperbola(vnDC& dc, const ktZoom& zoom, const s_ellipse& value, const gellipse* engine,
                              const KRReal& start, const KRReal& end);
    static void DrawParabola(vnDC& dc, const ktZoom& zoom, const s_ellipse& value, const gellipse* engine,
                             const KRReal& start, const KRReal& end);
    static void DrawLinePair(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value);
    static void DrawClippedLine(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_line& line);
};
