#include "engine/core/NodeFactory.h"

#include "engine/core/Unfinished.h"

#include <atomic>

namespace
{
std::atomic<KRObjectFactory*> registeredFactory{nullptr};
}

void RegisterNodeFactory(KRObjectFactory* factory)
{
    registeredFactory.store(factory, std::memory_order_release);
}

KRObjectFactory* GetNodeFactory()
{
    return registeredFactory.load(std::memory_order_acquire);
}

KRObjectFactory& RequiredNodeFactory()
{
    KRObjectFactory* factory = GetNodeFactory();
    if (!factory)
        Unfinished("reading an expression graph (no node factory registered: the engine was not started)");
    return *factory;
}
