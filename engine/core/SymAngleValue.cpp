#include "engine/core/SymAngleValue.h"

#include "engine/core/Builders.h"

namespace
{
const KRReal kPiInSymAngleValue(3.141592653589793);
}

KRReal SymAngleValue::Radians() const
{
    KRReal r = value_.CachedValue();
    if (IsDegrees())
        r = r * kPiInSymAngleValue * KRReal(180).Reciprocal();
    if (IsSupplementary())
        r = kPiInSymAngleValue - r;
    return r;
}

SymScalar SymAngleValue::ValueInRadians() const
{
    if (!IsDegrees())
        return value_;
    return DegreesToRadians(value_);
}

SymScalar SymAngleValue::RadiansExpression() const
{
    SymScalar r = ValueInRadians();
    if (IsSupplementary())
        r = Pi() - r;
    return r;
}
