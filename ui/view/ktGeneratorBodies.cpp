#include "ui/view/ktGeneratorBodies.h"

#include "engine/core/Unfinished.h"

namespace file_ktGeneratorBodies
{
ktGeneratorBodies* registeredBodies = nullptr;
} // namespace file_ktGeneratorBodies

void RegisterGeneratorBodies(ktGeneratorBodies* bodies)
{
    file_ktGeneratorBodies::registeredBodies = bodies;
}

ktGeneratorBodies& GetGeneratorBodies()
{
    if (!file_ktGeneratorBodies::registeredBodies)
        Unfinished("the item generators of the drawing view's commands");
    return *file_ktGeneratorBodies::registeredBodies;
}
