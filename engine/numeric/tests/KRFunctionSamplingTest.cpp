// Exploring a function over an interval: sampled range, first defined point, defined range.

#include "engine/numeric/KRFunction.h"

#include "CountingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace file_KRFunctionSamplingTest {

namespace
{
const double kPi = 3.14159265358979323846;

// A function that records where it was sampled.
struct RecordingSin
{
    std::vector<double> xs;
    CountingFunction function{[this](const KRReal& x) {
        xs.push_back(x.value);
        return sin(x);
    }};
};

CountingFunction SqrtShifted(double shift)
{
    return CountingFunction([=](const KRReal& x) { return sqrt(x - KRReal(shift)); });
}

CountingFunction UnitCircle()
{
    return CountingFunction([](const KRReal& x) { return sqrt(KRReal(1.0) - x * x); });
}
} // namespace

TEST(KRFunctionSamplingTest, SampledRangeUsesFortyOneSamplesByDefault)
{
    RecordingSin f;
    const KRRealRange range = f.function.SampledRange(KRReal(0.0), KRReal(2 * kPi), KRReal(0.0));
    EXPECT_EQ(f.function.calls, 41);
    EXPECT_NEAR(range.lower.value, -1.0, 1e-9);
    EXPECT_NEAR(range.upper.value, 1.0, 1e-9);
}

TEST(KRFunctionSamplingTest, SampledRangeWithAGivenStep)
{
    RecordingSin f;
    const KRRealRange range = f.function.SampledRange(KRReal(0.0), KRReal(2 * kPi), KRReal(kPi));
    ASSERT_EQ(f.xs.size(), 3u);
    EXPECT_DOUBLE_EQ(f.xs[0], 0.0);
    EXPECT_DOUBLE_EQ(f.xs[1], kPi);
    EXPECT_DOUBLE_EQ(f.xs[2], 2 * kPi);
    EXPECT_NEAR(range.lower.value, 0.0, 1e-9);
    EXPECT_NEAR(range.upper.value, 0.0, 1e-9);
}

TEST(KRFunctionSamplingTest, SampledRangeSkipsInfiniteAndUndefinedSamples)
{
    CountingFunction reciprocal([](const KRReal& x) { return x.Reciprocal(); });
    const KRRealRange range = reciprocal.SampledRange(KRReal(-1.0), KRReal(1.0), KRReal(0.0));
    EXPECT_EQ(reciprocal.calls, 41);
    EXPECT_NEAR(range.lower.value, -20.0, 1e-6);
    EXPECT_NEAR(range.upper.value, 20.0, 1e-6);
    EXPECT_EQ(range.lower.kind, KRReal::Finite);
    EXPECT_EQ(range.upper.kind, KRReal::Finite);

    CountingFunction nowhere([](const KRReal&) { return SpecialReal(KRReal::Indeterminate); });
    const KRRealRange none = nowhere.SampledRange(KRReal(0.0), KRReal(1.0), KRReal(0.0));
    EXPECT_EQ(none.lower, KRReal(0.0));
    EXPECT_EQ(none.upper, KRReal(0.0));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    CountingFunction notANumber([=](const KRReal& x) { return x.value > 0.51 ? KRReal(nan) : x; });
    const KRRealRange part = notANumber.SampledRange(KRReal(0.0), KRReal(1.0), KRReal(0.0));
    EXPECT_EQ(part.lower, KRReal(0.0));
    EXPECT_NEAR(part.upper.value, 0.5, 1e-9);
}

// Steps that would never reach b, or would need too many samples, take the default spacing.
TEST(KRFunctionSamplingTest, SampledRangeFallsBackToTheDefaultStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const KRReal steps[] = {KRReal(-0.1), KRReal(nan), KRReal(HUGE_VAL), SpecialReal(KRReal::PlusInfinity),
                            SpecialReal(KRReal::Indeterminate), KRReal(1e-7), KRReal(5e-9)};
    for (const KRReal& step : steps)
    {
        CountingFunction f([](const KRReal& x) { return x; });
        const KRRealRange range = f.SampledRange(KRReal(0.0), KRReal(1.0), step);
        EXPECT_EQ(f.calls, 41) << step.value;
        EXPECT_NEAR(range.upper.value, 1.0, 1e-9) << step.value;
    }
    // The largest number of samples still taken with the step given.
    CountingFunction g([](const KRReal& x) { return x; });
    g.SampledRange(KRReal(0.0), KRReal(1.0), KRReal(1.0 / (KRFunction::kMaxSamples - 1)));
    EXPECT_GE(g.calls, KRFunction::kMaxSamples - 1);
    EXPECT_LE(g.calls, KRFunction::kMaxSamples);
}

TEST(KRFunctionSamplingTest, SampledRangeOverAnInfiniteOrInvertedIntervalSamplesNothing)
{
    CountingFunction f([](const KRReal& x) { return x; });
    const KRRealRange infinite = f.SampledRange(KRReal(0.0), SpecialReal(KRReal::PlusInfinity), KRReal(0.0));
    EXPECT_EQ(infinite.upper, KRReal(0.0));
    f.SampledRange(KRReal(-HUGE_VAL), KRReal(1.0), KRReal(0.1));
    f.SampledRange(KRReal(1.0), KRReal(0.0), KRReal(0.1));
    f.SampledRange(KRReal(1.0), KRReal(1.0 - 1e-9), KRReal(0.0));
    EXPECT_LE(f.calls, 41);
}

TEST(KRFunctionSamplingTest, FirstDefinedPoint)
{
    CountingFunction f = SqrtShifted(0.5);
    int status = 0;
    const KRReal x = f.FirstDefinedPoint(KRReal(0.0), KRReal(1.0), 50, status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(x.value, 26.0 / 51.0, 1e-12);
    EXPECT_EQ(f.calls, 26);

    CountingFunction g = SqrtShifted(0.5);
    const KRReal none = g.FirstDefinedPoint(KRReal(-2.0), KRReal(-1.0), 50, status);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(none.value, -2.0 + 50.0 / 51.0, 1e-12);
    EXPECT_EQ(g.calls, 50);

    CountingFunction h = SqrtShifted(0.5);
    EXPECT_EQ(h.FirstDefinedPoint(KRReal(-2.0), KRReal(-1.0), 0, status), KRReal(-2.0));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(h.calls, 0);
}

TEST(KRFunctionSamplingTest, DefinedRangeOfACircleFromUndefinedEnds)
{
    CountingFunction f = UnitCircle();
    const KRReal tolerance(1e-6);
    const KRRealRange range = f.DefinedRange(KRReal(-5.0), KRReal(5.0), tolerance);
    EXPECT_GE(range.lower.value, -1.0);
    EXPECT_LT(range.lower.value, -1.0 + 1e-6);
    EXPECT_LE(range.upper.value, 1.0);
    EXPECT_GT(range.upper.value, 1.0 - 1e-6);
    EXPECT_FALSE(sqrt(KRReal(1.0) - range.lower * range.lower).IsIndeterminate());
    EXPECT_FALSE(sqrt(KRReal(1.0) - range.upper * range.upper).IsIndeterminate());
    // two ends, 21 probes up to the first defined one, and one evaluation per bisection step
    // (each of the two searches halves a bracket of about 4.1 down to 1e-6: 23 steps)
    EXPECT_LE(f.calls, 2 + 21 + 2 * 23);
}

TEST(KRFunctionSamplingTest, DefinedRangeWithOneUndefinedEnd)
{
    struct Case
    {
        const char* name;
        CountingFunction function;
        double a, b, wantLower, wantUpper;
    };
    Case cases[] = {
        {"log", CountingFunction([](const KRReal& x) { return log(x); }), -3.0, 3.0, 0.0, 3.0},
        {"sqrt(0.5 - x)", SqrtShifted(0.5), 0.0, 1.0, 0.0, 0.5},
    };
    cases[1].function = CountingFunction([](const KRReal& x) { return sqrt(KRReal(0.5) - x); });
    const KRReal tolerance(1e-6);
    for (Case& c : cases)
    {
        const KRRealRange range = c.function.DefinedRange(KRReal(c.a), KRReal(c.b), tolerance);
        EXPECT_NEAR(range.lower.value, c.wantLower, 1e-6) << c.name;
        EXPECT_NEAR(range.upper.value, c.wantUpper, 1e-6) << c.name;
        EXPECT_FALSE(c.function.Evaluate(range.lower).IsIndeterminate()) << c.name;
        EXPECT_FALSE(c.function.Evaluate(range.upper).IsIndeterminate()) << c.name;
    }
}

TEST(KRFunctionSamplingTest, DefinedRangeKeepsTheIntervalWhenBothEndsAgree)
{
    CountingFunction everywhere([](const KRReal& x) { return x * x; });
    const KRRealRange all = everywhere.DefinedRange(KRReal(-2.0), KRReal(7.0), KRReal(1e-6));
    EXPECT_EQ(all.lower, KRReal(-2.0));
    EXPECT_EQ(all.upper, KRReal(7.0));
    EXPECT_EQ(everywhere.calls, 2);

    CountingFunction nowhere([](const KRReal&) { return SpecialReal(KRReal::Indeterminate); });
    const KRRealRange none = nowhere.DefinedRange(KRReal(-2.0), KRReal(7.0), KRReal(1e-6));
    EXPECT_EQ(none.lower, KRReal(-2.0));
    EXPECT_EQ(none.upper, KRReal(7.0));
    EXPECT_EQ(nowhere.calls, 2 + 50);
}

// A tolerance that cannot end the boundary search still gives a bounded answer whose ends
// are defined samples.
TEST(KRFunctionSamplingTest, DefinedRangeWithAnUnusableToleranceIsBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const KRReal& tolerance : {KRReal(0.0), KRReal(-1.0), KRReal(nan)})
    {
        CountingFunction f = UnitCircle();
        const KRRealRange range = f.DefinedRange(KRReal(-5.0), KRReal(5.0), tolerance);
        EXPECT_FALSE(f.Evaluate(range.lower).IsIndeterminate()) << tolerance.value;
        EXPECT_FALSE(f.Evaluate(range.upper).IsIndeterminate()) << tolerance.value;
        EXPECT_LE(f.calls, 2 + 50 + 2 + 2);
    }
}

}  // namespace file_KRFunctionSamplingTest
