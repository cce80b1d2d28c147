#include "ui/view/ktOutputWindowFactory.h"

#include "engine/core/Unfinished.h"

namespace
{
ktOutputWindowFactory* registered = nullptr;
} // namespace

void RegisterOutputWindowFactory(ktOutputWindowFactory* factory)
{
    registered = factory;
}

ktOutputWindowFactory& GetOutputWindowFactory()
{
    if (!registered)
        Unfinished("the output window of the drawing view");
    return *registered;
}
