#pragma once
// The marks of a rotation and of a translation on the figure.
//
// A rotation is a three-quarter circular arrow about its centre (parent 0), open at the bottom
// between the points 45 degrees below-left and below-right of the centre, with a filled head
// at the lower-left end pointing to the right and downwards, as a turn that has just come
// round; and its angle as a label whose top-left corner sits a character height above the
// item's anchor. The label is id 1, the arc id 0; any pick opens the angle's editor, which
// takes a single number or expression, free of output names and of an equation.
//
// A translation is a short filled arrow beside its vector (parent 0): 0.1 world units to the
// vector's left, 0.4 of its length long, pointing the same way, under id 0. An arrow shorter
// than its own head is lengthened to the head's length and 0.008 world units more, so that the
// head always shows whole. A parent whose engine object is no vector draws nothing.
//
// Sizes are multiples of the item's character width h in pixels (the arc's radius 3h, the
// rotation's head 1.8h, the translation's head 3.2h long and 0.8h to either side), so the marks
// keep their size on the screen at every zoom. A missing context or transform, a gone or
// foreign item draws nothing; the context's pen and brush are given back. One instance per
// view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"

namespace ktRotationTargetId
{
inline constexpr int Arc = 0;
inline constexpr int Label = 1;
} // namespace ktRotationTargetId

class ktRotationImage : public ktItemImage
{
public:
    explicit ktRotationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktRotationTarget with the angle's text, whatever the id; empty for a gone or foreign
    // item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // Scalar, a number, no output names, no equation. A view without a plimsy document cannot
    // be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
    // The angle's text: where a new rotation's editor opens.
    int GetDefaultTargetId() const override { return ktRotationTargetId::Label; }
};

// The whole rotation, answering the angle's request for every part.
class ktRotationTarget : public ktItemTarget
{
public:
    ktRotationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override { return request_; }

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};

class ktTranslationImage : public ktItemImage
{
public:
    explicit ktTranslationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
};
