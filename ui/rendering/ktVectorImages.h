#pragma once
// The pictures of a vector and of the coefficient items beside it.
//
// A vector is its segment with a filled head at its second point, under id 1; the head is
// 3.2 character widths of the item's text font long and 0.8 of them to either side of the
// shaft, so it keeps its size on the screen at every zoom. Envelope tracing draws it at a trial
// value of a variable from its symbolic segment, leaving the item as it is.
//
// The coefficient items draw no geometry, only a label at their anchor under id 1: the
// measure its result with the name part ("(Calculating...)" while it computes), the constraint
// its value, the annotation its formula (nothing at all without one). The measure's pick edits
// its output name; the constraint's its value, which must be a vector of two numbers in scale,
// free of output names and equations; the annotation's its text.
//
// A missing context or transform, a gone or foreign item draws nothing. One instance per view;
// nothing is kept per item.
#include "ui/rendering/ktItemImage.h"

#include "engine/geometry/NumericVector.h"

namespace ktVectorTargetId
{
inline constexpr int Vector = 1;
// The coefficient items' label.
inline constexpr int Label = 1;
} // namespace ktVectorTargetId

class ktVectorImage : public ktItemImage
{
public:
    explicit ktVectorImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // Between the vector's two points; nothing when either has no position.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Between the end points of the vector's symbolic segment evaluated at the value; false,
    // drawing nothing, when the engine object is no segment or vector or cannot be evaluated.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
    // The shaft and the filled head from tail to head (world points) in the item's pen and
    // line colour; the context's pen and brush are given back.
    void DrawVector(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& tail, const s_point& head);
};

class ktVectorCoefficientMeasureImage : public ktItemImage
{
public:
    explicit ktVectorCoefficientMeasureImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // The result with its state icon, top-left corner at the anchor.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The output name's request, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    virtual int GetLabelMode() const { return ktResultFlag::ShowName; }
};

class ktVectorCoefficientConstraintImage : public ktVectorCoefficientMeasureImage
{
public:
    using ktVectorCoefficientMeasureImage::ktVectorCoefficientMeasureImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktVectorCoefficientConstraintTarget with the value's text; empty for a gone or foreign
    // item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kAnchored; }
};

class ktVectorCoefficientAnnotationImage : public ktVectorCoefficientMeasureImage
{
public:
    using ktVectorCoefficientMeasureImage::ktVectorCoefficientMeasureImage;
    // The formula, top-left corner at the anchor, with its state icon; nothing without one.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktVectorCoefficientAnnotationTarget with the annotation's text; empty for a gone or
    // foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kAnchored; }
};

// The whole constraint or annotation, answering the held request whatever part was picked.
class ktVectorCoefficientConstraintTarget : public ktItemTarget
{
public:
    ktVectorCoefficientConstraintTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};

class ktVectorCoefficientAnnotationTarget : public ktItemTarget
{
public:
    ktVectorCoefficientAnnotationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestAnnotation> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestAnnotation> request_;
};
