#include "document/items/ktPoint.h"

#include "engine/geometry/NumericVector.h"

bool ktPoint::GetLocation(s_point& location) const
{
    if (!engineObject)
        return false;
    location = engineObject.GetPoint();
    return true;
}

bool ktPoint::IsEquivalentTo(const std::shared_ptr<ktItem>& other) const
{
    const auto* point = dynamic_cast<const ktPoint*>(other.get());
    if (!point || point == this)
        return false;
    return IsAtSamePosition(point->GetEngineObject());
}

bool ktPoint::IsAtSamePosition(const KRGObject& other) const
{
    return distance(other.GetPoint(), engineObject.GetPoint()) == KRReal(0.0);
}
