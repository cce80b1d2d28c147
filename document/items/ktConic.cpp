#include "document/items/ktConic.h"

#include "engine/solver/ConicVertices.h"

ktDisplayKind ktConic::ConicDisplayKind() const
{
    const auto* conic = dynamic_cast<const gcentral_conic*>(engineObject.Get());
    switch (conic ? conic->kind() : -1)
    {
    case 0: return 27;
    case 1: return 29;
    case 2: return 28;
    default: return 1;
    }
}
