// Numeric functions: chord slopes, approximate derivatives and interpolations.

#include "engine/numeric/KRFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace file_KRFunctionTest {

namespace
{
class Lambda : public KRFunction
{
public:
    explicit Lambda(std::function<KRReal(const KRReal&)> f) : f_(std::move(f)) {}
    KRReal Evaluate(const KRReal& x) override
    {
        ++calls;
        return f_(x);
    }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<Lambda>(f_); }
    int calls = 0;

private:
    std::function<KRReal(const KRReal&)> f_;
};

KRReal Special(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}

bool IsIndeterminate(const KRReal& x)
{
    return x.kind == KRReal::Indeterminate;
}
} // namespace

TEST(KRFunctionTest, FirstDerivativesOfSmoothAndKinkedFunctions)
{
    Lambda square([](const KRReal& x) { return x * x; });
    KRApproximateDerivative derivative(square, 1);
    EXPECT_NEAR(derivative.Evaluate(KRReal(1.0)).value, 2.0, 1e-5);
    EXPECT_LE(square.calls, 24);

    Lambda absolute([](const KRReal& x) { return fabs(x); });
    EXPECT_NEAR(KRApproximateDerivative(absolute, 1).Evaluate(KRReal(0.0)).value, 0.0, 1e-12);

    Lambda reciprocal([](const KRReal& x) { return x.Reciprocal(); });
    EXPECT_TRUE(IsIndeterminate(KRApproximateDerivative(reciprocal, 1).Evaluate(KRReal(0.0))));
    EXPECT_TRUE(IsIndeterminate(derivative.Evaluate(Special(KRReal::Indeterminate))));
}

TEST(KRFunctionTest, HigherOrdersNestAndClonesKeepTheirOrder)
{
    Lambda cube([](const KRReal& x) { return x * x * x; });
    KRApproximateDerivative second(cube, 2);
    EXPECT_NEAR(second.Evaluate(KRReal(1.0)).value, 6.0, 1e-3);
    std::unique_ptr<KRFunction> copy = second.Clone();
    EXPECT_NEAR(copy->Evaluate(KRReal(1.0)).value, 6.0, 1e-3);

    KRChordGradient chord(cube, KRReal(1.0));
    EXPECT_NEAR(chord.Evaluate(KRReal(2.0)).value, 7.0, 1e-12);
    EXPECT_TRUE(IsIndeterminate(chord.Evaluate(KRReal(1.0))));
}

TEST(KRFunctionTest, LinearInterpolationInsideItsRangeOnly)
{
    const KRReal xs[] = {0.0, 1.0, 3.0};
    const KRReal ys[] = {0.0, 2.0, 6.0};
    KRLinearInterpolation line(xs, ys, 3);
    EXPECT_TRUE(IsIndeterminate(line.Evaluate(KRReal(0.0))));
    EXPECT_NEAR(line.Evaluate(KRReal(2e-8)).value, 4e-8, 1e-15);
    EXPECT_NEAR(line.Evaluate(KRReal(2.0)).value, 4.0, 1e-12);
    EXPECT_TRUE(IsIndeterminate(line.Evaluate(KRReal(3.0))));

    const KRReal one[] = {5.0};
    EXPECT_EQ(KRLinearInterpolation(one, one, 1).Evaluate(KRReal(-100.0)), KRReal(5.0));
    EXPECT_EQ(KRLinearInterpolation(nullptr, nullptr, 0).Evaluate(KRReal(1.0)), KRReal(0.0));
}

// Non-finite arguments and unsorted samples used to send the interval search past the arrays.
TEST(KRFunctionTest, LinearInterpolationValidatesSortsAndClamps)
{
    const KRReal xs[] = {0.0, 1.0, 3.0};
    const KRReal ys[] = {0.0, 2.0, 6.0};
    KRLinearInterpolation line(xs, ys, 3);
    for (const KRReal& x : {Special(KRReal::PlusInfinity), Special(KRReal::MinusInfinity),
                            Special(KRReal::Indeterminate), KRReal(std::numeric_limits<double>::quiet_NaN())})
    {
        EXPECT_TRUE(IsIndeterminate(line.Evaluate(x)));
        int j = line.FindInterval(x);
        EXPECT_GE(j, 0);
        EXPECT_LE(j, 1);
    }

    const KRReal shuffledX[] = {3.0, 0.0, 1.0};
    const KRReal shuffledY[] = {6.0, 0.0, 2.0};
    KRLinearInterpolation shuffled(shuffledX, shuffledY, 3);
    EXPECT_NEAR(shuffled.Evaluate(KRReal(0.5)).value, 1.0, 1e-12);
    EXPECT_NEAR(shuffled.Evaluate(KRReal(2.0)).value, 4.0, 1e-12);

    std::vector<KRReal> many;
    std::vector<KRReal> values;
    for (int i = 0; i < 40; ++i)
    {
        many.push_back(KRReal(i * i * 0.01));
        values.push_back(KRReal(static_cast<double>(i)));
    }
    KRLinearInterpolation dense(many.data(), values.data(), 40);
    for (double x : {-5.0, 0.005, 7.7, 15.2, 100.0})
    {
        int j = dense.FindInterval(KRReal(x));
        EXPECT_GE(j, 0);
        EXPECT_LE(j, 38);
    }
    int j = dense.FindInterval(KRReal(7.7));
    EXPECT_LE(many[j].value, 7.7);
    EXPECT_GE(many[j + 1].value, 7.7);
}

TEST(KRFunctionTest, LagrangeReproducesAQuadraticAndKeepsItsLastCorrection)
{
    const KRReal xs[] = {0.0, 1.0, 2.0};
    const KRReal ys[] = {1.0, 2.0, 5.0};  // x^2 + 1
    KRLagrange polynomial(xs, ys, 3);
    EXPECT_NEAR(polynomial.Evaluate(KRReal(3.0)).value, 10.0, 1e-12);
    EXPECT_NE(polynomial.Error().value, 0.0);
    EXPECT_NEAR(polynomial.Evaluate(KRReal(-1.0)).value, 2.0, 1e-12);
    EXPECT_EQ(polynomial.NearestSample(KRReal(1.4)), 1);
    EXPECT_EQ(KRLagrange(nullptr, nullptr, 0).Evaluate(KRReal(1.0)), KRReal(0.0));
}

TEST(KRFunctionTest, DerivativeSamplesFollowTheCircleThroughNeighbours)
{
    std::vector<KRReal> xs;
    std::vector<KRReal> ys;
    for (double angle : {2.8, 2.2, 1.6, 1.0, 0.4})
    {
        xs.push_back(KRReal(std::cos(angle)));
        ys.push_back(KRReal(std::sin(angle)));
    }
    KRLinearInterpolation arc(xs.data(), ys.data(), 5);
    std::vector<KRReal> slopeXs;
    std::vector<KRReal> slopes;
    arc.DerivativeSamples(slopeXs, slopes);
    ASSERT_EQ(slopes.size(), 5u);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(slopes[i].value, -arc.Xs()[i].value / arc.Ys()[i].value, 1e-9) << i;

    std::unique_ptr<KRInterpolatingFunction> derivative = arc.Derivative();
    EXPECT_EQ(derivative->Count(), 5);
    const KRReal single[] = {1.0};
    EXPECT_EQ(KRLinearInterpolation(single, single, 1).Derivative()->Evaluate(KRReal(3.0)), KRReal(0.0));
}

}  // namespace file_KRFunctionTest
