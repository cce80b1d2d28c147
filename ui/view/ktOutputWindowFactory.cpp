#include "ui/view/ktOutputWindowFactory.h"

#include "engine/core/Unfinished.h"

namespace
{
ktOutputWindowFactory* registeredOutputWindows = nullptr;
} // namespace

void RegisterOutputWindowFactory(ktOutputWindowFactory* factory)
{
    registeredOutputWindows = factory;
}

ktOutputWindowFactory& GetOutputWindowFactory()
{
    if (!registeredOutputWindows)
        Unfinished("the output window of the drawing view");
    return *registeredOutputWindows;
}

bool HasOutputWindowFactory()
{
    return registeredOutputWindows != nullptr;
}
