#pragma once

// A pair of bounds: the interval type of the numeric searches, plots and ranges. Nothing
// requires lower <= upper; the operations that care say so.

#include "engine/core/KRReal.h"

class KRRealRange
{
public:
    KRReal lower = KRReal(0.0);
    KRReal upper = KRReal(1.0);

    KRRealRange() = default;
    KRRealRange(const KRReal& lowerBound, const KRReal& upperBound) : lower(lowerBound), upper(upperBound) {}

    // The range stretched (factor > 1) or shrunk about its midpoint.
    static KRRealRange ScaleAboutCentre(const KRRealRange& range, const KRReal& factor);
    // The part of the range inside the bounds; a range wholly outside them collapses to the
    // single value of its clamped lower end, so the result is never inverted.
    static KRRealRange ClampedTo(const KRRealRange& range, const KRRealRange& bounds);
};
