#include "ui/rendering/ktEnvelopeImage.h"

#include "document/items/ktEnvelope.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktDomainDialog.h"

void ktEnvelopeImage::Draw(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/) {}

std::shared_ptr<ktItemTarget> ktEnvelopeImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                         const wxRect& /*targetRect*/, int /*targetId*/)
{
    if (!std::dynamic_pointer_cast<ktEnvelope>(item.lock()))
        return nullptr;
    return std::make_shared<ktEnvelopeItemTarget>(item);
}

std::shared_ptr<ktEditRequest> ktEnvelopeItemTarget::GetEditRequest(ktDoc* document)
{
    ktEnvelopeDialog dialog(document);
    dialog.EditItem(item);
    return nullptr;
}

std::shared_ptr<ktEditRequest> ktFunctionItemTarget::GetEditRequest(ktDoc* document)
{
    ktFunctionDialog dialog(document);
    bool changed = false;
    dialog.EditItem(item, changed);
    // Envelopes traced over the function are stale.
    if (changed && document)
        document->InvalidateEnvelopes();
    return nullptr;
}
