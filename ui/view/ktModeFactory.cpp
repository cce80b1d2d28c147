#include "ui/view/ktModeFactory.h"

#include "engine/core/Unfinished.h"

namespace
{
ktModeFactory* registered = nullptr;
} // namespace

void RegisterModeFactory(ktModeFactory* factory)
{
    registered = factory;
}

ktModeFactory& GetModeFactory()
{
    if (!registered)
        Unfinished("the interaction modes of the drawing view");
    return *registered;
}
