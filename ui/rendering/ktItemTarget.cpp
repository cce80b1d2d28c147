#include "ui/rendering/ktItemTarget.h"

#include "document/items/ktItem.h"
#include "ui/rendering/ktRendererServices.h"

wxFont ktEditRequest::GetFont(const ktZoom* zoom) const
{
    if (const auto held = item.lock())
        return GetZoomedTextFont(*held, zoom);
    return *wxNORMAL_FONT;
}

void ktItemTarget::Notify(ktDoc* /*document*/) {}

bool ktItemTarget::IsSelected() const
{
    const auto held = item.lock();
    return held && held->IsSelected();
}

void ktItemTarget::SetSelected(bool selected)
{
    if (const auto held = item.lock())
        held->SetSelected(selected);
}

std::shared_ptr<ktEditRequest> ktItemTarget::Activate(ktDoc* document, const ktZoom* /*zoom*/)
{
    return GetEditRequest(document);
}

std::shared_ptr<ktEditRequest> ktItemTarget::GetEditRequest(ktDoc* /*document*/)
{
    return nullptr;
}

int ktItemTarget::GetCategory() const
{
    if (const auto held = item.lock())
        return held->GetCategory();
    return ktItemCategory::Other;
}

std::shared_ptr<ktEditRequest> ktOutputNameTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}

std::shared_ptr<ktItemTarget> MakeOutputNameTarget(const std::weak_ptr<ktItem>& item, const wxRect& rect)
{
    if (item.expired())
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestOutputName>(item, rect);
    return std::make_shared<ktOutputNameTarget>(item, std::move(request));
}
