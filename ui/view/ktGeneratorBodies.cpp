#include "ui/view/ktGeneratorBodies.h"

#include "document/display/ktUserNotifier.h"

namespace file_ktGeneratorBodies
{
ktGeneratorBodies* registeredBodies = nullptr;

// Stands in while no bodies are registered: the command tells the user it is not available
// and makes nothing.
class UnavailableBodies : public ktGeneratorBodies
{
public:
    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator&, ktDoc&) override
    {
        NotifyCommandUnavailable();
        return {};
    }
};
} // namespace file_ktGeneratorBodies

void RegisterGeneratorBodies(ktGeneratorBodies* bodies)
{
    file_ktGeneratorBodies::registeredBodies = bodies;
}

ktGeneratorBodies& GetGeneratorBodies()
{
    static file_ktGeneratorBodies::UnavailableBodies unavailable;
    if (!file_ktGeneratorBodies::registeredBodies)
        return unavailable;
    return *file_ktGeneratorBodies::registeredBodies;
}
