#include "engine/numeric/RootFinders.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/numeric/BracketFinders.h"
#include "engine/numeric/BracketedSearch.h"
#include "engine/numeric/KRFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool IsUsableRootTolerance(const KRReal& tolerance)
{
    return tolerance.IsFinite() && tolerance.value > 0.0;
}

// ---------------------------------------------------------------------------------------
// RootFinder

RootFinder::RootFinder(KRFunction& function, const KRReal& lower, const KRReal& upper, const KRReal& xTolerance,
                       const KRReal& valueTolerance)
    : function(function), x_tolerance(xTolerance), value_tolerance(valueTolerance), range(lower, upper)
{
}

bool RootFinder::TolerancesUsable() const
{
    return IsUsableRootTolerance(x_tolerance) && IsUsableRootTolerance(value_tolerance);
}

int RootFinder::FindBracket(KRRealRange& bracket)
{
    if (!TolerancesUsable())
        return 1;
    const KRRealRange defined = function.DefinedRange(range.lower, range.upper, x_tolerance);
    const KRReal h = KRReal(0.02) * (defined.upper - defined.lower);
    // The walker itself refuses a step that could never carry it to the end, so the walk
    // is bounded; the cancel hook is polled once per position.
    RootBracketFinder walker(function, defined.lower, defined.upper, h, KRReal(0.01), KRReal(0.1), x_tolerance);
    while (walker.Step() == 1)
    {
        CheckAlgebraCancel();
        KRRealRange found;
        if (walker.CheckBracket(found) == 2)
        {
            bracket = found;
            return 2;
        }
    }
    return 1;
}

int RootFinder::FindRootInRange(KRReal& root)
{
    KRRealRange bracket;
    if (FindBracket(bracket) != 2)
        return 1;
    return FindRootBetween(bracket.lower, bracket.upper, root);
}

// ---------------------------------------------------------------------------------------
// BisectionRootFinder

int BisectionRootFinder::FindRootBetween(const KRReal& a, const KRReal& b, KRReal& root)
{
    if (!TolerancesUsable())
        return 1;
    CheckAlgebraCancel();
    RootEvaluator evaluator(x_tolerance, value_tolerance);
    BisectionSearch search(a, b, function, evaluator);
    // The search stops after kMaxSearchSteps steps at the latest.
    const int verdict = search.Run();
    if (verdict == 2)
        root = search.x_mid;
    return verdict == 2 ? 2 : 1;
}

// ---------------------------------------------------------------------------------------
// UnknownDomainRootFinder

UnknownDomainRootFinder::UnknownDomainRootFinder(KRFunction& function, const KRReal& lower, const KRReal& upper,
                                                 const KRReal& xTolerance, const KRReal& valueTolerance,
                                                 int attempts, const KRReal& growth, int domain)
    : function(function), x_tolerance(xTolerance), value_tolerance(valueTolerance), range(lower, upper),
      attempts(attempts), growth(growth), domain(domain)
{
}

void UnknownDomainRootFinder::ClampRangeToDomain()
{
    const KRReal width = range.upper - range.lower;
    const KRReal zero(0.0);
    const KRReal half = KRReal(0.5) * width;
    if (domain == RootDomainNonNegative)
    {
        if (range.lower < zero)
        {
            range.lower = zero;
            if (range.upper < half)
                range.upper = half;
        }
    }
    else if (domain == RootDomainNonPositive)
    {
        if (range.upper > zero)
        {
            range.upper = zero;
            if (range.lower > -half)
                range.lower = -half;
        }
    }
}

int UnknownDomainRootFinder::FindRoot(KRReal& root)
{
    if (domain == RootDomainAngle)
    {
        range = KRRealRange(KRReal(0.0), KRReal(std::numbers::pi));
        return SearchRange(range.lower, range.upper, x_tolerance, value_tolerance, root);
    }
    int verdict = 1;
    const int limit = std::min(attempts, kMaxAttempts);
    for (int k = 0; k < limit && verdict != 2; ++k)
    {
        CheckAlgebraCancel();
        // A growth that is not a positive number turns the tolerances unusable, and an
        // unusable tolerance stays so: no later attempt could end.
        if (!IsUsableRootTolerance(x_tolerance) || !IsUsableRootTolerance(value_tolerance))
            break;
        ClampRangeToDomain();
        verdict = SearchRange(range.lower, range.upper, x_tolerance, value_tolerance, root);
        range = KRRealRange::ScaleAboutCentre(range, growth);
        x_tolerance = x_tolerance * growth;
        value_tolerance = value_tolerance * growth;
    }
    return verdict;
}

// ---------------------------------------------------------------------------------------
// UnknownDomainBisectionRootFinder

UnknownDomainBisectionRootFinder::UnknownDomainBisectionRootFinder(KRFunction& function, const KRReal& lower,
                                                                   const KRReal& upper, const KRReal& xTolerance,
                                                                   const KRReal& valueTolerance, int attempts,
                                                                   const KRReal& growth, int domain)
    : UnknownDomainRootFinder(function, lower, upper, xTolerance, valueTolerance, attempts, growth, domain),
      inner_(function, lower, upper, xTolerance, valueTolerance)
{
}

int UnknownDomainBisectionRootFinder::SearchRange(const KRReal& lower, const KRReal& upper, const KRReal& xTolerance,
                                                  const KRReal& valueTolerance, KRReal& root)
{
    inner_.range = KRRealRange(lower, upper);
    inner_.x_tolerance = xTolerance;
    inner_.value_tolerance = valueTolerance;
    return inner_.FindRootInRange(root);
}
