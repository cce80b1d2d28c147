// The members of KRFunction that explore a function over an interval.

#include "engine/numeric/KRFunction.h"

#include "engine/numeric/BracketedSearch.h"

#include <cmath>

namespace
{
constexpr int kDefaultSamples = 41;
constexpr int kDefinedProbes = 50;

bool IsFiniteNumberInKRFunctionSampling(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}
} // namespace

KRRealRange KRFunction::SampledRange(const KRReal& a, const KRReal& b, const KRReal& h)
{
    KRRealRange range(KRReal(0.0), KRReal(0.0));
    if (!IsFiniteNumberInKRFunctionSampling(a) || !IsFiniteNumberInKRFunctionSampling(b))
        return range;

    // A step that is tiny, not a number, points away from b or would need too many samples
    // would make the walk endless or unbounded: such a step takes the default spacing. (When
    // b < a nothing is sampled, whatever the step.)
    double step = h.value;
    const double span = b.value - a.value;
    int limit = kMaxSamples;
    const bool usable = IsFiniteNumberInKRFunctionSampling(h) && step >= 1e-8 && span / step <= static_cast<double>(kMaxSamples - 1);
    if (!usable)
    {
        step = span * 0.025;
        limit = kDefaultSamples;
    }

    bool found = false;
    KRReal x = a;
    const KRReal end = b + KRReal(1e-8);
    for (int samples = 0; samples < limit && x <= end; ++samples, x = x + KRReal(step))
    {
        const KRReal v = Evaluate(x);
        if (!IsFiniteNumberInKRFunctionSampling(v))
            continue;
        if (!found)
        {
            range.lower = range.upper = v;
            found = true;
            continue;
        }
        if (v > range.upper)
            range.upper = v;
        if (v < range.lower)
            range.lower = v;
    }
    return range;
}

KRReal KRFunction::FirstDefinedPoint(const KRReal& a, const KRReal& b, int n, int& status)
{
    const KRReal h = (b - a) * KRReal(1.0 / (static_cast<double>(n) + 1.0));
    KRReal x = a;
    for (int i = 1; i <= n; ++i)
    {
        x = x + h;
        if (!Evaluate(x).IsIndeterminate())
        {
            status = 2;
            return x;
        }
    }
    status = 1;
    return x;
}

KRRealRange KRFunction::DefinedRange(const KRReal& a, const KRReal& b, const KRReal& tolerance)
{
    const KRReal fa = Evaluate(a);
    const KRReal fb = Evaluate(b);
    if (fa.IsIndeterminate() && fb.IsIndeterminate())
    {
        int status = 1;
        const KRReal x = FirstDefinedPoint(a, b, kDefinedProbes, status);
        if (status != 2)
            return KRRealRange(a, b);
        // The probe's value is known to be defined; its exact value does not matter to the
        // boundary searches, which only ask whether a value is indeterminate.
        const KRReal fx(0.0);
        return KRRealRange(DefinedRangeFrom(a, x, fa, fx, tolerance).lower,
                           DefinedRangeFrom(x, b, fx, fb, tolerance).upper);
    }
    return DefinedRangeFrom(a, b, fa, fb, tolerance);
}

KRRealRange KRFunction::DefinedRangeFrom(const KRReal& a, const KRReal& b, const KRReal& fa, const KRReal& fb,
                                         const KRReal& tolerance)
{
    if (fa.IsIndeterminate() == fb.IsIndeterminate())
        return KRRealRange(a, b);
    DomainBoundaryEvaluator evaluator(tolerance);
    BisectionSearch search(a, b, fa, fb, *this, evaluator);
    // A failed search (an unusable tolerance, or the step cap) still leaves a bracket with
    // the boundary inside and a sampled midpoint.
    search.Run();
    if (fa.IsIndeterminate())
        return KRRealRange(search.f_mid.IsIndeterminate() ? search.x_hi : search.x_mid, b);
    return KRRealRange(a, search.f_mid.IsIndeterminate() ? search.x_lo : search.x_mid);
}
