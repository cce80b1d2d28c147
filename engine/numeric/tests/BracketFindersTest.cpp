// Bracket walkers and the minimum search over an interval.

#include "engine/numeric/BracketFinders.h"

#include "CountingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_BracketFindersTest {

namespace
{
const double kPi = 3.14159265358979323846;
const KRReal kTol(1e-6);

CountingFunction Parabola(double centre)
{
    return CountingFunction([=](const KRReal& x) { return (x - KRReal(centre)) * (x - KRReal(centre)); });
}

// Counts the refinements a global search asks for.
class CountingMinFinder : public GoldenSectionMinFinder
{
public:
    using GoldenSectionMinFinder::GoldenSectionMinFinder;
    int Find(const KRReal& a, const KRReal& b, const KRReal& c, KRReal& x, KRReal& value) override
    {
        ++finds;
        return GoldenSectionMinFinder::Find(a, b, c, x, value);
    }
    int finds = 0;
};

void SetWindow(FunctionWalker& walker, double t0, double t1, double t2)
{
    walker.SetPoint(0, KRReal(t0));
    walker.SetPoint(1, KRReal(t1));
    walker.SetPoint(2, KRReal(t2));
}
} // namespace

TEST(MinFinderTest, FindsTheMinimumOfAParabola)
{
    CountingFunction f = Parabola(1.0);
    GoldenSectionMinFinder finder(f, KRReal(-3.0), KRReal(3.0), -1, kTol);
    KRReal x, value;
    EXPECT_EQ(finder.FindGlobalMinimum(x, value), 2);
    EXPECT_NEAR(x.value, 1.0, 1e-5);
    EXPECT_NEAR(value.value, 0.0, 1e-9);
}

TEST(MinFinderTest, WithoutAnInteriorMinimumGivesTheBetterEnd)
{
    CountingFunction f([](const KRReal& x) { return x; });
    GoldenSectionMinFinder finder(f, KRReal(0.0), KRReal(5.0), -1, kTol);
    KRReal x(7.0), value(7.0);
    EXPECT_EQ(finder.FindGlobalMinimum(x, value), 1);
    EXPECT_EQ(x, KRReal(0.0));
    EXPECT_EQ(value, KRReal(0.0));
}

TEST(MinFinderTest, AnEndPointBelowTheInteriorMinimumWins)
{
    // A local minimum at 1 (value 0) and a lower value at the right end.
    CountingFunction f([](const KRReal& x) { return (x - KRReal(1.0)) * (x - KRReal(1.0)) * (KRReal(4.0) - x); });
    GoldenSectionMinFinder finder(f, KRReal(0.0), KRReal(6.0), -1, kTol);
    KRReal x, value;
    EXPECT_EQ(finder.FindGlobalMinimum(x, value), 2);
    EXPECT_EQ(x, KRReal(6.0));
    EXPECT_EQ(value, KRReal(-50.0));
}

TEST(MinFinderTest, AMaximumSearchWeighsTheEndsTowardsTheMaximum)
{
    // x^3 - x on [-2, 2]: a local maximum at -1/sqrt(3), the greatest value at the upper end
    // and the least at the lower one.
    CountingFunction cubic([](const KRReal& x) { return x * x * x - x; });
    GoldenSectionMinFinder withMaximum(cubic, KRReal(-2.0), KRReal(2.0), 1, kTol);
    KRReal x, value;
    EXPECT_EQ(withMaximum.FindGlobalMinimum(x, value), 2);
    EXPECT_EQ(x, KRReal(2.0));
    EXPECT_EQ(value, KRReal(6.0));

    // Without an interior maximum the greater end.
    CountingFunction line([](const KRReal& x) { return -x; });
    GoldenSectionMinFinder withoutMaximum(line, KRReal(0.0), KRReal(5.0), 1, kTol);
    EXPECT_EQ(withoutMaximum.FindGlobalMinimum(x, value), 1);
    EXPECT_EQ(x, KRReal(0.0));
    EXPECT_EQ(value, KRReal(0.0));
}

TEST(MinFinderTest, RefinesEveryInteriorMinimum)
{
    CountingFunction f([](const KRReal& x) { return cos(x); });
    CountingMinFinder finder(f, KRReal(0.0), KRReal(4 * kPi), -1, kTol);
    KRReal x, value;
    EXPECT_EQ(finder.FindGlobalMinimum(x, value), 2);
    EXPECT_GE(finder.finds, 2);
    EXPECT_NEAR(value.value, -1.0, 1e-9);
    EXPECT_TRUE(std::fabs(x.value - kPi) < 1e-5 || std::fabs(x.value - 3 * kPi) < 1e-5) << x.value;
}

TEST(MinFinderTest, SearchesOnlyTheDefinedPart)
{
    double lowestSearched = 0.0;
    int undefinedAfterDomain = 0;
    CountingFunction f([&](const KRReal& x) {
        if (x.value < 0.0)
        {
            ++undefinedAfterDomain;
            return SpecialReal(KRReal::Indeterminate);
        }
        lowestSearched = std::min(lowestSearched, x.value);
        return (x - KRReal(1.0)) * (x - KRReal(1.0));
    });
    GoldenSectionMinFinder finder(f, KRReal(-3.0), KRReal(3.0), -1, kTol);
    KRReal x, value;
    EXPECT_EQ(finder.FindGlobalMinimum(x, value), 2);
    EXPECT_NEAR(x.value, 1.0, 1e-5);
    // the only undefined samples are those of the domain search: the left end and the
    // bisection midpoints that fell below 0
    EXPECT_LE(undefinedAfterDomain, 1 + 25);
}

TEST(MinFinderTest, AnUnusableToleranceStillGivesAnEndPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const KRReal& tolerance : {KRReal(0.0), KRReal(-1.0), KRReal(nan)})
    {
        CountingFunction f = Parabola(1.0);
        GoldenSectionMinFinder finder(f, KRReal(-3.0), KRReal(3.0), -1, tolerance);
        KRReal x, value;
        EXPECT_EQ(finder.FindGlobalMinimum(x, value), 1) << tolerance.value;
        EXPECT_EQ(x, KRReal(3.0)) << tolerance.value;
        EXPECT_EQ(value, KRReal(4.0)) << tolerance.value;
        EXPECT_LT(f.calls, 1000);
    }
}

TEST(MinBracketFinderTest, CheckBracketNeedsAStrictTop)
{
    CountingFunction f([](const KRReal& x) { return x.value > 0.5 ? KRReal(1.0) : x; });
    MinBracketFinder maxima(f, KRReal(0.0), KRReal(1.0), 1, KRReal(0.1), KRReal(0.01), KRReal(0.1), kTol);
    SetWindow(maxima, 0.2, 0.7, 0.6); // values 0.2, 1, 1: two equal tops
    EXPECT_EQ(maxima.CheckBracket(), 1);
    SetWindow(maxima, 0.2, 0.7, 0.4);
    EXPECT_EQ(maxima.CheckBracket(), 2);

    MinBracketFinder minima(f, KRReal(0.0), KRReal(1.0), -1, KRReal(0.1), KRReal(0.01), KRReal(0.1), kTol);
    SetWindow(minima, 0.4, 0.1, 0.3);
    EXPECT_EQ(minima.CheckBracket(), 2);
    SetWindow(minima, 0.2, 0.7, 0.4);
    EXPECT_EQ(minima.CheckBracket(), 1);
}

TEST(BracketWalkerTest, ClassifiesByTheRelativeDeviationOfTheMiddle)
{
    struct Case
    {
        const char* name;
        double f0, f1, f2, grow, shrink;
        int want;
    };
    const Case cases[] = {
        {"straight", 1.0, 2.0, 3.0, 0.01, 0.1, 1},
        {"bent", 1.0, 2.0, 1.0, 0.01, 0.1, -1},      // deviation 0.5
        {"between", 1.0, 2.0, 2.8, 0.01, 0.1, 0},     // deviation 0.05
        {"zero middle, B < 1", 1.0, 0.0, 1.0, 0.01, 0.5, -1},
        {"zero middle, B > 1", 1.0, 0.0, 1.0, 0.01, 2.0, 0},
        {"all zero", 0.0, 0.0, 0.0, 0.01, 0.5, 0}, // indeterminate deviation keeps the step
    };
    for (const Case& c : cases)
    {
        const double values[] = {c.f0, c.f1, c.f2};
        CountingFunction f([&](const KRReal& x) { return KRReal(values[static_cast<int>(x.value)]); });
        MinBracketFinder walker(f, KRReal(0.0), KRReal(2.0), -1, KRReal(0.1), KRReal(c.grow), KRReal(c.shrink), kTol);
        SetWindow(walker, 0.0, 1.0, 2.0);
        EXPECT_EQ(walker.Classify(), c.want) << c.name;
    }
}

TEST(ApproximateMaxMinFinderTest, SkipsTheSteepFlanksOfPoles)
{
    CountingFunction f([](const KRReal& x) { return tan(x); });
    ApproximateMaxMinFinder finder(f, KRReal(-1.5), KRReal(1.5), KRReal(0.03), KRReal(0.01), KRReal(0.1), kTol);
    KRReal minimum(0.0), maximum(0.0);
    finder.FindRange(minimum, maximum);
    EXPECT_LT(std::fabs(minimum.value), 14.1);
    EXPECT_LT(std::fabs(maximum.value), 14.1);
    EXPECT_LT(minimum.value, -5.0);
    EXPECT_GT(maximum.value, 5.0);
}

TEST(ApproximateMaxMinFinderTest, LeavesTheOutputsWithoutAUsableSample)
{
    KRReal minimum(-7.0), maximum(7.0);
    CountingFunction f([](const KRReal& x) { return x; });
    ApproximateMaxMinFinder noSearch(f, KRReal(0.0), KRReal(1.0), KRReal(0.1), KRReal(0.01), KRReal(0.1), KRReal(1e-9));
    noSearch.FindRange(minimum, maximum);
    EXPECT_EQ(f.calls, 1);

    CountingFunction undefined([](const KRReal&) { return SpecialReal(KRReal::Indeterminate); });
    ApproximateMaxMinFinder none(undefined, KRReal(0.0), KRReal(1.0), KRReal(0.1), KRReal(0.01), KRReal(0.1), kTol);
    none.FindRange(minimum, maximum);

    ApproximateMaxMinFinder stuck(f, KRReal(0.0), KRReal(1.0), KRReal(0.0), KRReal(0.01), KRReal(0.1), kTol);
    stuck.FindRange(minimum, maximum);
    EXPECT_EQ(minimum, KRReal(-7.0));
    EXPECT_EQ(maximum, KRReal(7.0));
}

TEST(RootBracketFinderTest, FindsASignChangeAndADipAcrossZero)
{
    CountingFunction line([](const KRReal& x) { return x - KRReal(0.33); });
    RootBracketFinder walker(line, KRReal(0.0), KRReal(1.0), KRReal(0.02), KRReal(0.01), KRReal(0.1), kTol);
    KRRealRange bracket(KRReal(-9.0), KRReal(-9.0));
    int found = 1;
    while (found != 2 && walker.Step() == 1)
        found = walker.CheckBracket(bracket);
    ASSERT_EQ(found, 2);
    EXPECT_LE(bracket.lower.value, 0.33);
    EXPECT_GE(bracket.upper.value, 0.33);

    // A parabola that dips just below zero between two samples.
    CountingFunction dip([](const KRReal& x) { return (x - KRReal(0.5)) * (x - KRReal(0.5)) - KRReal(1e-4); });
    RootBracketFinder dipWalker(dip, KRReal(0.4), KRReal(0.6), KRReal(0.1), KRReal(0.01), KRReal(0.1), kTol);
    SetWindow(dipWalker, 0.4, 0.5, 0.6); // values (+, -, +)
    EXPECT_EQ(dipWalker.CheckBracket(bracket), 2);
    EXPECT_EQ(bracket.lower, KRReal(0.4));
    EXPECT_EQ(bracket.upper, KRReal(0.5));

    CountingFunction nearDip([](const KRReal& x) { return (x - KRReal(0.53)) * (x - KRReal(0.53)) - KRReal(1e-6); });
    RootBracketFinder nearWalker(nearDip, KRReal(0.4), KRReal(0.6), KRReal(0.1), KRReal(0.01), KRReal(0.1), kTol);
    SetWindow(nearWalker, 0.4, 0.5, 0.6); // all three values positive, the middle lowest
    EXPECT_EQ(nearWalker.CheckBracket(bracket), 2);
    EXPECT_EQ(bracket.lower, KRReal(0.4));
    // the bracket ends at the search's first inner point, whichever point reached zero
    EXPECT_GT(bracket.upper.value, 0.4);
    EXPECT_LT(bracket.upper.value, 0.6);

    CountingFunction positive([](const KRReal& x) { return x * x + KRReal(1.0); });
    RootBracketFinder noRoot(positive, KRReal(-1.0), KRReal(1.0), KRReal(0.04), KRReal(0.01), KRReal(0.1), kTol);
    int steps = 0;
    while (noRoot.Step() == 1)
    {
        ++steps;
        EXPECT_EQ(noRoot.CheckBracket(bracket), 1);
    }
    EXPECT_GT(steps, 0);
}

}  // namespace file_BracketFindersTest
