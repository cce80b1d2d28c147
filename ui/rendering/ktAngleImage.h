#pragma once
// The pictures of the angle items: the annotation, the constraint and the measure, each drawn
// as a marker at the vertex of its two lines and a label.
//
// The marker has two legs along the lines, an arc between them with filled heads pointing at
// the legs, and congruence marks (further arcs h pixels inside and outside, or ticks across the
// arc) for a tic count of 2 or more; at most 20 marks are drawn, whatever a document says. An acute angle too narrow for the heads between its legs
// switches to the outside style: two short arcs outside the legs whose heads point at them.
// The switch keeps its state in the item and changes only when the angle crosses the
// threshold, so a label dragged along the threshold does not make the marker flicker. An angle
// the figure turned to the reflex side is drawn round the outside at 0.87 of the radius. Sizes
// are multiples of the item's text height h in pixels, so the marker keeps its size on the
// screen as the view zooms.
//
// Parts are filed under three target ids: 1 the marker, 2 the label, 0 a second marker at the
// vertically opposite angle. Marker and label are selected apart (ktAngleItemTarget); the
// annotation's formula and the constraint's value are edited in place as angles, the
// measure's label edits its output name.
//
// Lines from documents may be parallel or coincide: the vertex is then midway between the
// lines' reference feet, and degenerate geometry travels through the extended reals to the
// clipped drawing of the drawing layer, which never hands a non-finite coordinate to the
// toolkit. One instance per view; nothing is kept per item but the label's size, the arc's
// radius and the marker's style, which the item's placement and the next paint need.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
class ktAngle;
class vnMathStyle;
// The ids of the parts of an angle's picture.
namespace ktAngleTargetId
{
inline constexpr int SecondMarker = 0;
inline constexpr int Marker = 1;
inline constexpr int Label = 2;
} // namespace ktAngleTargetId
// One marker in pixels (real-valued).
struct ktAngleMarker
{
    s_point vertex;
    s_point leg1End;
    s_point leg2End;
    s_point arc1Start;
    s_point arc1End;
    // The second arc of the outside style.
    s_point arc2Start;
    s_point arc2End;
    // Points on the arc that give the heads their directions: each head points from its
    // tail to its tip.
    s_point tail1;
    s_point tail2;
    bool outside = false;
};
class ktAngleImage : public ktItemImage
{
public:
    explicit ktAngleImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // In the measurement kind's pen.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Marker id 1 with the marker selected and label id 2 with the label selected take the
    // selection's style; any id otherwise the item's highlight kind.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A ktAngleItemTarget; empty for a gone or foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The ktResultFlag flags of the label.
    virtual int GetLabelMode() const = 0;
    // Draws the label under id 2 and answers its rectangle; stores the label's world size and
    // the arc's radius, from which the placement keeps the label clear of the arc.
    virtual wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style);
    // Label, state icon and, unless the symbol is hidden, the marker (two when the item has a
    // second marker) in the pen of penKind. The item's drawing flag is set meanwhile.
    void DrawAngle(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int penKind);

    // The world length of the margin; 0 without a zoom.
    KRReal GetMarginLength(const ktZoom* zoom) const;
    // The radius the label keeps clear of (world): trunc(3.33 h) pixels, grown by h per tic
    // for congruence arcs or by h once for ticks. 0 without a zoom or an item.
    KRReal GetArcRadius(const ktZoom* zoom, vnDC* dc, const std::weak_ptr<ktItem>& item) const;
    // The marker of the index (0 alone, 2 and 1 for the first and second of two) at radius R;
    // updates the item's outside style.
    ktAngleMarker ComputeMarker(vnDC* dc, ktAngle& item, const ktZoom* zoom, KRReal radius, int index) const;
    // With the context's pen; the context's brush is left transparent.
    void DrawMarker(const ktAngleMarker& marker, vnDC* dc, ktAngle& item, const ktZoom* zoom, int textHeight) const;
    // n - 1 arcs, alternately h pixels further inside and outside, first inside.
    void DrawCongruenceArcs(const ktAngleMarker& marker, vnDC* dc, ktAngle& item, int textHeight, int n) const;
    // n ticks across the arc, spread evenly and at most 0.2 radians apart.
    void DrawCongruenceTicks(const ktAngleMarker& marker, vnDC* dc, ktAngle& item, int textHeight, int n) const;
    // The label's anchor: attachment point 0, or midway between the reference feet when the
    // lines do not meet.
    static s_point GetLabelAnchor(const ktAngle& item);

private:
    // GetArcRadius and ComputeMarker with the text height measured once per paint: each
    // measure selects the item's font on the context, which a smoothed context pays dearly for.
    KRReal ArcRadiusAt(const ktZoom& zoom, ktItem& item, int textHeight) const;
    ktAngleMarker MarkerAt(ktAngle& item, const ktZoom& zoom, KRReal radius, int index, int textHeight) const;
};
class ktAngleAnnotationImage : public ktAngleImage
{
public:
    using ktAngleImage::ktAngleImage;
    // In the item's own pen.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktAngleTargetId::Label; }
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
    // The formula centred on the anchor; nothing without one.
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override;
};
class ktAngleConstraintImage : public ktAngleImage
{
public:
    using ktAngleImage::ktAngleImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktAngleTargetId::Label; }
    // An angle: scalar, a number, in scale, no output names, no equation. A view without a
    // plimsy document cannot be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktAngleMeasureImage : public ktAngleImage
{
public:
    using ktAngleImage::ktAngleImage;
    // The label (id 2) edits the output name; other parts are plain angle targets.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// A part of an angle: the marker (1) and the label (2) are selected apart, through the
// second-selected flag and the item's own mark; any other id is the whole angle. A gone or
// foreign item is not selected and ignores SetSelected.
class ktAngleItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};
// The annotation's and the constraint's targets: the held request for the label or the whole
// item, none for a marker.
class ktAngleAnnotationTarget
    : public ktLabelRequestTarget<ktAngleItemTarget, ktEditRequestAnnotation, ktAngleTargetId::Label>
{
public:
    using ktLabelRequestTarget::ktLabelRequestTarget;
};
class ktAngleConstraintTarget
    : public ktLabelRequestTarget<ktAngleItemTarget, ktEditRequestSymbolic, ktAngleTargetId::Label>
{
public:
    using ktLabelRequestTarget::ktLabelRequestTarget;
};
