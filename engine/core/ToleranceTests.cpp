#include "engine/core/ToleranceTests.h"

bool IsNearlyZero(const KRReal& x)
{
    return fabs(x) < KRReal(1e-8);
}

bool IsAngleInSector(KRReal angle, KRReal a, KRReal b, KRReal tolerance)
{
    return IsAngleBetween(angle, a, b, tolerance);
}
