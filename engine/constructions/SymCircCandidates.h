#pragma once

// How the circ steps at two lines and one circ, or one line and two circs, choose among the
// solver's candidates (x, y, r), by their cached values only: a single candidate unless its
// radius is negative (a radius of 0, a point, is accepted); of two, when both radii are
// positive, the second where the figure's side of the first times the branch w is negative,
// else the first; otherwise the only one of positive radius. Null when none qualifies.

#include "engine/core/SymVector3D.h"

template <class SideOfFirst>
const SymVector3D* ChooseCircCandidate(int count, const SymVector3D& X1, const SymVector3D& X2, int w,
                                       SideOfFirst sideOfFirst)
{
    const KRReal z1 = X1.GetCoordinate(2).CachedValue(), z2 = X2.GetCoordinate(2).CachedValue();
    const KRReal zero(0);
    if (count == 0)
        return nullptr;
    if (count == 1)
        return z1 < zero ? nullptr : &X1;
    const bool first = z1 > zero, second = z2 > zero;
    if (first && second)
        return sideOfFirst() * w < 0 ? &X2 : &X1;
    if (first)
        return &X1;
    return second ? &X2 : nullptr;
}
