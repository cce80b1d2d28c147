// Bisection and golden-section searches with their six evaluators.

#include "engine/numeric/BracketedSearch.h"

#include "CountingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_BracketedSearchTest {

namespace
{
const KRReal kTol(1e-6);

CountingFunction Line(double slope, double offset)
{
    return CountingFunction([=](const KRReal& x) { return KRReal(slope * x.value + offset); });
}

// A pole at p: 1/(x - p), infinite exactly at p.
CountingFunction Pole(double p)
{
    return CountingFunction([=](const KRReal& x) { return (x - KRReal(p)).Reciprocal(); });
}
} // namespace

TEST(GoldenSectionSearchTest, PlacesTheInnerPointsByTheFixedWeights)
{
    CountingFunction f = Line(1.0, 0.0);
    OptimumEvaluator evaluator(kTol, 1);
    GoldenSectionSearch first(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_DOUBLE_EQ(first.x1.value, 0.38197);
    EXPECT_NEAR(first.x2.value, 0.618039, 1e-6);
    EXPECT_EQ(f.calls, 4);
    EXPECT_EQ(first.f2, first.x2);

    GoldenSectionSearch second(KRReal(0.0), KRReal(0.5), KRReal(1.0), f, evaluator);
    EXPECT_DOUBLE_EQ(second.x2.value, 0.61803 * 0.5 + 0.38197);
    EXPECT_EQ(f.calls, 8);

    GoldenSectionSearch third(KRReal(0.0), KRReal(0.5), KRReal(1.0), KRReal(7.0), KRReal(8.0), KRReal(9.0), f,
                              evaluator);
    EXPECT_EQ(f.calls, 9);
    EXPECT_EQ(third.f0, KRReal(7.0));
    EXPECT_EQ(third.f1, KRReal(8.0));
    EXPECT_EQ(third.f3, KRReal(9.0));
}

TEST(GoldenSectionSearchTest, StepsMoveTheBracketAndEvaluateOnce)
{
    // s = +1 on a rising line: the upper part is kept.
    CountingFunction f = Line(1.0, 0.0);
    OptimumEvaluator up(KRReal(1e-3), 1);
    GoldenSectionSearch search(KRReal(0.0), KRReal(1.0), f, up);
    const KRReal oldX1 = search.x1, oldX2 = search.x2;
    EXPECT_EQ(search.Step(), 0);
    EXPECT_EQ(search.x0, oldX1);
    EXPECT_EQ(search.x1, oldX2);
    EXPECT_DOUBLE_EQ(search.x2.value, 0.61803 * oldX2.value + 0.38197);
    EXPECT_EQ(f.calls, 5);

    // s = -1: the lower part is kept; the new x1 is at the small weight towards the new x2.
    CountingFunction g = Line(1.0, 0.0);
    OptimumEvaluator down(KRReal(1e-3), -1);
    GoldenSectionSearch lower(KRReal(0.0), KRReal(1.0), g, down);
    const KRReal gX1 = lower.x1, gX2 = lower.x2;
    EXPECT_EQ(lower.Step(), 0);
    EXPECT_EQ(lower.x3, gX2);
    EXPECT_EQ(lower.x2, gX1);
    EXPECT_DOUBLE_EQ(lower.x1.value, 0.38197 * gX1.value);
    EXPECT_EQ(g.calls, 5);
}

TEST(BisectionSearchTest, FindsARootWithinTheTolerance)
{
    CountingFunction f([](const KRReal& x) { return x * x - KRReal(2.0); });
    RootEvaluator evaluator(kTol, KRReal(1e-12));
    BisectionSearch search(KRReal(0.0), KRReal(2.0), f, evaluator);
    EXPECT_EQ(f.calls, 2);
    EXPECT_EQ(search.x_mid, KRReal(0.0));
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x_mid.value, std::sqrt(2.0), 2e-6);
    EXPECT_LT(f.calls, 2 + 30);
}

TEST(BisectionSearchTest, RootSearchWithoutSignChangeEndsNearTheUpperEnd)
{
    CountingFunction f = Line(0.0, 1.0);
    RootEvaluator evaluator(KRReal(1e-4), KRReal(1e-12));
    BisectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x_mid.value, 1.0, 2e-4);
}

TEST(BisectionSearchTest, ExactZeroAtTheMidpointEndsAtOnce)
{
    CountingFunction f = Line(1.0, -1.0);
    RootEvaluator evaluator(kTol, KRReal(1e-12));
    BisectionSearch search(KRReal(0.0), KRReal(2.0), f, evaluator);
    EXPECT_EQ(search.Step(), 2);
    EXPECT_EQ(search.x_mid, KRReal(1.0));
    // the step that decided moved nothing
    EXPECT_EQ(search.x_lo, KRReal(0.0));
    EXPECT_EQ(search.x_hi, KRReal(2.0));
}

TEST(BisectionSearchTest, RootSearchFailsOnAnUndefinedMidpoint)
{
    CountingFunction f([](const KRReal&) { return SpecialReal(KRReal::Indeterminate); });
    RootEvaluator evaluator(kTol, KRReal(1e-12));
    BisectionSearch search(KRReal(0.0), KRReal(1.0), KRReal(-1.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Run(), 1);
    EXPECT_EQ(f.calls, 1);
}

TEST(BisectionSearchTest, DomainBoundaryOfASquareRoot)
{
    CountingFunction f([](const KRReal& x) { return sqrt(KRReal(1.0) - x); });
    DomainBoundaryEvaluator evaluator(kTol);
    BisectionSearch search(KRReal(0.0), KRReal(3.0), f, evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x_mid.value, 1.0, 2e-6);
    EXPECT_FALSE(search.f_lo.IsIndeterminate());
    EXPECT_TRUE(search.f_hi.IsIndeterminate());
}

TEST(BisectionSearchTest, DomainBoundaryOfAnEverywhereDefinedFunctionIsTheUpperEnd)
{
    CountingFunction f = Line(1.0, 0.0);
    DomainBoundaryEvaluator evaluator(kTol);
    BisectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x_mid.value, 1.0, 2e-6);
}

TEST(BisectionSearchTest, TwoSidedAsymptoteFindsAPole)
{
    // 1/(x - 0.3) jumps from very negative to very positive across 0.3: direction +1.
    CountingFunction f = Pole(0.3);
    TwoSidedAsymptoteEvaluator evaluator(KRReal(0.0), kTol, 1);
    BisectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x_mid.value, 0.3, 2e-6);
    EXPECT_GT(evaluator.last_jump.value, 1e5);
}

TEST(BisectionSearchTest, TwoSidedAsymptoteFailsWhenTheFunctionRisesThroughTheBracket)
{
    CountingFunction f = Line(1.0, 0.0);
    TwoSidedAsymptoteEvaluator evaluator(KRReal(0.0), kTol, 1);
    BisectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Run(), 1);
    EXPECT_EQ(f.calls, 3);
}

TEST(BisectionSearchTest, TwoSidedAsymptoteFailsOnIndeterminateAndFindsInfinite)
{
    CountingFunction undefined([](const KRReal&) { return SpecialReal(KRReal::Indeterminate); });
    TwoSidedAsymptoteEvaluator first(KRReal(0.0), kTol, 1);
    BisectionSearch a(KRReal(0.0), KRReal(1.0), KRReal(0.0), KRReal(0.0), undefined, first);
    EXPECT_EQ(a.Run(), 1);

    CountingFunction infinite([](const KRReal&) { return SpecialReal(KRReal::PlusInfinity); });
    TwoSidedAsymptoteEvaluator second(KRReal(0.0), kTol, 1);
    BisectionSearch b(KRReal(0.0), KRReal(1.0), KRReal(0.0), KRReal(0.0), infinite, second);
    EXPECT_EQ(b.Run(), 2);
    EXPECT_EQ(b.x_mid, KRReal(0.5));
}

TEST(GoldenSectionSearchTest, FindsAMinimumAndAMaximum)
{
    CountingFunction f([](const KRReal& x) { return (x - KRReal(0.7)) * (x - KRReal(0.7)); });
    OptimumEvaluator minimum(KRReal(1e-6), -1);
    GoldenSectionSearch search(KRReal(0.0), KRReal(2.0), f, minimum);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x1.value, 0.7, 1e-5);
    // one evaluation per step after the four of the constructor
    EXPECT_LT(f.calls, 4 + 40);

    CountingFunction g([](const KRReal& x) { return sin(x); });
    OptimumEvaluator maximum(KRReal(1e-6), 1);
    GoldenSectionSearch peak(KRReal(0.0), KRReal(3.0), g, maximum);
    EXPECT_EQ(peak.Run(), 2);
    EXPECT_NEAR(peak.x1.value, M_PI / 2, 1e-5);
}

TEST(GoldenSectionSearchTest, OptimumKeepsTheUpperPartOnEqualValues)
{
    CountingFunction f = Line(0.0, 5.0);
    OptimumEvaluator evaluator(KRReal(1e-3), 1);
    GoldenSectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    const KRReal oldX1 = search.x1;
    EXPECT_EQ(search.Step(), 0);
    EXPECT_EQ(search.x0, oldX1);
    EXPECT_EQ(search.x3, KRReal(1.0));
}

TEST(GoldenSectionSearchTest, OptimumFindsAnInfiniteInnerValue)
{
    CountingFunction f([](const KRReal& x) { return x.value > 0.5 ? SpecialReal(KRReal::PlusInfinity) : x; });
    OptimumEvaluator evaluator(kTol, 1);
    GoldenSectionSearch search(KRReal(0.0), KRReal(1.0), f, evaluator);
    EXPECT_EQ(search.Step(), 2);
}

TEST(GoldenSectionSearchTest, SignChangeSucceedsNearZeroAndFailsBelow)
{
    // -(x - 0.5)^2 + 0.01 crosses zero: pushing it up finds a non-negative value.
    CountingFunction crossing([](const KRReal& x) {
        return KRReal(0.01) - (x - KRReal(0.5)) * (x - KRReal(0.5));
    });
    SignChangeEvaluator up(kTol, 1);
    GoldenSectionSearch a(KRReal(0.0), KRReal(2.0), crossing, up);
    EXPECT_EQ(a.Run(), 2);
    EXPECT_GT(a.f1.value > a.f2.value ? a.f1.value : a.f2.value, -1e-8);

    // Stays below -1e-8: fails once the kept part is narrower than the tolerance.
    CountingFunction below([](const KRReal& x) { return KRReal(-1.0) - (x - KRReal(0.5)) * (x - KRReal(0.5)); });
    SignChangeEvaluator stuck(KRReal(1e-3), 1);
    GoldenSectionSearch b(KRReal(0.0), KRReal(2.0), below, stuck);
    EXPECT_EQ(b.Run(), 1);
    EXPECT_LT(b.x3.value - b.x0.value, 1e-2);
}

TEST(GoldenSectionSearchTest, OneSidedAsymptoteFindsABlowUpAndRejectsAFiniteOptimum)
{
    // 1/(0.4 - x), undefined beyond 0.4: blows up at 0.4 from the left.
    CountingFunction blowUp([](const KRReal& x) {
        return x.value < 0.4 ? (KRReal(0.4) - x).Reciprocal() : SpecialReal(KRReal::Indeterminate);
    });
    OneSidedAsymptoteEvaluator found(KRReal(0.0), kTol, 1);
    GoldenSectionSearch a(KRReal(0.0), KRReal(1.0), blowUp, found);
    EXPECT_EQ(a.Run(), 2);
    EXPECT_NEAR(a.x1.value, 0.4, 1e-5);

    // A smooth hump: the bend flattens as the bracket narrows.
    CountingFunction hump([](const KRReal& x) { return KRReal(1.0) - (x - KRReal(0.4)) * (x - KRReal(0.4)); });
    OneSidedAsymptoteEvaluator flat(KRReal(0.0), kTol, 1);
    GoldenSectionSearch b(KRReal(0.0), KRReal(1.0), hump, flat);
    EXPECT_EQ(b.Run(), 1);
}

// Tolerances that would never end a search fail at once instead of looping.
TEST(BracketedSearchTest, UnusableTolerancesFailAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const KRReal tolerances[] = {KRReal(0.0), KRReal(-1e-6), KRReal(nan), KRReal(HUGE_VAL),
                                 SpecialReal(KRReal::PlusInfinity), SpecialReal(KRReal::Indeterminate)};
    for (const KRReal& tolerance : tolerances)
    {
        CountingFunction f = Line(0.0, 1.0);
        RootEvaluator root(tolerance, KRReal(1e-12));
        DomainBoundaryEvaluator domain(tolerance);
        TwoSidedAsymptoteEvaluator pole(KRReal(0.0), tolerance, 1);
        for (BisectionEvaluator* evaluator : {static_cast<BisectionEvaluator*>(&root),
                                              static_cast<BisectionEvaluator*>(&domain),
                                              static_cast<BisectionEvaluator*>(&pole)})
        {
            BisectionSearch search(KRReal(0.0), KRReal(1.0), f, *evaluator);
            EXPECT_EQ(search.Run(), 1) << tolerance.value;
        }
        OptimumEvaluator optimum(tolerance, 1);
        SignChangeEvaluator sign(tolerance, 1);
        OneSidedAsymptoteEvaluator blowUp(KRReal(0.0), tolerance, 1);
        for (GoldenSectionEvaluator* evaluator : {static_cast<GoldenSectionEvaluator*>(&optimum),
                                                  static_cast<GoldenSectionEvaluator*>(&sign),
                                                  static_cast<GoldenSectionEvaluator*>(&blowUp)})
        {
            GoldenSectionSearch search(KRReal(0.0), KRReal(1.0), f, *evaluator);
            EXPECT_EQ(search.Run(), 1) << tolerance.value;
        }
    }
}

// A bracket whose ends are not numbers never narrows: the step cap ends the search.
TEST(BracketedSearchTest, AStepCapEndsASearchThatNeverNarrows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CountingFunction f = Line(1.0, 0.0);
    DomainBoundaryEvaluator domain(kTol);
    BisectionSearch bisection(KRReal(nan), KRReal(1.0), f, domain);
    EXPECT_EQ(bisection.Run(), 1);
    EXPECT_EQ(f.calls, 2 + kMaxSearchSteps);

    CountingFunction g = Line(1.0, 0.0);
    OptimumEvaluator optimum(kTol, 1);
    GoldenSectionSearch golden(KRReal(nan), KRReal(1.0), g, optimum);
    EXPECT_EQ(golden.Run(), 1);
    EXPECT_EQ(g.calls, 4 + kMaxSearchSteps);
}

}  // namespace file_BracketedSearchTest
