#pragma once
// The pictures of the arc-length items (annotation and measurement) of an arc. They are
// distance pictures whose dimension figure follows the arc: on an arc of a circle a
// concentric dimension arc at the label's distance (at least 28 pixels outside the circle),
// broken where it passes through the label, with radial extension lines and heads pointing
// outward; with the label beyond the arc's ends, two short stubs beyond the ends whose heads
// point back at the arc, and no arc between them. On an arc of another curve (function and
// polar graphs, loci, envelopes, draggable parametric curves, conics) the dimension is the
// curve offset from the arc through the label, drawn whole. An arc on any other base gets the
// straight fall-back figure of the distance pictures.
//
// Parts are filed as the distance pictures file them: 0 the figure, 1 the label. The
// annotation's label opens its text in place; the measure's label edits its output name.
//
// Arcs come from documents: a circle of radius 0, coincident ends or an empty parameter
// range give a degenerate figure but never a non-finite coordinate, and an arc piece whose
// ends meet on the screen is not drawn (the toolkit would draw a whole circle). One instance
// per view; nothing is kept per item.
#include "ui/rendering/ktDistanceImage.h"
class gcircle;
class ktArc;
class s_circle;
class s_region;
// The direction angle of point - the circle's centre, in [0, 2 pi).
KRReal GetAngleOnCircle(const s_circle& circle, const s_point& point);
// The circle's point at the direction angle: the inverse of GetAngleOnCircle.
s_point GetPointOnCircle(const s_circle& circle, const KRReal& angle);
class ktArcDistanceImage : public ktDistanceImage
{
public:
    using ktDistanceImage::ktDistanceImage;
    // The figure with the heads in the measurement kind's line colour.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    int GetLabelMode() const override { return ktResultFlag::kAnchored; }
    // The concentric arc of a circle's arc or the offset curve of another curve's arc; false
    // when the label lies beyond a circle arc's ends (the stubs were drawn) or the arc's base
    // has neither form.
    bool DrawInlineDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                             const wxRect& labelRect) override;
    // Nothing for an arc of a circle; the straight stubs of the distance pictures otherwise.
    void DrawOutsideDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                              const wxRect& labelRect) override;

    // The arc of an arc-length item; null for another item, an item without an arc or one
    // whose arc is gone.
    static std::shared_ptr<ktArc> GetArc(const ktItem& item);
    // The engine circle the arc lies on; null when its base is no circle.
    static gcircle* GetArcCircle(const ktItem& item);
    bool DrawCircleArcDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                const wxRect& labelRect);
    bool DrawCurveArcDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                               const wxRect& labelRect);
    // The dimension circle from e0 to e1 (angles a0 to a1 about centre, counter-clockwise)
    // with the pieces inside the label's world region left out; false, drawing nothing, when
    // the circle does not enter and leave the region between the ends.
    static bool DrawArcAroundLabel(vnDC* dc, ktZoom* zoom, const s_region& label, const s_circle& circle,
                                   const s_point& e0, const s_point& e1, const s_point& centre, KRReal a0,
                                   KRReal a1, KRReal labelAngle);
};
class ktArcDistanceAnnotationImage : public ktArcDistanceImage
{
public:
    using ktArcDistanceImage::ktArcDistanceImage;
    // With the annotation kind's line colour for the heads.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDistanceTarget::Label; }
    // The formula centred on the anchor; its world size is stored in the item for the
    // placement.
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktArcDistanceMeasureImage : public ktArcDistanceImage
{
public:
    using ktArcDistanceImage::ktArcDistanceImage;
    // The measure's output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// The annotation's target: its text for the label or the whole item, nothing for the figure.
class ktArcDistanceAnnotationTarget : public ktItemTarget
{
public:
    ktArcDistanceAnnotationTarget(std::weak_ptr<ktItem> item, int targetId,
                                  std::shared_ptr<ktEditRequestAnnotation> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestAnnotation> request_;
};
