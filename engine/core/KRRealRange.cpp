#include "engine/core/KRRealRange.h"

KRRealRange KRRealRange::ScaleAboutCentre(const KRRealRange& range, const KRReal& factor)
{
    const KRReal half = KRReal(0.5) * (range.upper - range.lower) * factor;
    const KRReal mid = KRReal(0.5) * (range.upper + range.lower);
    return KRRealRange(mid - half, mid + half);
}

KRRealRange KRRealRange::ClampedTo(const KRRealRange& range, const KRRealRange& bounds)
{
    // The kind-aware order, so that an infinite end is clamped too: the value-only
    // comparison would see minus infinity as -1.
    KRReal lower = range.lower < bounds.lower ? bounds.lower : range.lower;
    KRReal upper = bounds.upper < range.upper ? bounds.upper : range.upper;
    if (upper < lower)
        upper = lower;
    return KRRealRange(lower, upper);
}
