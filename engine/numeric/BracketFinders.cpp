#include "engine/numeric/BracketFinders.h"

#include "engine/numeric/BracketedSearch.h"
#include "engine/numeric/KRFunction.h"

#include <cmath>

namespace
{
bool IsFiniteNumberInBracketFinders(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}
} // namespace

BracketWalker::BracketWalker(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h,
                             bool restart, const KRReal& growThreshold, const KRReal& shrinkThreshold,
                             const KRReal& tolerance)
    : FunctionWalker(function, start, end, h, restart), growThreshold_(growThreshold),
      shrinkThreshold_(shrinkThreshold), tolerance_(tolerance)
{
}

int BracketWalker::Classify()
{
    // A middle value near 0 makes the deviation infinite (or indeterminate), never below A;
    // against B only the doubles are compared, so infinity (1.0) shrinks when B < 1.
    const KRReal deviation = fabs(f_[1] - (f_[0] + f_[2]) * KRReal(0.5)) * fabs(f_[1]).Reciprocal();
    if (deviation < growThreshold_)
        return 1;
    if (deviation > shrinkThreshold_)
        return -1;
    return 0;
}

RootBracketFinder::RootBracketFinder(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h,
                                     const KRReal& growThreshold, const KRReal& shrinkThreshold,
                                     const KRReal& tolerance)
    : BracketWalker(function, start, end, h, true, growThreshold, shrinkThreshold, tolerance)
{
}

int RootBracketFinder::CheckBracket(KRRealRange& bracket)
{
    const KRReal zero(0.0);
    int direction = 0;
    if (f_[0] > zero)
    {
        if (f_[1] < zero)
        {
            bracket = KRRealRange(t_[0], t_[1]);
            return 2;
        }
        if (f_[2] < zero)
        {
            bracket = KRRealRange(t_[1], t_[2]);
            return 2;
        }
        if (f_[1] < f_[0] - KRReal(1e-12) && f_[1] < f_[2] - KRReal(1e-12))
            direction = -1;
    }
    else
    {
        if (f_[1] > zero)
        {
            bracket = KRRealRange(t_[0], t_[1]);
            return 2;
        }
        if (f_[2] > zero)
        {
            bracket = KRRealRange(t_[1], t_[2]);
            return 2;
        }
        if (f_[1] > f_[0] - KRReal(1e-8) && f_[1] > f_[2] - KRReal(1e-8))
            direction = 1;
    }
    if (direction == 0)
        return 1;
    SignChangeEvaluator evaluator(tolerance_, direction);
    GoldenSectionSearch search(t_[0], t_[2], function_, evaluator);
    if (search.Run() != 2)
        return 1;
    bracket = KRRealRange(t_[0], search.x1);
    return 2;
}

MinBracketFinder::MinBracketFinder(KRFunction& function, const KRReal& start, const KRReal& end, int direction,
                                   const KRReal& h, const KRReal& growThreshold, const KRReal& shrinkThreshold,
                                   const KRReal& tolerance)
    : BracketWalker(function, start, end, h, false, growThreshold, shrinkThreshold, tolerance), direction_(direction)
{
}

int MinBracketFinder::CheckBracket() const
{
    const KRReal s(direction_);
    const KRReal middle = s * f_[1];
    return middle > s * f_[0] && middle > s * f_[2] ? 2 : 1;
}

ApproximateMaxMinFinder::ApproximateMaxMinFinder(KRFunction& function, const KRReal& start, const KRReal& end,
                                                 const KRReal& h, const KRReal& growThreshold,
                                                 const KRReal& shrinkThreshold, const KRReal& tolerance)
    : BracketWalker(function, start, end, h, false, growThreshold, shrinkThreshold, tolerance)
{
}

void ApproximateMaxMinFinder::FindRange(KRReal& minimum, KRReal& maximum)
{
    if (fabs(tolerance_) < KRReal(1e-8))
        return;
    bool found = false;
    while (Step() == 1)
    {
        if (!IsSlopeModerate() || !IsFiniteNumberInBracketFinders(f_[1]))
            continue;
        if (!found)
        {
            minimum = maximum = f_[1];
            found = true;
        }
        else if (f_[1] > maximum)
            maximum = f_[1];
        else if (f_[1] < minimum)
            minimum = f_[1];
    }
}

MinFinder::MinFinder(KRFunction& function, const KRReal& lower, const KRReal& upper, int direction,
                     const KRReal& tolerance)
    : function_(function), tolerance_(tolerance), range_(lower, upper), direction_(direction)
{
}

int MinFinder::FindGlobalMinimum(KRReal& x, KRReal& value)
{
    const KRRealRange defined = function_.DefinedRange(range_.lower, range_.upper, tolerance_);
    const KRReal h = KRReal(0.01) * (defined.upper - defined.lower);
    MinBracketFinder walker(function_, defined.lower, defined.upper, direction_, h, KRReal(0.1) * h,
                            KRReal(7.0) * h, tolerance_);
    const KRReal s(direction_);
    int result = 1;
    KRReal bestX, bestValue;
    while (walker.Step() == 1)
    {
        if (walker.CheckBracket() != 2)
            continue;
        KRReal candidateX, candidateValue;
        if (Find(walker.GetPosition(0), walker.GetPosition(1), walker.GetPosition(2), candidateX, candidateValue) != 2)
            continue;
        // Of two equal optima the first found stays.
        if (result == 1 || s * candidateValue > s * bestValue)
        {
            bestX = candidateX;
            bestValue = candidateValue;
            result = 2;
        }
    }
    const KRReal fa = function_.Evaluate(defined.lower);
    const KRReal fb = function_.Evaluate(defined.upper);
    // The ends are weighed in the asked direction too, so a maximum search does not take
    // the lower end; the comparison stays the kind-aware one for both directions.
    const auto better = [this](const KRReal& a, const KRReal& b) { return direction_ < 0 ? a < b : b < a; };
    if (result == 2)
    {
        if (better(fa, bestValue))
        {
            bestX = defined.lower;
            bestValue = fa;
        }
        if (better(fb, bestValue))
        {
            bestX = defined.upper;
            bestValue = fb;
        }
    }
    else
    {
        bestX = defined.upper;
        bestValue = fb;
        if (better(fa, fb))
        {
            bestX = defined.lower;
            bestValue = fa;
        }
    }
    x = bestX;
    value = bestValue;
    return result;
}

int GoldenSectionMinFinder::Find(const KRReal& a, const KRReal& b, const KRReal& c, KRReal& x, KRReal& value)
{
    OptimumEvaluator evaluator(tolerance_, direction_);
    GoldenSectionSearch search(a, b, c, function_, evaluator);
    const int verdict = search.Run();
    if (verdict == 2)
    {
        x = search.x1;
        value = search.f1;
    }
    return verdict;
}
