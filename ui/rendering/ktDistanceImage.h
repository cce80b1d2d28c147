#pragma once
// The pictures of the distance items: the plain distance, the annotation, the constraint and
// the measurement, each drawn as a dimension figure. The label stands at the item's label
// anchor; a dimension line parallel to the measured segment runs at the label's distance,
// broken around the label, with filled heads pointing outward at two extension lines that
// start a gap away from the measured points. When the label, with room for a head, does not
// fit inside half the dimension line, the figure falls back to two short stubs outside the
// ends whose heads point at them, and to nothing at all once the label sits on the measured
// segment. At an end whose parent is a line item the line is prolonged to the dimension line
// instead of an extension line being drawn.
//
// Parts are filed under two target ids: 0 the figure, 1 the label. The annotation and
// constraint labels are edited in place (their annotation text, their value); the measure's
// label edits its output name.
//
// Positions come from documents and drags: coincident, infinite or indeterminate ends give
// the outside figure or nothing, and the clipped drawing of the drawing layer never hands a
// non-finite coordinate to the toolkit. One instance per view; nothing is kept per item.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
class ktDistance;
class ktLine;
class vnMathStyle;
// The ids of the parts of a dimension figure.
namespace ktDistanceTarget
{
inline constexpr int Figure = 0;
inline constexpr int Label = 1;
} // namespace ktDistanceTarget
class ktDistanceImage : public ktItemImage
{
public:
    explicit ktDistanceImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // The whole figure with the heads filled in the line colour of the measurement kind.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Label, state icon and, unless the symbol is hidden or the item asks for no figure, the
    // dimension figure; the heads are filled in the line colour of fillKind.
    virtual void DrawDistance(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int fillKind);
    // Draws the label and answers its pixel rectangle; empty for a gone or foreign item. The
    // result-text label also stores its world size and its clearance gap (half a text line)
    // in the item, which the placement keeps clear of the measured segment.
    virtual wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style);
    // The ktResultFlag flags of the label.
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
    // The figure with the label on the dimension line and the heads inside; false, having
    // drawn nothing, when the screen ends coincide or the label does not fit.
    virtual bool DrawInlineDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                     const wxRect& labelRect);
    // The fall-back: stubs outside the ends pointing at them.
    virtual void DrawOutsideDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                      const wxRect& labelRect);

    // The offset from the label's centre to where a ray from the centre along from - to
    // leaves the label grown by a margin of trunc(textHeight / 2 + lineWidth) with corners
    // rounded by that margin, in pixels.
    static s_vector GetLabelCutOffset(const s_point& from, const s_point& to, const wxRect& labelRect, int textHeight,
                                      int lineWidth);
    // Parent index of the item when it is a line item; null otherwise.
    static std::shared_ptr<ktLine> GetParentLine(const ktDistance& item, int index);
    // Prolongs the line from its defining point nearer to end past end by length (world
    // units), when that reaches beyond the line's own span; else draws nothing.
    static void DrawLineExtension(vnDC* dc, ktZoom* zoom, const ktLine& line, const s_point& end, KRReal length);
};
class ktDistanceAnnotationImage : public ktDistanceImage
{
public:
    using ktDistanceImage::ktDistanceImage;
    // With the item's own display kind for the heads.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDistanceTarget::Label; }
    // The annotation's formula centred on the anchor; nothing is stored in the item.
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktDistanceConstraintImage : public ktDistanceImage
{
public:
    using ktDistanceImage::ktDistanceImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The label's target opens the value with its current text.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDistanceTarget::Label; }
    // A length: scalar, not negative, a number, in scale, no output names, no equation. A
    // view without a plimsy document cannot be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktDistanceMeasureImage : public ktDistanceImage
{
public:
    using ktDistanceImage::ktDistanceImage;
    // The measure's output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// The label targets of the annotation and the constraint: the held request for the label,
// none for the figure.
class ktDistanceAnnotationTarget : public ktItemTarget
{
public:
    ktDistanceAnnotationTarget(std::weak_ptr<ktItem> item, int targetId,
                               std::shared_ptr<ktEditRequestAnnotation> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestAnnotation> request_;
};
class ktDistanceConstraintTarget : public ktItemTarget
{
public:
    ktDistanceConstraintTarget(std::weak_ptr<ktItem> item, int targetId,
                               std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
