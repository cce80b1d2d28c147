#include "ui/view/ktModeFactory.h"

#include "document/display/ktUserNotifier.h"

namespace
{
ktModeFactory* registeredModes = nullptr;

// Stands in while no factory is registered: a view gets no modes, so its tools and editors
// do nothing, and the commands that need one tell the user they are not available.
class NoModes : public ktModeFactory
{
public:
    std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView&) override { return nullptr; }
    std::shared_ptr<ktDrawView::Mode> CreateDragFromOutsideMode(ktDrawView&) override { return nullptr; }
    std::shared_ptr<ktDrawView::Mode> CreateDragGridMode(ktDrawView&, bool, int) override { return nullptr; }
};
} // namespace

void RegisterModeFactory(ktModeFactory* factory)
{
    registeredModes = factory;
}

ktModeFactory& GetModeFactory()
{
    static NoModes none;
    if (!registeredModes)
        return none;
    return *registeredModes;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateEditMode(ktDrawView&, int, std::shared_ptr<ktEditRequest>, bool)
{
    NotifyCommandUnavailable();
    return nullptr;
}

bool HasModeFactory()
{
    return registeredModes != nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateToolMode(ktDrawView&, int)
{
    return nullptr;
}

bool ktModeFactory::CanCreateMode(int) const
{
    return false;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateFileExportMode(ktDrawView&, const ktFileExportSettings&)
{
    NotifyCommandUnavailable();
    return nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateZoomSelectMode(ktDrawView&, bool)
{
    NotifyCommandUnavailable();
    return nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateCopyMarqueeMode(ktDrawView&)
{
    NotifyCommandUnavailable();
    return nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeFactory::CreateTransformMode(ktDrawView&, int)
{
    return nullptr;
}
