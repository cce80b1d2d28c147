#pragma once

// The picture of a label: the labelled object's name written with its top-left corner at the
// label's position, in the label's zoomed text font and text colour, filed under target id 1.
// Its target opens the name for editing in place, so that the user renames the object where
// it stands. Labels show no state icon.
//
// The text is the engine object's name, which documents supply: it is measured and drawn as
// plain text, and the drawing layer skips it when it lies wholly outside the visible area.
// One instance per view; nothing is kept per item.

#include "ui/rendering/ktItemImage.h"

// The id the label's text is recorded under.
namespace ktLabelTargetId
{
inline constexpr int Text = 1;
} // namespace ktLabelTargetId

class ktLabelImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // For a living label, whatever id was picked: a target holding a label request with the
    // rectangle and the label's current text (empty for an unnamed object). Empty for an item
    // that is gone or no label.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktLabelTargetId::Text; }
};

// The target of a label's text: the whole label, answering its held request.
class ktLabelTarget : public ktItemTarget
{
public:
    ktLabelTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestLabel> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestLabel> request_;
};
