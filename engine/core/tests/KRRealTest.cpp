#include "engine/core/KRReal.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace file_KRRealTest {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

KRReal PlusInf() { return KRReal().SetKind(KRReal::PlusInfinity); }
KRReal MinusInf() { return KRReal().SetKind(KRReal::MinusInfinity); }
KRReal Ind() { return KRReal().SetKind(KRReal::Indeterminate); }

// Same kind and the same double (NaN matching NaN).
::testing::AssertionResult Same(const KRReal& actual, const KRReal& expected)
{
    const bool values = actual.value == expected.value ||
        (std::isnan(actual.value) && std::isnan(expected.value));
    if (actual.kind == expected.kind && values)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got kind " << actual.kind << " value " << actual.value
                                         << ", expected kind " << expected.kind << " value " << expected.value;
}

TEST(KRRealTest, ConstructionAndKinds)
{
    EXPECT_TRUE(Same(KRReal(), KRReal(0.0)));
    EXPECT_TRUE(Same(KRReal(3), KRReal(3.0)));
    EXPECT_EQ(KRReal(2.5).kind, KRReal::Finite);

    const struct { int kind; double marker; } markers[] = {
        {KRReal::PlusInfinity, 1.0}, {KRReal::MinusInfinity, -1.0}, {KRReal::Indeterminate, 0.0}};
    for (const auto& m : markers) {
        KRReal x(42.0);
        KRReal& self = x.SetKind(m.kind);
        EXPECT_EQ(&self, &x);
        EXPECT_EQ(x.kind, m.kind);
        EXPECT_EQ(x.value, m.marker);
    }

    const struct { KRReal x; bool negative, infinite, indeterminate, inRange; } predicates[] = {
        {KRReal(-1.0), true, false, false, true},
        {KRReal(0.0), false, false, false, true},
        {KRReal(kNaN), false, false, false, false},
        {KRReal(1e7), false, false, false, true},
        {KRReal(-1e7), true, false, false, true},
        {KRReal(1e7 + 1), false, false, false, false},
        {PlusInf(), false, true, false, false},
        {MinusInf(), true, true, false, false},
        {Ind(), false, false, true, false},
    };
    for (const auto& p : predicates) {
        SCOPED_TRACE(p.x.AsString(15));
        EXPECT_EQ(p.x.IsNegative(), p.negative);
        EXPECT_EQ(p.x.IsInfinite(), p.infinite);
        EXPECT_EQ(p.x.IsIndeterminate(), p.indeterminate);
        EXPECT_EQ(p.x.IsWithinRange(), p.inRange);
    }
}

TEST(KRRealTest, ArithmeticTables)
{
    const std::function<KRReal(KRReal, KRReal)> add = [](KRReal a, KRReal b) { return a + b; };
    const std::function<KRReal(KRReal, KRReal)> sub = [](KRReal a, KRReal b) { return a - b; };
    const std::function<KRReal(KRReal, KRReal)> mul = [](KRReal a, KRReal b) { return a * b; };
    const struct { const char* name; std::function<KRReal(KRReal, KRReal)> op; KRReal a, b, expected; } cases[] = {
        {"2+3", add, KRReal(2.0), KRReal(3.0), KRReal(5.0)},
        {"F+I", add, KRReal(2.0), PlusInf(), PlusInf()},
        {"F+-I", add, KRReal(2.0), MinusInf(), MinusInf()},
        {"I+I", add, PlusInf(), PlusInf(), PlusInf()},
        {"I+-I", add, PlusInf(), MinusInf(), Ind()},
        {"-I+I", add, MinusInf(), PlusInf(), Ind()},
        {"-I+F", add, MinusInf(), KRReal(1.0), MinusInf()},
        {"Ind+F", add, Ind(), KRReal(1.0), Ind()},
        {"F+Ind", add, KRReal(1.0), Ind(), Ind()},
        {"5-3", sub, KRReal(5.0), KRReal(3.0), KRReal(2.0)},
        {"I-I", sub, PlusInf(), PlusInf(), Ind()},
        {"5-I", sub, KRReal(5.0), PlusInf(), MinusInf()},
        {"5--I", sub, KRReal(5.0), MinusInf(), PlusInf()},
        {"I--I", sub, PlusInf(), MinusInf(), PlusInf()},
        {"-I-I", sub, MinusInf(), PlusInf(), MinusInf()},
        {"-I--I", sub, MinusInf(), MinusInf(), Ind()},
        {"I-F", sub, PlusInf(), KRReal(7.0), PlusInf()},
        {"Ind-Ind", sub, Ind(), Ind(), Ind()},
        {"2*3", mul, KRReal(2.0), KRReal(3.0), KRReal(6.0)},
        {"I*1e-13", mul, PlusInf(), KRReal(1e-13), Ind()},
        {"-1e-13*-I", mul, KRReal(-1e-13), MinusInf(), Ind()},
        {"-I*-2", mul, MinusInf(), KRReal(-2.0), PlusInf()},
        {"-I*-I", mul, MinusInf(), MinusInf(), PlusInf()},
        {"I*-I", mul, PlusInf(), MinusInf(), MinusInf()},
        {"-3*I", mul, KRReal(-3.0), PlusInf(), MinusInf()},
        {"1e-12*I", mul, KRReal(1e-12), PlusInf(), PlusInf()},
        {"0*-I", mul, KRReal(0.0), MinusInf(), Ind()},
        {"I*Ind", mul, PlusInf(), Ind(), Ind()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Same(c.op(c.a, c.b), c.expected)) << c.name;
}

TEST(KRRealTest, NegationReciprocalAndCompoundAssignment)
{
    EXPECT_TRUE(Same(-KRReal(2.0), KRReal(-2.0)));
    EXPECT_TRUE(Same(-PlusInf(), MinusInf()));
    EXPECT_TRUE(Same(-MinusInf(), PlusInf()));
    EXPECT_TRUE(Same(-Ind(), Ind()));

    const struct { KRReal x, expected; } reciprocals[] = {
        {KRReal(0.0), PlusInf()},      {KRReal(-1e-13), MinusInf()}, {KRReal(1e-13), PlusInf()},
        {KRReal(1e-12), KRReal(1e12)}, {KRReal(-4.0), KRReal(-0.25)}, {PlusInf(), KRReal(0.0)},
        {MinusInf(), KRReal(0.0)},     {Ind(), Ind()},
    };
    for (const auto& r : reciprocals)
        EXPECT_TRUE(Same(r.x.Reciprocal(), r.expected)) << r.x.AsString(15);

    KRReal x(1.0);
    EXPECT_TRUE(x += KRReal(2.0));
    EXPECT_TRUE(Same(x, KRReal(3.0)));
    EXPECT_TRUE(x -= PlusInf());
    EXPECT_TRUE(Same(x, MinusInf()));
}

TEST(KRRealTest, Comparisons)
{
    // == and != consult the kinds; > and >= read the stored doubles only.
    EXPECT_TRUE(PlusInf() == PlusInf());
    EXPECT_TRUE(Ind() == Ind());
    EXPECT_FALSE(PlusInf() == KRReal(1.0));
    EXPECT_TRUE(PlusInf() != KRReal(1.0));
    EXPECT_FALSE(PlusInf() > KRReal(2.0));
    EXPECT_TRUE(KRReal(2.0) > PlusInf());
    EXPECT_TRUE(MinusInf() >= KRReal(-1.0));
    EXPECT_TRUE(KRReal(3.0) != KRReal(4.0));

    const struct { KRReal a, b; bool less, lessEqual; } ordered[] = {
        {KRReal(1.0), KRReal(2.0), true, true},
        {KRReal(2.0), KRReal(2.0), false, true},
        {KRReal(2.0), PlusInf(), true, true},
        {KRReal(2.0), MinusInf(), false, false},
        {PlusInf(), KRReal(2.0), false, false},
        {PlusInf(), PlusInf(), false, true},
        {MinusInf(), KRReal(2.0), true, true},
        {MinusInf(), PlusInf(), true, true},
        {MinusInf(), MinusInf(), false, true},
        {Ind(), Ind(), false, false},
        {Ind(), PlusInf(), false, false},
        {KRReal(0.0), Ind(), false, false},
    };
    for (const auto& o : ordered) {
        EXPECT_EQ(o.a < o.b, o.less) << o.a.AsString(15) << " < " << o.b.AsString(15);
        EXPECT_EQ(o.a <= o.b, o.lessEqual) << o.a.AsString(15) << " <= " << o.b.AsString(15);
    }

    const KRReal nan(kNaN);
    EXPECT_FALSE(nan < nan);
    EXPECT_FALSE(nan <= nan);
    EXPECT_FALSE(nan > nan);
    EXPECT_FALSE(nan >= nan);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
}

TEST(KRRealTest, InequalityIsTheNegationOfEquality)
{
    // The non-finite kinds keep a number beside their kind (1.0 when made as here): only the
    // kind tells them from that number.
    const struct
    {
        const char* name;
        KRReal a, b;
        bool equal;
    } cases[] = {
        {"plus infinity and its stored number", PlusInf(), KRReal(PlusInf().value), false},
        {"minus infinity and its stored number", MinusInf(), KRReal(MinusInf().value), false},
        {"indeterminate and its stored number", Ind(), KRReal(Ind().value), false},
        {"the two infinities", PlusInf(), MinusInf(), false},
        {"infinity and indeterminate", PlusInf(), Ind(), false},
        {"plus infinity twice", PlusInf(), PlusInf(), true},
        {"equal numbers", KRReal(2.5), KRReal(2.5), true},
        {"different numbers", KRReal(2.5), KRReal(-2.5), false},
        {"not a number", KRReal(kNaN), KRReal(kNaN), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.b != c.a, !c.equal);
    }
}

TEST(KRRealTest, OneArgumentFunctions)
{
    using Function = std::function<KRReal(KRReal)>;
    const Function fabsF = [](KRReal x) { return fabs(x); };
    const Function logF = [](KRReal x) { return log(x); };
    const Function expF = [](KRReal x) { return exp(x); };
    const Function sinF = [](KRReal x) { return sin(x); };
    const Function cosF = [](KRReal x) { return cos(x); };
    const Function tanF = [](KRReal x) { return tan(x); };
    const Function asinF = [](KRReal x) { return asin(x); };
    const Function acosF = [](KRReal x) { return acos(x); };
    const Function atanF = [](KRReal x) { return atan(x); };
    const Function tanhF = [](KRReal x) { return tanh(x); };
    const Function asinhF = [](KRReal x) { return asinh(x); };
    const Function acoshF = [](KRReal x) { return acosh(x); };
    const Function atanhF = [](KRReal x) { return atanh(x); };
    const Function sqrtF = [](KRReal x) { return sqrt(x); };
    const Function floorF = [](KRReal x) { return floor(x); };
    const Function ceilF = [](KRReal x) { return ceil(x); };

    const struct { const char* name; Function f; KRReal x, expected; } cases[] = {
        {"fabs(-2)", fabsF, KRReal(-2.0), KRReal(2.0)},
        {"fabs(-I)", fabsF, MinusInf(), PlusInf()},
        {"fabs(Ind)", fabsF, Ind(), Ind()},
        {"log(-1e-13)", logF, KRReal(-1e-13), MinusInf()},
        {"log(-1)", logF, KRReal(-1.0), Ind()},
        {"log(-I)", logF, MinusInf(), Ind()},
        {"log(I)", logF, PlusInf(), PlusInf()},
        {"log(e)", logF, KRReal(std::exp(1.0)), KRReal(std::log(std::exp(1.0)))},
        {"exp(1000)", expF, KRReal(1000.0), KRReal(kInf)},
        {"exp(I)", expF, PlusInf(), PlusInf()},
        {"exp(-I)", expF, MinusInf(), KRReal(0.0)},
        {"cosh(-I)", [](KRReal x) { return cosh(x); }, MinusInf(), PlusInf()},
        {"sinh(-I)", [](KRReal x) { return sinh(x); }, MinusInf(), MinusInf()},
        {"sin(I)", sinF, PlusInf(), Ind()},
        {"cos(-I)", cosF, MinusInf(), Ind()},
        {"sin(Ind)", sinF, Ind(), Ind()},
        {"tan(pi/2)", tanF, KRReal(kHalfPi), PlusInf()},
        {"tan(pi/2+1e-13)", tanF, KRReal(kHalfPi + 1e-13), PlusInf()},
        {"tan(-pi/2)", tanF, KRReal(-kHalfPi), PlusInf()},
        {"tan(3pi/2)", tanF, KRReal(3 * kHalfPi), PlusInf()},
        {"tan(pi/2-1e-13)", tanF, KRReal(kHalfPi - 1e-13), KRReal(std::tan(kHalfPi - 1e-13))},
        {"tan(pi)", tanF, KRReal(kPi), KRReal(std::tan(kPi))},
        {"tan(2pi)", tanF, KRReal(kTwoPi), KRReal(std::tan(kTwoPi))},
        {"tan(0)", tanF, KRReal(0.0), KRReal(0.0)},
        {"tan(I)", tanF, PlusInf(), Ind()},
        {"tan(-I)", tanF, MinusInf(), Ind()},
        {"acos(1.0000000000005)", acosF, KRReal(1.0000000000005), KRReal(0.0)},
        {"acos(1.000000000001)", acosF, KRReal(1.000000000001), Ind()},
        {"acos(0.999999999999)", acosF, KRReal(0.999999999999), KRReal(std::acos(0.999999999999))},
        {"acos(-1.0000000000005)", acosF, KRReal(-1.0000000000005), KRReal(kPi)},
        {"asin(1.0000000000005)", asinF, KRReal(1.0000000000005), KRReal(kHalfPi)},
        {"asin(-1.0000000000005)", asinF, KRReal(-1.0000000000005), KRReal(-kHalfPi)},
        {"asin(-1.5)", asinF, KRReal(-1.5), Ind()},
        {"asin(0.5)", asinF, KRReal(0.5), KRReal(std::asin(0.5))},
        {"asin(I)", asinF, PlusInf(), Ind()},
        {"atan(I)", atanF, PlusInf(), KRReal(kHalfPi)},
        {"atan(-I)", atanF, MinusInf(), KRReal(kHalfPi)},
        {"atan(1)", atanF, KRReal(1.0), KRReal(std::atan(1.0))},
        {"tanh(-I)", tanhF, MinusInf(), KRReal(1.0)},
        {"tanh(0)", tanhF, KRReal(0.0), KRReal(0.0)},
        {"asinh(-0.3)", asinhF, KRReal(-0.3), KRReal(-std::asinh(0.3))},
        {"asinh(-I)", asinhF, MinusInf(), MinusInf()},
        {"acosh(1)", acoshF, KRReal(1.0), KRReal(0.0)},
        {"acosh(0.5)", acoshF, KRReal(0.5), KRReal(kNaN)},
        {"atanh(1)", atanhF, KRReal(1.0), KRReal(kInf)},
        {"atanh(Ind)", atanhF, Ind(), Ind()},
        {"atanh(I)", atanhF, PlusInf(), Ind()},
        {"atanh(-I)", atanhF, MinusInf(), Ind()},
        {"acosh(-I)", acoshF, MinusInf(), Ind()},
        {"acosh(I)", acoshF, PlusInf(), PlusInf()},
        {"sqrt(-1e-13)", sqrtF, KRReal(-1e-13), KRReal(0.0)},
        {"sqrt(-1)", sqrtF, KRReal(-1.0), Ind()},
        {"sqrt(4)", sqrtF, KRReal(4.0), KRReal(2.0)},
        {"sqrt(I)", sqrtF, PlusInf(), PlusInf()},
        {"sqrt(-I)", sqrtF, MinusInf(), Ind()},
        {"floor(-1.5)", floorF, KRReal(-1.5), KRReal(-2.0)},
        {"ceil(-1.5)", ceilF, KRReal(-1.5), KRReal(-1.0)},
        {"ceil(-I)", ceilF, MinusInf(), MinusInf()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Same(c.f(c.x), c.expected)) << c.name;

    // Library results are close, not necessarily bit-equal, to the references above.
    EXPECT_NEAR(asinh(KRReal(0.3)).value, std::asinh(0.3), 1e-16);
}

TEST(KRRealTest, PowerAndTwoArgumentArctangent)
{
    const struct { KRReal base, exponent, expected; } powers[] = {
        {KRReal(0.0), KRReal(-1.0), Ind()},
        {KRReal(-8.0), KRReal(1.0 / 3.0), Ind()},
        {KRReal(-1e-13), KRReal(0.5), KRReal(0.0)},
        // Infinite operands give the limit value, where there is one.
        {KRReal(2.0), PlusInf(), PlusInf()},
        {KRReal(0.5), PlusInf(), KRReal(0.0)},
        {KRReal(2.0), MinusInf(), KRReal(0.0)},
        {MinusInf(), KRReal(2.0), PlusInf()},
        {MinusInf(), KRReal(3.0), MinusInf()},
        {PlusInf(), KRReal(-1.0), KRReal(0.0)},
        {KRReal(-2.0), PlusInf(), Ind()},
        {MinusInf(), KRReal(0.5), Ind()},
        {Ind(), KRReal(0.0), Ind()},
        {KRReal(0.0), KRReal(0.0), KRReal(1.0)},
        {KRReal(2.0), KRReal(10.0), KRReal(1024.0)},
        // A power beyond the doubles is the infinity of its sign.
        {KRReal(10.0), KRReal(400.0), PlusInf()},
        {KRReal(-10.0), KRReal(401.0), MinusInf()},
        {KRReal(2.5), KRReal(1e9), PlusInf()},
        {KRReal(0.5), KRReal(-1e9), PlusInf()},
        {KRReal(-0.0), KRReal(-1.0), Ind()},
        {KRReal(-2.0), KRReal(3.0), KRReal(-8.0)},
    };
    for (const auto& p : powers)
        EXPECT_TRUE(Same(pow(p.base, p.exponent), p.expected))
            << p.base.AsString(15) << " ^ " << p.exponent.AsString(15);

    EXPECT_TRUE(Same(atan2(KRReal(0.0), KRReal(0.0)), KRReal(kHalfPi)));
    EXPECT_NEAR(atan2(KRReal(-1.0), KRReal(-1e-9)).value, 3 * kHalfPi, 1e-8);
    EXPECT_NEAR(atan2(KRReal(-1.0), KRReal(1e-9)).value, -kHalfPi, 1e-8);
    EXPECT_TRUE(Same(atan2(KRReal(1.0), KRReal(1.0)), KRReal(std::atan2(1.0, 1.0))));
    // The markers are read as numbers: atan2(+infinity, 1) is atan2(1, 1).
    EXPECT_TRUE(Same(atan2(PlusInf(), KRReal(1.0)), KRReal(std::atan2(1.0, 1.0))));
}

// The step-by-step reduction that ordinary angles have always had.
double StepwiseNormalize(double x, double low, double high)
{
    while (x > high)
        x -= kTwoPi;
    while (x < low)
        x += kTwoPi;
    return x;
}

TEST(KRRealTest, NormalizeAngleKeepsOrdinaryResults)
{
    EXPECT_TRUE(Same(NormalizeAngle(KRReal(kPi)), KRReal(kPi)));
    EXPECT_TRUE(Same(NormalizeAngle(KRReal(-kPi)), KRReal(-kPi)));
    EXPECT_TRUE(Same(NormalizeAnglePositive(KRReal(kTwoPi)), KRReal(kTwoPi)));
    EXPECT_TRUE(Same(NormalizeAnglePositive(KRReal(-0.5)), KRReal(kTwoPi - 0.5)));
    EXPECT_TRUE(Same(NormalizeAnglePositive(KRReal(0.0)), KRReal(0.0)));

    for (double x = -1e4; x <= 1e4; x += 0.37371) {
        ASSERT_EQ(NormalizeAngle(KRReal(x)).value, StepwiseNormalize(x, -kPi, kPi)) << x;
        ASSERT_EQ(NormalizeAnglePositive(KRReal(x)).value, StepwiseNormalize(x, 0.0, kTwoPi)) << x;
    }
}

TEST(KRRealTest, NormalizeAngleReducesHugeAnglesAndKeepsNonFiniteOnes)
{
    // These used to loop for ever: subtracting one turn no longer changes such a double.
    for (double x : {2.5e4, -7.77e5, 1e20, -1e20, 1e300, -1.7e308}) {
        const double signedAngle = NormalizeAngle(KRReal(x)).value;
        EXPECT_GE(signedAngle, -kPi) << x;
        EXPECT_LE(signedAngle, kPi) << x;
        const double positive = NormalizeAnglePositive(KRReal(x)).value;
        EXPECT_GE(positive, 0.0) << x;
        EXPECT_LE(positive, kTwoPi) << x;
        if (std::fabs(x) < 1e6) { // below that, whole turns of the double 2pi are still close to true turns
            EXPECT_NEAR(std::sin(signedAngle), std::sin(x), 1e-9) << x;
            EXPECT_NEAR(std::cos(positive), std::cos(x), 1e-9) << x;
        }
    }
    // Where the two reductions meet they agree up to the rounding the stepwise one gathers.
    EXPECT_NEAR(NormalizeAngle(KRReal(2.5e4)).value, StepwiseNormalize(2.5e4, -kPi, kPi), 1e-8);

    for (const KRReal& x : {PlusInf(), MinusInf(), Ind(), KRReal(kInf), KRReal(-kInf), KRReal(kNaN)}) {
        EXPECT_TRUE(Same(NormalizeAngle(x), x)) << x.AsString(15);
        EXPECT_TRUE(Same(NormalizeAnglePositive(x), x)) << x.AsString(15);
    }
}

TEST(KRRealTest, AngleComparisonsAndConversions)
{
    const KRReal tolerance(1e-8);
    const struct { double a, b; int expected; } comparisons[] = {
        {0.1, 0.1 + kPi, -2}, {3.0, -3.0, -1}, {0.5, 0.5 + 1e-9, 0}, {1.0, 0.5, 1},
        {0.5, 1.0, -1},       {0.0, kTwoPi, 0},
    };
    for (const auto& c : comparisons)
        EXPECT_EQ(CompareAngles(KRReal(c.a), KRReal(c.b), tolerance), c.expected) << c.a << " vs " << c.b;

    const struct { double angle, from, to; bool expected; } between[] = {
        {0.5, 0.0, 1.0, true},  {1.5, 0.0, 1.0, false}, {0.0, 0.0, 1.0, true}, {1.0, 0.0, 1.0, true},
        {3.1, 3.0, -3.0, true}, {0.0, 3.0, -3.0, false}, {1.0, 0.0, kPi, false},
    };
    for (const auto& b : between)
        EXPECT_EQ(IsAngleBetween(KRReal(b.angle), KRReal(b.from), KRReal(b.to), tolerance), b.expected)
            << b.angle << " in " << b.from << ".." << b.to;

    EXPECT_NEAR(DegreesToRadians(KRReal(180)).value, kPi, 1e-15);
    EXPECT_NEAR(RadiansToDegrees(KRReal(kHalfPi)).value, 90.0, 1e-13);
    EXPECT_TRUE(Same(DegreesToRadians(PlusInf()), PlusInf()));
}

TEST(KRRealTest, AsString)
{
    KRReal unknownKind;
    unknownKind.kind = 7;
    const struct { KRReal x; int flags; const wchar_t* expected; } cases[] = {
        {KRReal(0.5), 15, L"0.5"},
        {KRReal(1e-13), 15, L"0.0"},
        {KRReal(-1e-13), 35, L"0.0"},
        {KRReal(2.0), 35, L"2.000"},
        {KRReal(1.0 / 3.0), 15, L"0.333333333333333"},
        {KRReal(1234.5678), 8, L"1234.5678"},
        {KRReal(1e20), 15, L"1e+20"},
        {KRReal(1e20), 33, L"100000000000000000000.0"},
        {PlusInf(), 15, L"infinity"},
        {MinusInf(), 0, L"-infinity"},
        {MinusInf(), 15, L"-infinity"},
        {MinusInf(), 35, L"-infinity"},
        {Ind(), 15, L"indeterminate"},
        {unknownKind, 15, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.x.AsString(c.flags), c.expected) << "flags " << c.flags;
}

TEST(KRRealTest, StringConstructorReadsLeadingDecimalNumbers)
{
    const struct { const wchar_t* text; double expected; } cases[] = {
        {L"3.5abc", 3.5},
        {L"abc", 0.0},
        {L"", 0.0},
        {L" \t\n-2.5e3x", -2500.0},
        {L"+4", 4.0},
        {L".5", 0.5},
        {L"5.", 5.0},
        {L"1e", 1.0},
        {L"1e+2", 100.0},
        {L"--5", 0.0},
        {L"- 5", 0.0},
        {L".", 0.0},
        {L"inf", 0.0},
        {L"-infinity", 0.0},
        {L"nan", 0.0},
        {L"NAN(123)", 0.0},
        {L"0x1p3", 0.0},
        {L"0x10", 0.0},
        {L"1e-400", 0.0},
        {L"1e999", kInf},
        {L"-1e999", -kInf},
        {L"3,5", 3.0},
    };
    for (const auto& c : cases) {
        const KRReal x{std::wstring(c.text)};
        EXPECT_EQ(x.kind, KRReal::Finite);
        EXPECT_EQ(x.value, c.expected) << std::wstring(c.text).size() << " units";
    }
}

TEST(KRRealTest, StringConstructorNarrowsEachUtf16UnitToItsLowByte)
{
    // U+0132 narrows to '2'; U+0100 to a zero byte, which ends the text.
    EXPECT_EQ(KRReal(std::wstring(L"1\u0132")).value, 12.0);
    EXPECT_EQ(KRReal(std::wstring(L"7\u01009")).value, 7.0);
    // U+1C000 is the surrogate pair D830 DC00 in UTF-16: the bytes '0' and zero.
    std::wstring beyondBasicPlane = L"1";
    beyondBasicPlane.push_back(static_cast<wchar_t>(0x1C000));
    beyondBasicPlane += L"5";
    EXPECT_EQ(KRReal(beyondBasicPlane).value, 10.0);
}

TEST(KRRealTest, NumbersIgnoreTheProcessLocale)
{
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(KRReal(std::wstring(L"3.5")).value, 3.5);
    EXPECT_EQ(KRReal(std::wstring(L"3,5")).value, 3.0);
    EXPECT_EQ(KRReal(2.5).AsString(15), L"2.5");
    EXPECT_EQ(KRReal(2.0).AsString(35), L"2.000");
}

} // namespace

}  // namespace file_KRRealTest
