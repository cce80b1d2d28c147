#include "ui/rendering/ktLocusImage.h"

#include "document/items/ktFunction.h"
#include "ui/rendering/ktDomainDialog.h"

std::shared_ptr<ktItemTarget> ktLocusImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& /*targetRect*/,
                                                      int /*targetId*/)
{
    if (!std::dynamic_pointer_cast<ktLocus>(item.lock()))
        return nullptr;
    return std::make_shared<ktLocusItemTarget>(item);
}

std::shared_ptr<ktEditRequest> ktLocusItemTarget::Activate(ktDoc* document, const ktZoom* /*zoom*/)
{
    ktLocusDialog dialog(document);
    dialog.EditItem(item);
    return nullptr;
}
