#pragma once
// The picture of a dilation: a cross of four filled arrows pointing away from its centre along
// the screen axes, 2.5 text lines long, and the factor as a label with its top-left corner
// at the item's label anchor. The label (id 1) and the cross (id 0) both open the factor's
// editor: the target holds one request and answers it whatever part was picked. A typed
// factor must be a single number or expression, with no output names and no equation.
//
// Sizes are multiples of the item's text height h in pixels, so the cross keeps its size on
// the screen at every zoom. One instance per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
namespace ktDilationTargetId
{
inline constexpr int Cross = 0;
inline constexpr int Label = 1;
} // namespace ktDilationTargetId
class ktDilationImage : public ktItemImage
{
public:
    explicit ktDilationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // The label under id 1, then the cross under id 0 in the item's pen; the context's pen and
    // brush are given back.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktDilationTarget with the factor's text, whatever the id; empty for a gone or foreign
    // item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDilationTargetId::Label; }
    // Scalar, a number, no output names, no equation. A view without a plimsy document cannot
    // be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    // The label's top-left corner sits at its anchor.
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }
};
// The whole dilation, answering the factor's request for every id.
class ktDilationTarget : public ktItemTarget
{
public:
    ktDilationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
