#include "engine/core/InverseHyperbolic.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kLn2 = 0.69314718055994529;
constexpr double kHuge = 1.0e8;

// Rational approximations, highest power first (published double-precision sets of the
// Cephes library); each denominator has an implied leading 1.
constexpr double kAsinhP[] = {
    -4.33231683752342103572E-3, -5.91750212056387121207E-1, -4.37390226194356683570E0,
    -9.09030533308377316566E0,  -5.56682227230859640450E0,
};
constexpr double kAsinhQ[] = {
    1.28757002067426453537E1, 4.86042483805291788324E1, 6.95722521337257608734E1,
    3.34009336338516356383E1,
};

constexpr double kAcoshP[] = {
    1.18801130533544501356E2, 3.94726656571334401102E3, 3.43989375926195455866E4,
    1.08102874834699867335E5, 1.10855947270161294369E5,
};
constexpr double kAcoshQ[] = {
    1.86145380837903397292E2, 4.15352677227719831579E3, 2.97683430363289370382E4,
    8.29725251988426222434E4, 7.83869920495893927727E4,
};

constexpr double kAtanhP[] = {
    -8.54074331929669305196E-1, 1.20426861384072379242E1, -4.61252884198732692637E1,
    6.54566728676544377376E1,   -3.09092539379866942570E1,
};
constexpr double kAtanhQ[] = {
    -1.95638849376911654834E1, 1.08938092147140262656E2, -2.49839401325893582852E2,
    2.52006675691344555838E2,  -9.27277618139601130017E1,
};

} // namespace

double PolynomialEvaluate(double x, const double* coefficients, int n)
{
    if (n < 0)
        return 0.0;
    double result = coefficients[0];
    for (int i = 1; i <= n; ++i)
        result = result * x + coefficients[i];
    return result;
}

double PolynomialEvaluateMonic(double x, const double* coefficients, int n)
{
    double result = 1.0;
    for (int i = 0; i < n; ++i)
        result = result * x + coefficients[i];
    return result;
}

double InverseHyperbolicSine(double x)
{
    if (x == 0.0)
        return x; // keeps the sign of a negative zero
    const double sign = x < 0.0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    if (a > kHuge) {
        if (std::isinf(x))
            return x;
        return sign * (std::log(a) + kLn2);
    }
    if (!(a < 0.5)) // NaN takes the logarithmic form and stays NaN
        return sign * std::log(a + std::sqrt(a * a + 1.0));
    const double z = a * a;
    return sign * (a + a * z * PolynomialEvaluate(z, kAsinhP, 4) / PolynomialEvaluateMonic(z, kAsinhQ, 4));
}

double InverseHyperbolicCosine(double x)
{
    if (x < 1.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x > kHuge) {
        if (std::isinf(x))
            return x;
        return std::log(x) + kLn2;
    }
    const double z = x - 1.0;
    if (!(z < 0.5))
        return std::log(x + std::sqrt(z * (x + 1.0)));
    return std::sqrt(z) * PolynomialEvaluate(z, kAcoshP, 4) / PolynomialEvaluateMonic(z, kAcoshQ, 5);
}

double InverseHyperbolicTangent(double x)
{
    if (x == 0.0)
        return x;
    const double a = std::fabs(x);
    if (a >= 1.0) {
        if (x == 1.0)
            return std::numeric_limits<double>::infinity();
        if (x == -1.0)
            return -std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (a < 1.0e-7)
        return x;
    if (a >= 0.5)
        return 0.5 * std::log((1.0 + x) / (1.0 - x));
    const double z = x * x;
    return x + x * z * PolynomialEvaluate(z, kAtanhP, 4) / PolynomialEvaluateMonic(z, kAtanhQ, 5);
}
