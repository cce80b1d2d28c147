#pragma once
// The pictures of the coordinate items of a point: the plain item, the annotation, the
// constraint and the measurement. Each is a label at the item's label anchor and nothing
// else: the plain label has its top-left corner there, the others are centred on it. The
// annotation shows its formula (nothing at all without one), the others their result.
// Any pick on an annotation or a constraint opens its text or its value in place, read as one
// coordinate pair; a measure's pick edits its output name. A typed pair is checked before it
// applies: a pair, each coordinate in scale and a number, and for the constraint free of
// output names and no equation.
//
// Everything is filed under the label's id. A missing context or transform, a gone or foreign
// item draws nothing. One instance per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"
// The id of the label.
namespace ktCoordinateTarget
{
inline constexpr int Label = 1;
} // namespace ktCoordinateTarget
class ktCoordinateImage : public ktItemImage
{
public:
    explicit ktCoordinateImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
    // The result label at the anchor with its state icon.
    void DrawCoordinate(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int displayKind);
};
class ktCoordinateAnnotationImage : public ktCoordinateImage
{
public:
    using ktCoordinateImage::ktCoordinateImage;
    // The formula centred on the anchor; nothing, not even the state icon, without one.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktCoordinateTarget::Label; }
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktCoordinateConstraintImage : public ktCoordinateImage
{
public:
    using ktCoordinateImage::ktCoordinateImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktCoordinateTarget::Label; }
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktCoordinateMeasureImage : public ktCoordinateImage
{
public:
    using ktCoordinateImage::ktCoordinateImage;
    // The measure's output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// The targets of the annotation and the constraint: the whole item, answering the held
// request whatever part was picked.
class ktCoordinateAnnotationTarget : public ktItemTarget
{
public:
    ktCoordinateAnnotationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestAnnotation> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestAnnotation> request_;
};
class ktCoordinateConstraintTarget : public ktItemTarget
{
public:
    ktCoordinateConstraintTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
