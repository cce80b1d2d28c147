#include "ui/rendering/ktLineRays.h"

#include "document/items/ktLine.h"

bool GetLineRay(const ktLine* line, bool forward, ktLineRay& ray)
{
    if (!line)
        return false;
    s_point first;
    s_point second;
    const bool hasFirst = line->GetFirstPointLocation(first);
    const bool hasSecond = line->GetSecondPointLocation(second);
    const s_vector direction = line->GetDirection();
    ray.direction = forward ? direction : -direction;
    ray.nearPoint = forward ? first : second;
    ray.hasNearPoint = forward ? hasFirst : hasSecond;
    ray.farPoint = forward ? second : first;
    ray.hasFarPoint = forward ? hasSecond : hasFirst;
    return true;
}

bool GetLineRays(const vnAngleQuadrant& quadrant, const ktLine* first, const ktLine* second, ktLineRay rays[2])
{
    return GetLineRay(first, quadrant.firstForward, rays[0]) && GetLineRay(second, quadrant.secondForward, rays[1]);
}
