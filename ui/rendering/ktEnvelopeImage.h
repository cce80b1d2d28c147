#pragma once

// Envelopes and functions are not edited in place: activating one opens its dialog
// (ktDomainDialog.h), which makes any change as a document edit. Their targets run the dialog
// while the view asks them for their edit request and then answer none; they tell the view
// not to fall back to another target (EditsInPlace). A function changed through its dialog
// makes every envelope of the document recompute its trace, as the traces may follow the
// function; a dialog closed otherwise changes nothing.
//
// The envelope image draws nothing: the view paints the envelopes from their own buffers
// (ktEnvelopeBufferSet). The function image's target is ktFunctionImage::GetTarget.
//
// The targets hold their item weakly; a gone item shows no dialog. Main thread only.

#include "ui/rendering/ktItemImage.h"

class ktEnvelopeImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // Nothing, for an envelope as for anything else.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The envelope's dialog target; empty for a gone item or one that is no envelope.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

class ktEnvelopeItemTarget : public ktItemTarget
{
public:
    explicit ktEnvelopeItemTarget(std::weak_ptr<ktItem> item) : ktItemTarget(std::move(item), kWholeItemTarget) {}
    // Runs the envelope dialog in the document on the item; none.
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;
    bool EditsInPlace() const override { return false; }
};

class ktFunctionItemTarget : public ktItemTarget
{
public:
    explicit ktFunctionItemTarget(std::weak_ptr<ktItem> item) : ktItemTarget(std::move(item), kWholeItemTarget) {}
    // Runs the function dialog in the document on the item and, when the function changed,
    // invalidates the document's envelopes; none.
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;
    bool EditsInPlace() const override { return false; }
};
