#include "ui/view/ktDisplayPropertiesMenuManager.h"

namespace
{
std::function<std::unique_ptr<ktDisplayPropertiesMenuManager>()>& Maker()
{
    static std::function<std::unique_ptr<ktDisplayPropertiesMenuManager>()> maker;
    return maker;
}

std::unique_ptr<ktDisplayPropertiesMenuManager>& Manager()
{
    static std::unique_ptr<ktDisplayPropertiesMenuManager> manager;
    return manager;
}
} // namespace

void RegisterDisplayPropertiesMenuManagerMaker(std::function<std::unique_ptr<ktDisplayPropertiesMenuManager>()> maker)
{
    Maker() = std::move(maker);
}

ktDisplayPropertiesMenuManager* ktDisplayPropertiesMenuManager::Get()
{
    return Manager().get();
}

void ktDisplayPropertiesMenuManager::Create()
{
    if (!Manager() && Maker())
        Manager() = Maker()();
}
