#pragma once
// The pictures of the radius items of a circle: the plain radius, the annotation, the
// constraint and the measurement. The label stands at the item's label anchor. When it fits
// between the centre and the rim on the ray from the centre toward it, a radius line runs
// along that ray, broken around the label, with a slender filled head (15 degrees, two and a
// half text lines long) on the rim pointing outward. Otherwise a leader runs from the label's
// edge to the rim point nearest to the label, its head there pointing at the centre; a
// circle so small that its centre and rim share a pixel always gets the leader.
//
// Parts are filed under two target ids: 0 the figure, 1 the label. Any pick on an
// annotation or a constraint opens its text or its value in place; a measure's pick edits its
// output name.
//
// Circles come from documents: a radius of 0, a vanished circle or non-finite positions give
// the leader or the label alone, never a non-finite coordinate. One instance per view;
// nothing is kept per item.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
class ktCircleRadius;
class vnMathStyle;
// The ids of the parts of a radius figure.
namespace ktCircleRadiusTarget
{
inline constexpr int Figure = 0;
inline constexpr int Label = 1;
} // namespace ktCircleRadiusTarget
class ktCircleRadiusImage : public ktItemImage
{
public:
    explicit ktCircleRadiusImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // The figure with the head in the measurement kind's line colour.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The ktResultFlag flags of the label.
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
    // Draws the label, stores its world size in the item for the placement and answers its
    // pixel rectangle; empty for a gone or foreign item.
    virtual wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style);

    // Label, state icon and, unless the symbol is hidden, the figure with the head filled in
    // the line colour of fillKind.
    void DrawRadius(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int fillKind);
    // The radius toward the label, broken around it; false, having drawn nothing, when the
    // label with room for the head does not fit between centre and rim.
    bool DrawInlineRadius(vnDC* dc, ktZoom* zoom, ktCircleRadius& item, const s_point& anchor,
                          const wxRect& labelRect);
    // The leader from the label's edge to the nearest rim point; nothing when the item's
    // circle is no engine circle.
    void DrawOutsideRadius(vnDC* dc, ktZoom* zoom, ktCircleRadius& item, const s_point& anchor,
                           const wxRect& labelRect);
};
class ktCircleRadiusAnnotationImage : public ktCircleRadiusImage
{
public:
    using ktCircleRadiusImage::ktCircleRadiusImage;
    // With the item's own display kind for the head.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The annotation's text, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktCircleRadiusTarget::Label; }
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
    // The formula centred on the anchor.
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override;
};
class ktCircleRadiusConstraintImage : public ktCircleRadiusImage
{
public:
    using ktCircleRadiusImage::ktCircleRadiusImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The value with its current text, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktCircleRadiusTarget::Label; }
    // A length: scalar, not negative, a number, in scale, no output names, no equation. A
    // view without a plimsy document cannot be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktCircleRadiusMeasureImage : public ktCircleRadiusImage
{
public:
    using ktCircleRadiusImage::ktCircleRadiusImage;
    // The measure's output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// The targets of the annotation and the constraint: the whole item, answering the held
// request whatever part was picked.
class ktCircleRadiusAnnotationTarget : public ktItemTarget
{
public:
    ktCircleRadiusAnnotationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestAnnotation> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestAnnotation> request_;
};
class ktCircleRadiusConstraintTarget : public ktItemTarget
{
public:
    ktCircleRadiusConstraintTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
