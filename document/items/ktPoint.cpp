#include "document/items/ktPoint.h"

bool ktPoint::GetLocation(s_point& location) const
{
    if (!engineObject)
        return false;
    location = engineObject.GetPoint();
    return true;
}
