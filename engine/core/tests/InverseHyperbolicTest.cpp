#include "engine/core/InverseHyperbolic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_InverseHyperbolicTest {

namespace {

constexpr double kLn2 = 0.69314718055994529;
constexpr double kInf = std::numeric_limits<double>::infinity();

void ExpectRelativelyClose(double actual, double expected, double x)
{
    const double scale = std::max(std::fabs(expected), std::numeric_limits<double>::min());
    EXPECT_LE(std::fabs(actual - expected) / scale, 1e-15) << "x = " << x << ": " << actual << " vs " << expected;
}

TEST(InverseHyperbolicTest, PolynomialEvaluation)
{
    const double c[] = {2.0, 3.0, 4.0};
    EXPECT_EQ(PolynomialEvaluate(2.0, c, 2), 18.0);     // 2x^2 + 3x + 4
    EXPECT_EQ(PolynomialEvaluate(2.0, c, 0), 2.0);      // the constant c0
    EXPECT_EQ(PolynomialEvaluateMonic(2.0, c, 3), 26.0); // x^3 + 2x^2 + 3x + 4
    EXPECT_EQ(PolynomialEvaluateMonic(2.0, c, 1), 4.0);  // x + 2
    EXPECT_EQ(PolynomialEvaluateMonic(2.0, c, 0), 1.0);
}

TEST(InverseHyperbolicTest, AgreesWithTheStandardFunctions)
{
    for (double x = -3.0; x <= 3.0; x += 0.00731) {
        ExpectRelativelyClose(InverseHyperbolicSine(x), std::asinh(x), x);
        if (std::fabs(x) < 1.0)
            ExpectRelativelyClose(InverseHyperbolicTangent(x / 3.0), std::atanh(x / 3.0), x / 3.0);
    }
    for (double x = 1.0; x <= 4.0; x += 0.00377)
        ExpectRelativelyClose(InverseHyperbolicCosine(x), std::acosh(x), x);
    for (double x = 1e-6; x < 1e12; x *= 3.7) {
        ExpectRelativelyClose(InverseHyperbolicSine(x), std::asinh(x), x);
        ExpectRelativelyClose(InverseHyperbolicCosine(1.0 + x), std::acosh(1.0 + x), 1.0 + x);
    }
    for (double x = 1e-7; x < 1.0; x = x * 2.3 + 1e-3)
        ExpectRelativelyClose(InverseHyperbolicTangent(-x), std::atanh(-x), -x);
}

TEST(InverseHyperbolicTest, SpecialValues)
{
    EXPECT_EQ(InverseHyperbolicSine(-0.3), -InverseHyperbolicSine(0.3));
    EXPECT_EQ(InverseHyperbolicSine(1e9), std::log(1e9) + kLn2);
    EXPECT_EQ(InverseHyperbolicSine(-1e9), -(std::log(1e9) + kLn2));
    EXPECT_EQ(InverseHyperbolicSine(kInf), kInf);
    EXPECT_EQ(InverseHyperbolicSine(-kInf), -kInf);
    EXPECT_TRUE(std::signbit(InverseHyperbolicSine(-0.0)));
    EXPECT_TRUE(std::isnan(InverseHyperbolicSine(std::nan(""))));

    EXPECT_EQ(InverseHyperbolicCosine(1.0), 0.0);
    EXPECT_TRUE(std::isnan(InverseHyperbolicCosine(0.999)));
    EXPECT_TRUE(std::isnan(InverseHyperbolicCosine(-kInf)));
    EXPECT_TRUE(std::isnan(InverseHyperbolicCosine(std::nan(""))));
    EXPECT_EQ(InverseHyperbolicCosine(2e8), std::log(2e8) + kLn2);
    EXPECT_EQ(InverseHyperbolicCosine(kInf), kInf);
    // 1.5 is the first argument of the logarithmic form; 1.4 lies on the approximation.
    EXPECT_EQ(InverseHyperbolicCosine(1.5), std::log(1.5 + std::sqrt(0.5 * 2.5)));
    ExpectRelativelyClose(InverseHyperbolicCosine(1.4), std::acosh(1.4), 1.4);

    EXPECT_EQ(InverseHyperbolicTangent(1.0), kInf);
    EXPECT_EQ(InverseHyperbolicTangent(-1.0), -kInf);
    EXPECT_TRUE(std::isnan(InverseHyperbolicTangent(1.5)));
    EXPECT_TRUE(std::isnan(InverseHyperbolicTangent(-kInf)));
    EXPECT_TRUE(std::isnan(InverseHyperbolicTangent(std::nan(""))));
    EXPECT_EQ(InverseHyperbolicTangent(1e-8), 1e-8);
    EXPECT_TRUE(std::signbit(InverseHyperbolicTangent(-0.0)));
}

TEST(InverseHyperbolicTest, SwitchPointsJoinSmoothly)
{
    const auto below = [](double x) { return std::nextafter(x, 0.0); };
    EXPECT_NEAR(InverseHyperbolicSine(below(0.5)), InverseHyperbolicSine(0.5), 4e-16);
    EXPECT_NEAR(InverseHyperbolicTangent(below(0.5)), InverseHyperbolicTangent(0.5), 4e-16);
    EXPECT_NEAR(InverseHyperbolicCosine(below(1.5)), InverseHyperbolicCosine(1.5), 4e-16);
    EXPECT_NEAR(InverseHyperbolicSine(1e8), InverseHyperbolicSine(std::nextafter(1e8, 2e8)), 1e-15);
    EXPECT_NEAR(InverseHyperbolicCosine(1e8), InverseHyperbolicCosine(std::nextafter(1e8, 2e8)), 1e-15);
}

} // namespace

}  // namespace file_InverseHyperbolicTest
