#include "engine/geometry/SymDistances.h"

#include "engine/core/Builders.h"

namespace
{
// Circles closer than this to touching count as crossing; it enters the compared expression
// as a real node so the comparison sees the same arithmetic the result does.
constexpr double kTouchMargin = 1e-12;
} // namespace

SymScalar SymPointDistance(SymVector P, SymVector Q)
{
    return (Q - P).Length();
}

SymScalar SymSignedDistance(SymVector P, SymLine L)
{
    SymVector n = L.GetNormal();
    return (SymDotProduct(P, n) + L.GetC()) / n.Length();
}

SymScalar SymPointCircleDistance(SymVector P, SymCircle circle)
{
    SymScalar d = SymPointDistance(P, circle.GetCenter());
    const SymScalar& r = circle.radius;
    if (d.CachedValue() > r.CachedValue())
        return d - r;
    return r - d;
}

SymScalar SymLineCircleDistance(SymLine L, SymCircle circle)
{
    SymScalar s = SymSignedDistance(circle.GetCenter(), L);
    if (s.CachedValue() > KRReal(0))
        return s - circle.radius;
    return (-s) - circle.radius;
}

SymScalar SymParallelLinesDistance(SymLine L1, SymLine L2)
{
    L1.Normalize();
    L2.Normalize();
    return L2.GetC() - L1.GetC();
}

SymScalar SymCircleCircleDistance(SymCircle C1, SymCircle C2)
{
    SymScalar d = SymPointDistance(C1.GetCenter(), C2.GetCenter());
    const SymScalar& r1 = C1.radius;
    const SymScalar& r2 = C2.radius;
    SymScalar margin{KRReal(kTouchMargin)};
    if (d.CachedValue() > ((r1 + r2) + margin).CachedValue())
        return d - (r1 + r2);
    if (r1.CachedValue() > ((d + r2) - margin).CachedValue())
        return r1 - (d + r2);
    if (r2.CachedValue() > ((d + r1) - margin).CachedValue())
        return r2 - (d + r1);
    return d - (r1 + r2);
}

SymScalar SymLineAngle(SymLine L1, SymLine L2)
{
    return SymAngleBetween(L1.GetNormal(), L2.GetNormal());
}

SymScalar SymLineDirectionAngle(SymLine L)
{
    return SymDirectionAngle(L.GetNormal());
}
