#include "ui/view/ktModeFactory.h"

#include "engine/core/Unfinished.h"

namespace
{
ktModeFactory* registeredModes = nullptr;
} // namespace

void RegisterModeFactory(ktModeFactory* factory)
{
    registeredModes = factory;
}

ktModeFactory& GetModeFactory()
{
    if (!registeredModes)
        Unfinished("the interaction modes of the drawing view");
    return *registeredModes;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateEditMode(ktDrawView&, int, std::shared_ptr<ktEditRequest>, bool)
{
    Unfinished("the in-place editing modes of the drawing view");
}

bool HasModeFactory()
{
    return registeredModes != nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateToolMode(ktDrawView&, int)
{
    return nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateFileExportMode(ktDrawView&, const ktFileExportSettings&)
{
    Unfinished("the region-picking modes of the picture exports");
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateZoomSelectMode(ktDrawView&, bool)
{
    Unfinished("the zoom and scale region mode of the drawing view");
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateCopyMarqueeMode(ktDrawView&)
{
    Unfinished("the region-picking mode of the picture copy");
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateTransformMode(ktDrawView&, int)
{
    return nullptr;
}
