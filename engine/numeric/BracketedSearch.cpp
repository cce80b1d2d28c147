#include "engine/numeric/BracketedSearch.h"

#include "engine/numeric/KRFunction.h"

#include <cmath>

namespace
{
bool IsFiniteNumberInBracketedSearch(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}

// A tolerance that is zero, negative, NaN or infinite would never end a search.
bool IsUsableTolerance(const KRReal& tolerance)
{
    return IsFiniteNumberInBracketedSearch(tolerance) && tolerance.value > 0.0;
}

KRReal Weighted(const KRReal& a, const KRReal& b)
{
    return KRReal(GoldenSectionSearch::kLargeWeight) * a + KRReal(GoldenSectionSearch::kSmallWeight) * b;
}
} // namespace

BisectionSearch::BisectionSearch(const KRReal& xLo, const KRReal& xHi, const KRReal& fLo, const KRReal& fHi,
                                 KRFunction& function, BisectionEvaluator& evaluator)
    : x_lo(xLo), x_mid(0.0), x_hi(xHi), f_lo(fLo), f_mid(0.0), f_hi(fHi), function(function), evaluator(evaluator)
{
}

BisectionSearch::BisectionSearch(const KRReal& xLo, const KRReal& xHi, KRFunction& function,
                                 BisectionEvaluator& evaluator)
    : BisectionSearch(xLo, xHi, function.Evaluate(xLo), function.Evaluate(xHi), function, evaluator)
{
}

int BisectionSearch::Step()
{
    x_mid = (x_lo + x_hi) * KRReal(0.5);
    f_mid = function.Evaluate(x_mid);
    int side = 0;
    const int verdict = evaluator.Decide(*this, side);
    if (verdict != 0)
        return verdict;
    if (side == 0)
    {
        x_hi = x_mid;
        f_hi = f_mid;
    }
    else
    {
        x_lo = x_mid;
        f_lo = f_mid;
    }
    return 0;
}

int BisectionSearch::Run()
{
    for (int step = 0; step < kMaxSearchSteps; ++step)
    {
        const int verdict = Step();
        if (verdict != 0)
            return verdict;
    }
    return 1;
}

GoldenSectionSearch::GoldenSectionSearch(const KRReal& x0, const KRReal& x3, KRFunction& function,
                                         GoldenSectionEvaluator& evaluator)
    : GoldenSectionSearch(x0, Weighted(x0, x3), x3, function, evaluator)
{
}

GoldenSectionSearch::GoldenSectionSearch(const KRReal& x0, const KRReal& x1, const KRReal& x3, KRFunction& function,
                                         GoldenSectionEvaluator& evaluator)
    : x0(x0), x1(x1), x2(Weighted(x1, x3)), x3(x3), function(function), evaluator(evaluator)
{
    for (int k = 0; k < 4; ++k)
        EvaluateAt(k);
}

GoldenSectionSearch::GoldenSectionSearch(const KRReal& x0, const KRReal& x1, const KRReal& x3, const KRReal& f0,
                                         const KRReal& f1, const KRReal& f3, KRFunction& function,
                                         GoldenSectionEvaluator& evaluator)
    : x0(x0), x1(x1), x2(Weighted(x1, x3)), x3(x3), f0(f0), f1(f1), f3(f3), function(function), evaluator(evaluator)
{
    EvaluateAt(2);
}

void GoldenSectionSearch::EvaluateAt(int k)
{
    switch (k)
    {
    case 0: f0 = function.Evaluate(x0); break;
    case 1: f1 = function.Evaluate(x1); break;
    case 2: f2 = function.Evaluate(x2); break;
    case 3: f3 = function.Evaluate(x3); break;
    default: break;
    }
}

int GoldenSectionSearch::Step()
{
    int side = 0;
    const int verdict = evaluator.Decide(*this, side);
    if (verdict != 0)
        return verdict;
    if (side == 0)
    {
        // The new x1 lies at the small weight from x0 towards the new x2, not at the mirror
        // image of x2.
        x3 = x2;
        f3 = f2;
        x2 = x1;
        f2 = f1;
        x1 = Weighted(x0, x2);
        f1 = function.Evaluate(x1);
    }
    else
    {
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
        x2 = Weighted(x1, x3);
        f2 = function.Evaluate(x2);
    }
    return 0;
}

int GoldenSectionSearch::Run()
{
    for (int step = 0; step < kMaxSearchSteps; ++step)
    {
        const int verdict = Step();
        if (verdict != 0)
            return verdict;
    }
    return 1;
}

int RootEvaluator::Decide(BisectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    if (!IsFiniteNumberInBracketedSearch(search.f_mid))
        return 1;
    if (fabs(search.f_mid) < value_tolerance)
        return 2;
    side = search.f_lo * search.f_mid <= KRReal(0.0) ? 0 : 1;
    return search.x_mid - search.x_lo < x_tolerance ? 2 : 0;
}

int DomainBoundaryEvaluator::Decide(BisectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    if (search.f_mid.IsIndeterminate())
        side = search.f_lo.IsIndeterminate() ? 1 : 0;
    else
        side = search.f_lo.IsIndeterminate() ? 0 : 1;
    return search.x_mid - search.x_lo < x_tolerance ? 2 : 0;
}

int TwoSidedAsymptoteEvaluator::Decide(BisectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    if (search.f_mid.IsInfinite())
        return 2;
    if (search.f_mid.IsIndeterminate())
        return 1;
    const KRReal zero(0.0);
    const KRReal dl = search.f_mid - search.f_lo;
    const KRReal dr = search.f_hi - search.f_mid;
    KRReal jump;
    if (dl * direction > zero)
    {
        if (dr * direction > zero)
            return 1; // rising through the whole bracket: no jump inside
        side = 0;
        jump = dl;
    }
    else
    {
        side = 1;
        jump = dr;
    }
    if (jump * direction < last_jump * direction)
        return 1; // the jump shrank: no pole
    last_jump = jump;
    return search.x_mid - search.x_lo < x_tolerance ? 2 : 0;
}

int OptimumEvaluator::Decide(GoldenSectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    if (search.f1 * direction > search.f2 * direction)
    {
        side = 0;
        if (search.f1.IsInfinite())
            return 2;
        return search.x2 - search.x0 < x_tolerance ? 2 : 0;
    }
    side = 1;
    if (search.f2.IsInfinite())
        return 2;
    return search.x3 - search.x1 < x_tolerance ? 2 : 0;
}

int SignChangeEvaluator::Decide(GoldenSectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    const KRReal margin(-1e-8);
    if (search.f1 * direction > search.f2 * direction)
    {
        side = 0;
        if (search.f1 * direction > margin)
            return 2;
        return search.x2 - search.x0 < x_tolerance ? 1 : 0;
    }
    side = 1;
    if (search.f2 * direction > margin)
        return 2;
    return search.x3 - search.x1 < x_tolerance ? 1 : 0;
}

int OneSidedAsymptoteEvaluator::Decide(GoldenSectionSearch& search, int& side)
{
    if (!IsUsableTolerance(x_tolerance))
        return 1;
    int verdict = 0;
    KRReal leftSlope;
    KRReal rightSlope;
    if (search.f1 * direction > search.f2 * direction)
    {
        side = 0;
        if (search.f1.IsInfinite())
            return 2;
        verdict = search.x2 - search.x0 < x_tolerance ? 2 : 0;
        leftSlope = (search.f1 - search.f0) * (search.x1 - search.x0).Reciprocal();
        rightSlope = (search.f3 - search.f1) * (search.x3 - search.x1).Reciprocal();
    }
    else
    {
        side = 1;
        if (search.f2.IsInfinite())
            return 2;
        verdict = search.x3 - search.x1 < x_tolerance ? 2 : 0;
        leftSlope = (search.f2 - search.f0) * (search.x2 - search.x0).Reciprocal();
        rightSlope = (search.f3 - search.f2) * (search.x3 - search.x2).Reciprocal();
    }
    const KRReal bend = KRReal(0.5) * (leftSlope - rightSlope) * direction * (search.x3 - search.x0).Reciprocal();
    if (bend < curvature)
        return 1; // the bend flattened: a finite optimum, not a blow-up
    curvature = bend;
    return verdict;
}
