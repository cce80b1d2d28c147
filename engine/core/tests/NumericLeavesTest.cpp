#include "engine/core/NumericLeaves.h"

#include "engine/core/TypeCodes.h"
#include "engine/core/BigInteger.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/core/BigRational.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace file_NumericLeavesTest {

namespace
{
SymScalar I(int n)
{
    return SymScalar(new RVInteger(n));
}

SymScalar Q(int n, int d)
{
    return SymScalar(new RVRational(n, d));
}

SymScalar R(double x)
{
    return SymScalar(new RVReal(KRReal(x)));
}

SymScalar Inf(int sign = 1)
{
    return SymScalar(new RVInfiniteNumber(sign));
}

SymScalar Ind()
{
    return SymScalar(new RVIndeterminate());
}

SymScalar Err(int code = 0)
{
    return SymScalar(new RVError(code));
}

// A rational leaf holding its parts as they come, as one read from outside may.
SymScalar Unreduced(int n, int d)
{
    BigRational value;
    value.numerator = BigInteger(std::int32_t(n));
    value.denominator = BigInteger(std::int32_t(d));
    return SymScalar(new RVRational(value));
}

// An integer leaf made from text, as the parser makes one.
SymScalar FromText(const wchar_t* text)
{
    return SymScalar(new RVInteger(BigInteger(std::wstring(text))));
}

RVNumeric* Num(const SymScalar& x)
{
    return dynamic_cast<RVNumeric*>(x.Node());
}

std::wstring Text(const SymScalar& x)
{
    return x.Node()->AsString(15);
}

const std::wstring kInfinity = L"\u221E";
const std::wstring kMinusInfinity = L"(-\u221E)";

// --- exact arithmetic ---

enum class Op { Multiply, Add, Power };

struct ArithmeticCase
{
    const char* name;
    std::function<SymScalar()> a;
    Op op;
    std::function<SymScalar()> b;
    std::wstring text;
    int type;
};

SymScalar Apply(const ArithmeticCase& c)
{
    SymScalar a = c.a();
    SymScalar b = c.b();
    switch (c.op)
    {
    case Op::Multiply:
        return Num(a)->Multiply(b);
    case Op::Add:
        return Num(a)->Add(b);
    case Op::Power:
        return Num(a)->Power(b);
    }
    return SymScalar();
}

constexpr int kInt = RVType::Integer;
constexpr int kRat = RVType::Rational;
constexpr int kReal = RVType::Real;
constexpr int kInf = RVType::PlusInfinity;
constexpr int kInd = RVType::Indeterminate;

const ArithmeticCase kArithmetic[] = {
    // integers and rationals stay exact; whole results are integers
    {"2+3", [] { return I(2); }, Op::Add, [] { return I(3); }, L"5", kInt},
    {"6*-7", [] { return I(6); }, Op::Multiply, [] { return I(-7); }, L"(-42)", kInt},
    {"3/4+1/4", [] { return Q(3, 4); }, Op::Add, [] { return Q(1, 4); }, L"1", kInt},
    {"1/2+1/3", [] { return Q(1, 2); }, Op::Add, [] { return Q(1, 3); }, L"5/6", kRat},
    {"1/6+1/6", [] { return Q(1, 6); }, Op::Add, [] { return Q(1, 6); }, L"1/3", kRat},
    {"1/2+1", [] { return Q(1, 2); }, Op::Add, [] { return I(1); }, L"3/2", kRat},
    {"1+1/2 dispatches", [] { return I(1); }, Op::Add, [] { return Q(1, 2); }, L"3/2", kRat},
    {"1/2*2", [] { return Q(1, 2); }, Op::Multiply, [] { return I(2); }, L"1", kInt},
    {"2*1/2 dispatches", [] { return I(2); }, Op::Multiply, [] { return Q(1, 2); }, L"1", kInt},
    {"2/3*-3/4", [] { return Q(2, 3); }, Op::Multiply, [] { return Q(-3, 4); }, L"(-1/2)", kRat},
    // sums are reduced even where the integer short cut keeps an unreduced fraction
    {"4/2+1/1 unreduced", [] { return Unreduced(4, 2); }, Op::Add, [] { return Q(1, 1); }, L"3", kInt},
    {"2/6+1/1 unreduced", [] { return Unreduced(2, 6); }, Op::Add, [] { return Q(1, 1); }, L"4/3", kRat},
    {"1/1+2/6 unreduced", [] { return Q(1, 1); }, Op::Add, [] { return Unreduced(2, 6); }, L"4/3", kRat},
    // integer powers
    {"2^10", [] { return I(2); }, Op::Power, [] { return I(10); }, L"1024", kInt},
    {"2^-2", [] { return I(2); }, Op::Power, [] { return I(-2); }, L"1/4", kRat},
    {"(-1)^-3", [] { return I(-1); }, Op::Power, [] { return I(-3); }, L"(-1)", kInt},
    {"(-1)^-4", [] { return I(-1); }, Op::Power, [] { return I(-4); }, L"1", kInt},
    {"(-2)^-3", [] { return I(-2); }, Op::Power, [] { return I(-3); }, L"(-1/8)", kRat},
    {"(-3)^3", [] { return I(-3); }, Op::Power, [] { return I(3); }, L"(-27)", kInt},
    {"0^5", [] { return I(0); }, Op::Power, [] { return I(5); }, L"0", kInt},
    {"0^-1", [] { return I(0); }, Op::Power, [] { return I(-1); }, L"0", kInt},
    {"0^0", [] { return I(0); }, Op::Power, [] { return I(0); }, L"1", kInt},
    {"1^-7", [] { return I(1); }, Op::Power, [] { return I(-7); }, L"1", kInt},
    {"1^100000", [] { return I(1); }, Op::Power, [] { return I(100000); }, L"1", kInt},
    {"5^0", [] { return I(5); }, Op::Power, [] { return I(0); }, L"1", kInt},
    {"0^(1/2)", [] { return I(0); }, Op::Power, [] { return Q(1, 2); }, L"0", kInt},
    // rational powers
    {"(3/4)^2", [] { return Q(3, 4); }, Op::Power, [] { return I(2); }, L"9/16", kRat},
    {"(3/4)^-2", [] { return Q(3, 4); }, Op::Power, [] { return I(-2); }, L"16/9", kRat},
    {"(-2/3)^-3", [] { return Q(-2, 3); }, Op::Power, [] { return I(-3); }, L"(-27/8)", kRat},
    {"(1/2)^-1", [] { return Q(1, 2); }, Op::Power, [] { return I(-1); }, L"2", kInt},
    {"(3/4)^0", [] { return Q(3, 4); }, Op::Power, [] { return I(0); }, L"1", kInt},
    // infinities
    {"inf*-2", [] { return Inf(); }, Op::Multiply, [] { return I(-2); }, kMinusInfinity, kInf},
    {"inf*0", [] { return Inf(); }, Op::Multiply, [] { return I(0); }, L"indeterminate", kInd},
    {"inf*0.0", [] { return Inf(); }, Op::Multiply, [] { return R(1e-9); }, L"indeterminate", kInd},
    {"0*inf dispatches", [] { return I(0); }, Op::Multiply, [] { return Inf(); }, L"indeterminate", kInd},
    {"-inf*-inf", [] { return Inf(-1); }, Op::Multiply, [] { return Inf(-1); }, kInfinity, kInf},
    {"-1/2*inf", [] { return Q(-1, 2); }, Op::Multiply, [] { return Inf(); }, kMinusInfinity, kInf},
    {"1/2*-inf", [] { return Q(1, 2); }, Op::Multiply, [] { return Inf(-1); }, kMinusInfinity, kInf},
    {"inf+-inf", [] { return Inf(); }, Op::Add, [] { return Inf(-1); }, L"indeterminate", kInd},
    {"inf+5", [] { return Inf(); }, Op::Add, [] { return I(5); }, kInfinity, kInf},
    {"5+-inf dispatches", [] { return I(5); }, Op::Add, [] { return Inf(-1); }, kMinusInfinity, kInf},
    {"inf+inf", [] { return Inf(); }, Op::Add, [] { return Inf(); }, kInfinity, kInf},
    {"inf*indeterminate", [] { return Inf(); }, Op::Multiply, [] { return Ind(); }, L"indeterminate", kInd},
    {"inf+indeterminate", [] { return Inf(); }, Op::Add, [] { return Ind(); }, L"indeterminate", kInd},
    // infinite bases
    {"(-inf)^2", [] { return Inf(-1); }, Op::Power, [] { return I(2); }, kInfinity, kInf},
    {"(-inf)^3", [] { return Inf(-1); }, Op::Power, [] { return I(3); }, kMinusInfinity, kInf},
    {"(-inf)^(1/2)", [] { return Inf(-1); }, Op::Power, [] { return Q(1, 2); }, L"indeterminate", kInd},
    {"inf^-1", [] { return Inf(); }, Op::Power, [] { return I(-1); }, L"0", kInt},
    {"inf^0", [] { return Inf(); }, Op::Power, [] { return I(0); }, L"1", kInt},
    {"inf^(1/2)", [] { return Inf(); }, Op::Power, [] { return Q(1, 2); }, kInfinity, kInf},
    {"inf^inf", [] { return Inf(); }, Op::Power, [] { return Inf(); }, kInfinity, kInf},
    {"inf^-inf", [] { return Inf(); }, Op::Power, [] { return Inf(-1); }, L"0", kInt},
    {"inf^indeterminate", [] { return Inf(); }, Op::Power, [] { return Ind(); }, L"indeterminate", kInd},
    // infinite exponents: above 1 grows for +inf and vanishes for -inf, below 1 the other way
    {"2^inf", [] { return I(2); }, Op::Power, [] { return Inf(); }, kInfinity, kInf},
    {"2^-inf", [] { return I(2); }, Op::Power, [] { return Inf(-1); }, L"0", kInt},
    {"-2^inf", [] { return I(-2); }, Op::Power, [] { return Inf(); }, L"indeterminate", kInd},
    {"0^-inf", [] { return I(0); }, Op::Power, [] { return Inf(-1); }, kInfinity, kInf},
    {"1^inf", [] { return I(1); }, Op::Power, [] { return Inf(); }, L"1", kInt},
    {"(1/2)^inf", [] { return Q(1, 2); }, Op::Power, [] { return Inf(); }, L"0", kInt},
    {"(1/2)^-inf", [] { return Q(1, 2); }, Op::Power, [] { return Inf(-1); }, kInfinity, kInf},
    {"(3/2)^inf", [] { return Q(3, 2); }, Op::Power, [] { return Inf(); }, kInfinity, kInf},
    {"(3/2)^-inf", [] { return Q(3, 2); }, Op::Power, [] { return Inf(-1); }, L"0", kInt},
    {"(-1/2)^inf", [] { return Q(-1, 2); }, Op::Power, [] { return Inf(); }, L"indeterminate", kInd},
    // indeterminate absorbs everything
    {"indeterminate*3", [] { return Ind(); }, Op::Multiply, [] { return I(3); }, L"indeterminate", kInd},
    {"3*indeterminate", [] { return I(3); }, Op::Multiply, [] { return Ind(); }, L"indeterminate", kInd},
    {"3+indeterminate", [] { return I(3); }, Op::Add, [] { return Ind(); }, L"indeterminate", kInd},
    {"3^indeterminate", [] { return I(3); }, Op::Power, [] { return Ind(); }, L"indeterminate", kInd},
    {"(1/2)^indeterminate", [] { return Q(1, 2); }, Op::Power, [] { return Ind(); }, L"indeterminate", kInd},
    {"indeterminate^2", [] { return Ind(); }, Op::Power, [] { return I(2); }, L"indeterminate", kInd},
    // reals fold numerically, whatever the other kind
    {"1.5*2", [] { return R(1.5); }, Op::Multiply, [] { return I(2); }, L"3", kReal},
    {"2*1.5 dispatches", [] { return I(2); }, Op::Multiply, [] { return R(1.5); }, L"3", kReal},
    {"0.5+1/4", [] { return R(0.5); }, Op::Add, [] { return Q(1, 4); }, L"0.75", kReal},
    {"1/4+0.5 dispatches", [] { return Q(1, 4); }, Op::Add, [] { return R(0.5); }, L"0.75", kReal},
    {"2.0^3", [] { return R(2.0); }, Op::Power, [] { return I(3); }, L"8", kReal},
    {"4.0^(1/2)", [] { return R(4.0); }, Op::Power, [] { return Q(1, 2); }, L"2", kReal},
    {"0.0^0", [] { return R(0.0); }, Op::Power, [] { return I(0); }, L"1", kReal},
    {"2.0^inf", [] { return R(2.0); }, Op::Power, [] { return Inf(); }, L"infinity", kReal},
    {"2.0^-inf", [] { return R(2.0); }, Op::Power, [] { return Inf(-1); }, L"0.0", kReal},
    {"0.5^inf", [] { return R(0.5); }, Op::Power, [] { return Inf(); }, L"0.0", kReal},
    {"-0.5^inf", [] { return R(-0.5); }, Op::Power, [] { return Inf(); }, L"indeterminate", kReal},
    {"2.0^indeterminate", [] { return R(2.0); }, Op::Power, [] { return Ind(); }, L"indeterminate", kReal},
    {"1.5*indeterminate", [] { return R(1.5); }, Op::Multiply, [] { return Ind(); }, L"indeterminate", kReal},
};

TEST(NumericLeavesTest, ExactArithmeticTable)
{
    for (const ArithmeticCase& c : kArithmetic)
    {
        SCOPED_TRACE(c.name);
        SymScalar result = Apply(c);
        ASSERT_NE(result.Node(), nullptr);
        EXPECT_EQ(Text(result), c.text);
        EXPECT_EQ(result.Node()->TypeCode(), c.type);
    }
}

TEST(NumericLeavesTest, InfinityResultsCarryTheirSign)
{
    SymScalar minus = Num(Inf())->Multiply(I(-2));
    EXPECT_EQ(minus.Node()->NumericValue().kind, KRReal::MinusInfinity);
    EXPECT_TRUE(minus.Node()->IsInfinite());
    SymScalar plus = Num(Inf(-1))->Power(I(2));
    EXPECT_EQ(plus.Node()->NumericValue().kind, KRReal::PlusInfinity);
}

TEST(NumericLeavesTest, LargePowersStayExactWithinOneLimb)
{
    SymScalar p = Num(I(2))->Power(I(100));
    EXPECT_EQ(Text(p), L"1267650600228229401496703205376");
    SymScalar q = Num(Q(1, 2))->Power(I(-64));
    EXPECT_EQ(Text(q), L"18446744073709551616");
    EXPECT_EQ(q.Node()->TypeCode(), RVType::Integer);
}

// What the numbers cannot fold stays a power; roots of integers come out over their prime
// factors, with the sign of a negative base as a power of -1.
TEST(NumericLeavesTest, PowersTheNumbersCannotFoldStaySymbolic)
{
    struct Case
    {
        const char* what;
        SymScalar power;
        std::wstring text;
    };
    const Case cases[] = {
        {"2^65536", Num(I(2))->Power(I(65536)), L"(2)^(65536)"},
        {"65535^65535", Num(I(65535))->Power(I(65535)), L"(65535)^(65535)"},
        {"12^(1/2)", Num(I(12))->Power(Q(1, 2)), L"((3)^(1/2)*2)"},
        {"4^(1/2)", Num(I(4))->Power(Q(1, 2)), L"2"},
        {"72^(1/2)", Num(I(72))->Power(Q(1, 2)), L"((2)^(1/2)*6)"},
        {"8^(-1/3)", Num(I(8))->Power(Q(-1, 3)), L"1/2"},
        {"2^(5/2)", Num(I(2))->Power(Q(5, 2)), L"((2)^(1/2)*4)"},
        {"2^(-1/2)", Num(I(2))->Power(Q(-1, 2)), L"((2)^(1/2)*1/2)"},
        {"(-8)^(1/3)", Num(I(-8))->Power(Q(1, 3)), L"(((-1))^(1/3)*2)"},
        {"(-1)^(7/3)", Num(I(-1))->Power(Q(7, 3)), L"((-1))^(1/3)"},
        {"(-1)^(-5/3)", Num(I(-1))->Power(Q(-5, 3)), L"((-1))^(1/3)"},
        {"(-1)^(5/3)", Num(I(-1))->Power(Q(5, 3)), L"((-1))^(5/3)"},
        {"(3/4)^(1/2)", Num(Q(3, 4))->Power(Q(1, 2)), L"((3)^(1/2)*1/2)"},
        {"(1/4)^(1/2)", Num(Q(1, 4))->Power(Q(1, 2)), L"1/2"},
        {"2^0.5", Num(I(2))->Power(R(0.5)), L"(2)^(0.5)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.power), c.text) << c.what;
}

TEST(NumericLeavesTest, ExponentOfMinusOneIsReducedByWholeTurns)
{
    struct Case
    {
        int p, q, expectedP, expectedQ;
    } cases[] = {{7, 3, 1, 3}, {-5, 3, 1, 3}, {5, 3, 5, 3}, {1, 3, 1, 3}, {-1, 3, -1, 3}, {-7, 2, 1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.p) + "/" + std::to_string(c.q));
        BigRational reduced;
        ASSERT_TRUE(ReduceExponentOfMinusOne(BigRational(c.p, c.q), reduced));
        EXPECT_EQ(reduced.numerator.Compare(std::int16_t(c.expectedP)), Order::Equal) << reduced.numerator.ToString();
        EXPECT_EQ(reduced.denominator.Compare(std::int16_t(c.expectedQ)), Order::Equal);
    }
    BigRational reduced;
    EXPECT_FALSE(ReduceExponentOfMinusOne(BigRational(1, 70000), reduced));
}

TEST(NumericLeavesTest, OperandThatIsNoNumberIsRefused)
{
    EXPECT_THROW(Num(I(2))->Add(MakePi()), std::invalid_argument);
}

// --- construction ---

TEST(NumericLeavesTest, IntegerFromIntKeepsEveryDigit)
{
    struct Case
    {
        int n;
        const wchar_t* digits;
    } cases[] = {{0, L"0"},          {-32767, L"-32767"},          {32766, L"32766"},
                 {-32768, L"-32768"}, {32767, L"32767"},            {65536, L"65536"},
                 {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        RVInteger leaf(c.n);
        EXPECT_EQ(leaf.Value().ToString(), c.digits);
        EXPECT_EQ(leaf.NumericValue().value, double(c.n));
    }
    EXPECT_EQ(RVInteger().Value().ToString(), L"0");
}

TEST(NumericLeavesTest, RationalConstructorsReduceButDoNotConvert)
{
    RVRational fromInts(4, 2);
    EXPECT_EQ(fromInts.AsString(15), L"2/1");
    RVRational signs(3, -6);
    EXPECT_EQ(signs.AsString(15), L"(-1/2)");
    RVRational copy(BigRational(6, 8));
    EXPECT_EQ(copy.AsString(15), L"3/4");
    SymScalar whole = RVRational::Make(BigRational(4, 2));
    EXPECT_EQ(whole.Node()->TypeCode(), RVType::Integer);
    EXPECT_EQ(Text(whole), L"2");
    SymScalar zero = RVRational::Make(BigRational(0, 5));
    EXPECT_EQ(zero.Node()->TypeCode(), RVType::Integer);
    EXPECT_EQ(RVRational::Make(BigRational(1, 3)).Node()->TypeCode(), RVType::Rational);
}

// --- predicates, signs and values ---

TEST(NumericLeavesTest, Predicates)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> make;
        bool zero, one, minusOne, oneHalf, minusOneHalf, number, constant, infinite;
    } cases[] = {
        {"0", [] { return I(0); }, true, false, false, false, false, true, true, false},
        {"1", [] { return I(1); }, false, true, false, false, false, true, true, false},
        {"-1", [] { return I(-1); }, false, false, true, false, false, true, true, false},
        {"1/2", [] { return Q(1, 2); }, false, false, false, true, false, true, true, false},
        {"-1/2", [] { return Q(-1, 2); }, false, false, false, false, true, true, true, false},
        {"1e-9", [] { return R(1e-9); }, true, false, false, false, false, true, true, false},
        {"1e-7", [] { return R(1e-7); }, false, false, false, false, false, true, true, false},
        {"1+1e-9", [] { return R(1 + 1e-9); }, false, true, false, false, false, true, true, false},
        {"1+1e-7", [] { return R(1 + 1e-7); }, false, false, false, false, false, true, true, false},
        {"-1.0", [] { return R(-1.0); }, false, false, false, false, false, true, true, false},
        {"real +inf", [] { return Num(R(2.0))->Power(Inf()); }, false, false, false, false, false, true, true,
         false},
        {"pi", [] { return MakePi(); }, false, false, false, false, false, false, true, false},
        {"inf", [] { return Inf(); }, false, false, false, false, false, true, true, true},
        {"indeterminate", [] { return Ind(); }, false, false, false, false, false, true, true, false},
        {"error", [] { return Err(); }, false, false, false, false, false, false, false, false},
        {"integer from bad text", [] { return FromText(L"12a"); }, false, false, false, false, false, false,
         false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = c.make();
        RValue* node = x.Node();
        EXPECT_EQ(node->IsZero(), c.zero);
        EXPECT_EQ(node->IsOne(), c.one);
        EXPECT_EQ(node->IsMinusOne(), c.minusOne);
        EXPECT_EQ(node->IsOneHalf(), c.oneHalf);
        EXPECT_EQ(node->IsMinusOneHalf(), c.minusOneHalf);
        EXPECT_EQ(node->IsNumber(), c.number);
        EXPECT_EQ(node->IsConstant(), c.constant);
        EXPECT_EQ(node->IsInfinite(), c.infinite);
    }
}

TEST(NumericLeavesTest, SignsAndPrecedence)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> make;
        KnownSign signHint;
        short leadingSign;
        int precedence;
    } cases[] = {
        {"0", [] { return I(0); }, KnownSign::NonNegative, 1, 0},
        {"-5", [] { return I(-5); }, KnownSign::Negative, -1, 0},
        {"-3/4", [] { return Q(-3, 4); }, KnownSign::Negative, -1, 0},
        {"3/4", [] { return Q(3, 4); }, KnownSign::NonNegative, 1, 0},
        {"-0.5", [] { return R(-0.5); }, KnownSign::Negative, 1, 0},
        {"0.0", [] { return R(0.0); }, KnownSign::NonNegative, 1, 0},
        {"pi", [] { return MakePi(); }, KnownSign::NonNegative, 1, 0},
        {"inf", [] { return Inf(1); }, KnownSign::NonNegative, 1, 0},
        {"sign 0 is minus infinity", [] { return Inf(0); }, KnownSign::Negative, 1, 0},
        {"indeterminate", [] { return Ind(); }, KnownSign::Unknown, 1, 0},
        {"error", [] { return Err(); }, KnownSign::Unknown, 1, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = c.make();
        EXPECT_EQ(x.Node()->SignHint(), c.signHint);
        EXPECT_EQ(x.Node()->LeadingSign(), c.leadingSign);
        EXPECT_EQ(x.Node()->Precedence(), c.precedence);
    }
}

TEST(NumericLeavesTest, SmallIntegerTest)
{
    struct Case
    {
        int n;
        bool fits;
    } cases[] = {{0, true}, {32767, true}, {-32767, true}, {32768, false}, {-32768, false}, {100000, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(I(c.n).Node()->FitsInSmallInteger(), c.fits);
    }
    EXPECT_FALSE(Q(1, 2).Node()->FitsInSmallInteger());
}

TEST(NumericLeavesTest, NumericValues)
{
    EXPECT_EQ(I(-7).Node()->NumericValue(), KRReal(-7.0));
    EXPECT_DOUBLE_EQ(Q(3, 4).Node()->NumericValue().value, 0.75);
    EXPECT_DOUBLE_EQ(Q(-1, 3).Node()->NumericValue().value, -1.0 / 3.0);
    EXPECT_EQ(R(2.5).Node()->NumericValue(), KRReal(2.5));
    EXPECT_EQ(MakePi().Node()->NumericValue(), KRReal(3.141592653589793));
    EXPECT_EQ(Inf(1).Node()->NumericValue().kind, KRReal::PlusInfinity);
    EXPECT_EQ(Inf(-1).Node()->NumericValue().kind, KRReal::MinusInfinity);
    EXPECT_TRUE(Ind().Node()->NumericValue().IsIndeterminate());
    EXPECT_EQ(Err().Node()->NumericValue(), KRReal(0.0));
    // More than 60 limbs has no double value.
    SymScalar huge = Num(I(2))->Power(I(16 * 61));
    EXPECT_TRUE(huge.Node()->NumericValue().IsIndeterminate());
    // The handle caches the node's value when it is made.
    EXPECT_DOUBLE_EQ(Q(1, 4).CachedValue().value, 0.25);
}

TEST(NumericLeavesTest, Negation)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> make;
        std::wstring text;
    } cases[] = {
        {"5", [] { return I(5); }, L"(-5)"},
        {"-5", [] { return I(-5); }, L"5"},
        {"0", [] { return I(0); }, L"0"},
        {"3/4", [] { return Q(3, 4); }, L"(-3/4)"},
        {"-3/4", [] { return Q(-3, 4); }, L"3/4"},
        {"2.5", [] { return R(2.5); }, L"(-2.5)"},
        {"inf", [] { return Inf(1); }, kMinusInfinity},
        {"-inf", [] { return Inf(-1); }, kInfinity},
        {"sign 0", [] { return Inf(0); }, kInfinity},
        {"indeterminate", [] { return Ind(); }, L"indeterminate"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = c.make();
        SymScalar negated = x.Node()->Negated();
        EXPECT_NE(negated.Node(), nullptr);
        EXPECT_EQ(Text(negated), c.text);
        EXPECT_EQ(negated.Node()->TypeCode(), x.Node()->TypeCode());
    }
    SymScalar indeterminate = Ind();
    EXPECT_EQ(indeterminate.Node()->Negated().Node(), indeterminate.Node());
}

TEST(NumericLeavesTest, SplitSignAndSplitFraction)
{
    SymScalar magnitude;
    EXPECT_TRUE(I(-4).Node()->SplitSign(magnitude));
    EXPECT_EQ(Text(magnitude), L"4");
    EXPECT_TRUE(Q(-1, 2).Node()->SplitSign(magnitude));
    EXPECT_EQ(Text(magnitude), L"1/2");
    SymScalar three = I(3);
    EXPECT_FALSE(three.Node()->SplitSign(magnitude));
    EXPECT_EQ(magnitude.Node(), three.Node());

    SymScalar numerator;
    SymScalar denominator;
    SymScalar q = Q(-5, 6);
    q.Node()->SplitFraction(numerator, denominator, true);
    EXPECT_EQ(Text(numerator), L"(-5)");
    EXPECT_EQ(Text(denominator), L"6");
    EXPECT_EQ(denominator.Node()->TypeCode(), RVType::Integer);
    // The outputs may be the very handle that holds the rational.
    q.Node()->SplitFraction(q, denominator, true);
    EXPECT_EQ(Text(q), L"(-5)");

    BigInteger out;
    Q(7, 12).Node()->DenominatorLcm(out);
    EXPECT_EQ(out.ToString(), L"12");
    I(-9).Node()->IntegerContent(out);
    EXPECT_EQ(out.ToString(), L"-9");
}

TEST(NumericLeavesTest, FloorAndCeilOfRationals)
{
    struct Case
    {
        int n, d;
        const wchar_t* floor;
        const wchar_t* ceil;
    } cases[] = {{7, 2, L"3", L"4"}, {-7, 2, L"(-4)", L"(-3)"}, {-1, 2, L"(-1)", L"0"},
                 {1, 2, L"0", L"1"},  {4, 2, L"2", L"2"},        {-9, 3, L"(-3)", L"(-3)"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
        RVRational q(c.n, c.d);
        EXPECT_EQ(Text(q.Floor()), c.floor);
        EXPECT_EQ(Text(q.Ceil()), c.ceil);
    }
}

TEST(NumericLeavesTest, SmallFractionsAndMultiplesOfPi)
{
    short n = 0;
    short d = 0;
    EXPECT_TRUE(RVRational(-3, 4).AsSmallFraction(n, d));
    EXPECT_EQ(n, -3);
    EXPECT_EQ(d, 4);
    EXPECT_FALSE(RVRational(1, 32768).AsSmallFraction(n, d));
    EXPECT_FALSE(RVRational(40000, 3).AsSmallFraction(n, d));
    EXPECT_TRUE(MakePi().Node()->AsMultipleOfPi(n, d));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 1);
    EXPECT_FALSE(I(2).Node()->AsMultipleOfPi(n, d));
}

TEST(NumericLeavesTest, LeavesAreSharedNotCloned)
{
    SymScalar leaves[] = {I(3), Q(1, 3), R(0.5), MakePi(), Inf(), Ind(), Err()};
    for (SymScalar& leaf : leaves)
    {
        EXPECT_EQ(leaf.Node()->Clone(), leaf.Node());
        EXPECT_EQ(leaf.Node()->DeepClone(), leaf.Node());
    }
}

// --- canonical order within a kind ---

TEST(NumericLeavesTest, CanonicalComparison)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> a;
        std::function<SymScalar()> b;
        Order verdict;
    } cases[] = {
        {"2 vs 3", [] { return I(2); }, [] { return I(3); }, Order::Before},
        {"3 vs 2", [] { return I(3); }, [] { return I(2); }, Order::After},
        {"-5 vs -5", [] { return I(-5); }, [] { return I(-5); }, Order::Equal},
        {"-5 vs 1", [] { return I(-5); }, [] { return I(1); }, Order::Before},
        {"1/3 vs 1/2", [] { return Q(1, 3); }, [] { return Q(1, 2); }, Order::Before},
        {"-1/2 vs -2/3", [] { return Q(-1, 2); }, [] { return Q(-2, 3); }, Order::After},
        {"2/4 vs 1/2", [] { return Q(2, 4); }, [] { return Q(1, 2); }, Order::Equal},
        {"0.5 vs 0.25", [] { return R(0.5); }, [] { return R(0.25); }, Order::After},
        {"0.25 vs 0.5", [] { return R(0.25); }, [] { return R(0.5); }, Order::Before},
        {"0.5 vs 0.5", [] { return R(0.5); }, [] { return R(0.5); }, Order::Equal},
        // across kinds: by type code
        {"100 vs 1/2", [] { return I(100); }, [] { return Q(1, 2); }, Order::Before},
        {"1/2 vs 0.1", [] { return Q(1, 2); }, [] { return R(0.1); }, Order::Before},
        {"0.1 vs pi", [] { return R(0.1); }, [] { return MakePi(); }, Order::Before},
        {"pi vs inf", [] { return MakePi(); }, [] { return Inf(); }, Order::Before},
        {"inf vs 7", [] { return Inf(); }, [] { return I(7); }, Order::After},
        // equal whatever their data
        {"inf vs -inf", [] { return Inf(1); }, [] { return Inf(-1); }, Order::Equal},
        {"pi vs pi", [] { return MakePi(); }, [] { return MakePi(); }, Order::Equal},
        {"error 1 vs error 2", [] { return Err(1); }, [] { return Err(2); }, Order::Equal},
        {"indeterminate vs indeterminate", [] { return Ind(); }, [] { return Ind(); }, Order::Equal},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar a = c.a();
        SymScalar b = c.b();
        EXPECT_EQ(a.Node()->CanonicalCompare(b.Node()), c.verdict);
    }
}

// --- common factors ---

TEST(NumericLeavesTest, CancelCommonFactorOfIntegers)
{
    struct Case
    {
        int a, b;
        const wchar_t* mine;
        const wchar_t* theirs;
        const wchar_t* common;
    } cases[] = {{12, 18, L"2", L"3", L"6"},
                 {-12, 18, L"(-2)", L"3", L"6"},
                 {7, 5, L"7", L"5", L"1"},
                 {0, 5, L"0", L"1", L"5"},
                 {0, 0, L"0", L"0", L"1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        SymScalar a = I(c.a);
        SymScalar other = I(c.b);
        SymScalar common;
        SymScalar mine = a.Node()->CancelCommonFactor(other, common, 0);
        EXPECT_EQ(Text(mine), c.mine);
        EXPECT_EQ(Text(other), c.theirs);
        EXPECT_EQ(Text(common), c.common);
    }
}

TEST(NumericLeavesTest, GcdOfExpressions)
{
    EXPECT_EQ(Text(gcd(I(12), I(18))), L"6");
    EXPECT_EQ(Text(gcd(I(-4), I(6))), L"2");
    EXPECT_EQ(Text(gcd(I(1), MakePi())), L"1");
    EXPECT_EQ(Text(gcd(Q(1, 2), I(1))), L"1");
    // The arguments are not changed.
    SymScalar a = I(12);
    SymScalar b = I(18);
    gcd(a, b);
    EXPECT_EQ(Text(a), L"12");
    EXPECT_EQ(Text(b), L"18");
}

TEST(NumericLeavesTest, IsNumericallyZeroReadsTheCachedValue)
{
    EXPECT_TRUE(IsNumericallyZero(R(1e-9)));
    EXPECT_FALSE(IsNumericallyZero(R(1e-7)));
    EXPECT_TRUE(IsNumericallyZero(I(0)));
    EXPECT_FALSE(IsNumericallyZero(Inf()));
    EXPECT_FALSE(IsNumericallyZero(Ind()));
}

class DoubleEvery : public IntegerFunctor
{
public:
    bool Apply(BigInteger& value) override
    {
        if (value.IsNegative())
            return false;
        value = value * BigInteger(std::int16_t(2));
        return true;
    }
};

TEST(NumericLeavesTest, ScaleIntegersReplacesOnlyWhenAsked)
{
    DoubleEvery functor;
    SymScalar a = I(21);
    a.Node()->ScaleIntegers(functor);
    EXPECT_EQ(Text(a), L"42");
    SymScalar b = I(-21);
    b.Node()->ScaleIntegers(functor);
    EXPECT_EQ(Text(b), L"(-21)");
}

// --- text in every syntax ---

struct TextCase
{
    const char* name;
    std::function<SymScalar()> make;
    std::function<std::wstring(RValue*)> print;
    std::wstring text;
};

class PiGenerator : public testcodegen::TestGenerator
{
public:
    PiGenerator() : testcodegen::TestGenerator(Syntax::C) { realDigits = 0x20 | 2; }
    std::wstring PiText() override { return L"M_PI"; }
};

std::wstring Code(RValue* node)
{
    PiGenerator generator;
    return node->AsCode(generator);
}

std::wstring Content(RValue* node, int format = 15)
{
    MathMLOptions options;
    options.numberFormat = format;
    return node->AsMathMLContent(&options);
}

const auto kString = [](RValue* n) { return n->AsString(15); };
const auto kMathematica = [](RValue* n) { return n->AsMathematica(1); };
const auto kJava = [](RValue* n) { return n->AsJava(0); };
const auto kC = [](RValue* n) { return n->AsC(); };
const auto kCSharp = [](RValue* n) { return n->AsCSharp(); };
const auto kVB = [](RValue* n) { return n->AsVB(0); };
const auto kVBA = [](RValue* n) { return n->AsVB(1); };
const auto kMaple = [](RValue* n) { return n->AsMaple(1); };
const auto kMuPAD = [](RValue* n) { return n->AsMuPAD(1); };
const auto kDerive = [](RValue* n) { return n->AsDerive(1); };
const auto kMaxima = [](RValue* n) { return n->AsMaxima(1); };
const auto kNSpire = [](RValue* n) { return n->AsNSpire(1); };
const auto kContent = [](RValue* n) { return Content(n); };

const TextCase kTexts[] = {
    // integers
    {"2 string", [] { return I(2); }, kString, L"2"},
    {"-5 string", [] { return I(-5); }, kString, L"(-5)"},
    {"-5 Mathematica", [] { return I(-5); }, kMathematica, L"(-5)"},
    {"-5 Maxima", [] { return I(-5); }, kMaxima, L"(-5)"},
    {"2 C", [] { return I(2); }, kC, L"2.0"},
    {"-2 C", [] { return I(-2); }, kC, L"(-2.0)"},
    {"-2 C#", [] { return I(-2); }, kCSharp, L"(-2.0)"},
    {"3 VB", [] { return I(3); }, kVB, L"3.0"},
    {"3 code", [] { return I(3); }, Code, L"3.0"},
    {"-7 Java", [] { return I(-7); }, kJava, L"-7"},
    {"-5 content", [] { return I(-5); }, kContent, L"<cn type = 'integer'>-5</cn>"},
    {"big integer", [] { return SymScalar(new RVInteger(BigInteger(std::wstring(L"-123456789012345678901234567890")))); },
     kString, L"(-123456789012345678901234567890)"},
    // rationals
    {"-3/4 string", [] { return Q(-3, 4); }, kString, L"(-3/4)"},
    {"3/4 string", [] { return Q(3, 4); }, kString, L"3/4"},
    {"3/4 Maple", [] { return Q(3, 4); }, kMaple, L"3/4"},
    {"3/4 MuPAD", [] { return Q(3, 4); }, kMuPAD, L"3/4"},
    {"-3/4 C", [] { return Q(-3, 4); }, kC, L"-0.75"},
    {"1/3 C", [] { return Q(1, 3); }, kC, L"0.33333333333333331"},
    {"1/3 Java", [] { return Q(1, 3); }, kJava, L"0.33333333333333331"},
    {"1/3 code", [] { return Q(1, 3); }, Code, L"0.33333333333333331"},
    {"-3/4 content", [] { return Q(-3, 4); }, kContent, L"<cn type = 'rational'>-3<sep/>4</cn>"},
    // reals
    {"0.1 string", [] { return R(0.1); }, kString, L"0.1"},
    {"-2.5 string", [] { return R(-2.5); }, kString, L"(-2.5)"},
    {"0.1 Java", [] { return R(0.1); }, kJava, L"0.10000000000000001"},
    {"0.1 C", [] { return R(0.1); }, kC, L"0.10000000000000001"},
    {"0.126 code uses the generator's format", [] { return R(0.126); }, Code, L"0.13"},
    {"tiny real", [] { return R(1e-13); }, kString, L"0.0"},
    {"real +inf MuPAD", [] { return Num(R(2.0))->Power(Inf()); }, kMuPAD, L"infinity"},
    {"real +inf Derive", [] { return Num(R(2.0))->Power(Inf()); }, kDerive, L"inf"},
    {"real 2.5 Maxima", [] { return R(2.5); }, kMaxima, L"2.5"},
    {"-0.5 content", [] { return R(-0.5); }, kContent, L"<cn type = 'real'>-0.5</cn>"},
    {"real content format", [] { return R(1.0 / 3.0); }, [](RValue* n) { return Content(n, 0x20 | 3); },
     L"<cn type = 'real'>0.333</cn>"},
    // pi
    {"pi string", [] { return MakePi(); }, kString, L"\u03C0"},
    {"pi Mathematica", [] { return MakePi(); }, kMathematica, L"Pi"},
    {"pi Java", [] { return MakePi(); }, kJava, L"Math.PI"},
    {"pi C", [] { return MakePi(); }, kC, L"3.1415926535897932"},
    {"pi code", [] { return MakePi(); }, Code, L"M_PI"},
    {"pi C#", [] { return MakePi(); }, kCSharp, L"Math.PI"},
    {"pi VB", [] { return MakePi(); }, kVB, L"Math.PI"},
    {"pi VBA", [] { return MakePi(); }, kVBA, L"3.1415926535897932"},
    {"pi Maple", [] { return MakePi(); }, kMaple, L"Pi"},
    {"pi MuPAD", [] { return MakePi(); }, kMuPAD, L"PI"},
    {"pi Derive", [] { return MakePi(); }, kDerive, L"PI"},
    {"pi Maxima", [] { return MakePi(); }, kMaxima, L"%pi"},
    {"pi NSpire", [] { return MakePi(); }, kNSpire, L"pi"},
    {"pi content", [] { return MakePi(); }, kContent, L"<cn type = 'constant'>&#x3C0;</cn>"},
    // infinities
    {"inf string", [] { return Inf(); }, kString, kInfinity},
    {"-inf string", [] { return Inf(-1); }, kString, kMinusInfinity},
    {"inf Mathematica", [] { return Inf(); }, kMathematica, kInfinity},
    {"inf Java", [] { return Inf(); }, kJava, L"Double.POSITIVE_INFINITY"},
    {"-inf Java", [] { return Inf(-1); }, kJava, L"Double.NEGATIVE_INFINITY"},
    {"inf C", [] { return Inf(); }, kC, L"1e99"},
    {"-inf C", [] { return Inf(-1); }, kC, L"-1e99"},
    {"-inf code", [] { return Inf(-1); }, Code, L"-1e99"},
    {"-inf C#", [] { return Inf(-1); }, kCSharp, L"-1e99"},
    {"inf VB", [] { return Inf(); }, kVB, L"1e99"},
    {"inf Maple", [] { return Inf(); }, kMaple, kInfinity},
    {"inf MuPAD", [] { return Inf(); }, kMuPAD, L"infinity"},
    {"-inf MuPAD", [] { return Inf(-1); }, kMuPAD, L"-infinity"},
    {"inf Derive", [] { return Inf(); }, kDerive, L"inf"},
    {"-inf Derive", [] { return Inf(-1); }, kDerive, L"-inf"},
    {"-inf Maxima", [] { return Inf(-1); }, kMaxima, L"-inf"},
    {"inf NSpire", [] { return Inf(); }, kNSpire, L"infinity"},
    {"-inf NSpire", [] { return Inf(-1); }, kNSpire, L"-infinity"},
    {"inf content", [] { return Inf(); }, kContent, L"<cn type = 'constant'>&#x221E;</cn>"},
    {"-inf content", [] { return Inf(-1); }, kContent,
     L"<apply><minus/><cn type = 'constant'>&#x221E;</cn></apply>"},
    // indeterminate and error
    {"indeterminate string", [] { return Ind(); }, kString, L"indeterminate"},
    {"indeterminate C", [] { return Ind(); }, kC, L"indeterminate"},
    {"indeterminate MuPAD", [] { return Ind(); }, kMuPAD, L"indeterminate"},
    {"indeterminate content", [] { return Ind(); }, kContent, L""},
    {"error string", [] { return Err(3); }, kString, L"error"},
    {"error code", [] { return Err(3); }, Code, L"error"},
    {"error Maxima", [] { return Err(3); }, kMaxima, L"error"},
    {"error content", [] { return Err(3); }, kContent, L""},
    // an integer read from text that is no number is an error, in every syntax
    {"bad integer string", [] { return FromText(L"12a"); }, kString, L"error"},
    {"bad integer C", [] { return FromText(L"12a"); }, kC, L"error"},
    {"bad integer Java", [] { return FromText(L"x"); }, kJava, L"error"},
    {"bad integer content", [] { return FromText(L"x"); }, kContent, L""},
};

TEST(NumericLeavesTest, TextInEverySyntax)
{
    for (const TextCase& c : kTexts)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = c.make();
        EXPECT_EQ(c.print(x.Node()), c.text);
    }
}

// Every leaf prints the same text through every print operation that has no form of its
// own, so a missing override shows as a mismatch here.
TEST(NumericLeavesTest, AlgebraTextStandsWhereNoSyntaxHasItsOwn)
{
    const std::function<std::wstring(RValue*)> plain[] = {kMathematica, kMaple, kMuPAD, kDerive, kMaxima, kNSpire};
    // A zero denominator is an error value: its infinite numeric value must not show.
    SymScalar leaves[] = {I(-5), Q(-3, 4), R(2.5), Ind(), Err(), Q(1, 0), Q(-1, 0)};
    for (SymScalar& leaf : leaves)
    {
        SCOPED_TRACE(Text(leaf));
        for (const auto& print : plain)
            EXPECT_EQ(print(leaf.Node()), Text(leaf));
    }
}

// --- errors travel through arithmetic ---

TEST(NumericLeavesTest, ErrorIntegersWinOverArithmetic)
{
    SymScalar bad = FromText(L"1x");
    ASSERT_TRUE(Num(bad)->IsErrorValue());
    EXPECT_TRUE(bad.Node()->NumericValue().IsIndeterminate());
    std::function<SymScalar()> others[] = {[] { return I(2); }, [] { return Q(1, 2); }, [] { return R(0.5); },
                                          [] { return Inf(); }, [] { return Ind(); }};
    for (const auto& make : others)
    {
        SymScalar other = make();
        SCOPED_TRACE(Text(other));
        EXPECT_EQ(Text(Num(other)->Multiply(bad)), L"error");
        EXPECT_EQ(Text(Num(other)->Add(bad)), L"error");
        EXPECT_EQ(Text(Num(other)->Power(bad)), L"error");
        EXPECT_EQ(Text(Num(bad)->Multiply(other)), L"error");
        EXPECT_EQ(Text(Num(bad)->Power(other)), L"error");
    }
    // An overflowing product becomes an error rather than a wrong number.
    BigInteger big(std::int16_t(1));
    big.Resize(kBigIntegerMaxLimbs);
    big.limbs[kBigIntegerMaxLimbs - 1] = 1;
    SymScalar huge(new RVInteger(big));
    SymScalar product = Num(huge)->Multiply(huge);
    EXPECT_TRUE(Num(product)->IsErrorValue());
    EXPECT_EQ(Text(product), L"error");
}

// --- object-graph form ---

SymScalar RoundTrip(const SymScalar& x)
{
    RefCountHandle<KRBufObject> buffer = SymExpression(x).WriteToBuffer();
    SymExpression copy;
    std::wstring error;
    bool read = copy.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error);
    EXPECT_TRUE(read) << std::string(error.begin(), error.end());
    if (!read || !copy.Object() || copy.Object()->Kind() != SymKind::Scalar)
        return SymScalar(static_cast<RValue*>(nullptr));
    return *static_cast<SymScalar*>(copy.Object());
}

TEST(NumericLeavesTest, EveryLeafReadsBackFromTheObjectGraphForm)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> make;
        int type;
    } cases[] = {
        {"0", [] { return I(0); }, RVType::Integer},
        {"-32768", [] { return I(-32768); }, RVType::Integer},
        {"2^100", [] { return Num(I(2))->Power(I(100)); }, RVType::Integer},
        {"-3/4", [] { return Q(-3, 4); }, RVType::Rational},
        {"1/(2^70)", [] { return Num(Q(1, 2))->Power(I(70)); }, RVType::Rational},
        {"real", [] { return R(-0.1); }, RVType::Real},
        {"real infinity", [] { return Num(R(2.0))->Power(Inf(1)); }, RVType::Real},
        {"pi", [] { return MakePi(); }, RVType::Pi},
        {"inf", [] { return Inf(1); }, RVType::PlusInfinity},
        {"-inf", [] { return Inf(-1); }, RVType::PlusInfinity},
        {"indeterminate", [] { return Ind(); }, RVType::Indeterminate},
        {"error", [] { return Err(17); }, RVType::Error},
        {"integer from bad text", [] { return FromText(L"--1"); }, RVType::Integer},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = c.make();
        SymScalar back = RoundTrip(x);
        ASSERT_NE(back.Node(), nullptr);
        EXPECT_NE(back.Node(), x.Node());
        EXPECT_EQ(back.Node()->TypeCode(), c.type);
        EXPECT_EQ(Text(back), Text(x));
        EXPECT_EQ(back.Node()->CanonicalCompare(x.Node()), Order::Equal);
        EXPECT_EQ(back.Node()->SignHint(), x.Node()->SignHint());
        KRReal a = back.Node()->NumericValue();
        KRReal b = x.Node()->NumericValue();
        EXPECT_EQ(a.kind, b.kind);
        if (a.kind == KRReal::Finite)
        {
            EXPECT_EQ(a.value, b.value);
        }
    }
}

TEST(NumericLeavesTest, SerialisedFieldsOfTheLeaves)
{
    SymScalar minus = RoundTrip(Inf(-1));
    ASSERT_NE(RVInfiniteNumber::From(minus.Node()), nullptr);
    EXPECT_EQ(RVInfiniteNumber::From(minus.Node())->Sign(), -1);
    SymScalar error = RoundTrip(Err(17));
    ASSERT_NE(RVError::From(error.Node()), nullptr);
    EXPECT_EQ(RVError::From(error.Node())->Code(), 17);
    SymScalar real = RoundTrip(R(-0.1));
    ASSERT_NE(RVReal::From(real.Node()), nullptr);
    EXPECT_EQ(RVReal::From(real.Node())->Value(), KRReal(-0.1));
    SymScalar bad = RoundTrip(FromText(L"--1"));
    ASSERT_NE(RVInteger::From(bad.Node()), nullptr);
    EXPECT_EQ(RVInteger::From(bad.Node())->Value().ErrorCode(), kBigIntegerBadText);
}

// The record of an infinity: type code 5 for both signs, the sign-hint field, then the sign.
TEST(NumericLeavesTest, InfinityRecordLayout)
{
    KRMemWriteFile file;
    RVInfiniteNumber minus(-1);
    minus.Write(file);
    file.BeginWritePass();
    minus.Write(file);
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    ASSERT_EQ(buffer->GetLength(), 8 + 12);
    const std::uint8_t* data = buffer->GetData() + 8;
    auto int32At = [&](int offset) {
        return std::int32_t(std::uint32_t(data[offset]) | std::uint32_t(data[offset + 1]) << 8 |
                            std::uint32_t(data[offset + 2]) << 16 | std::uint32_t(data[offset + 3]) << 24);
    };
    EXPECT_EQ(int32At(0), 5);
    EXPECT_EQ(int32At(4), 0);  // the sign-hint field, never set on a leaf
    EXPECT_EQ(int32At(8), -1);
}

TEST(NumericLeavesTest, RealOfUnknownKindIsRefused)
{
    SymScalar holder = R(1.0);
    SymExpression expression(holder);
    RefCountHandle<KRBufObject> buffer = expression.WriteToBuffer();
    // The real's kind is the int32 before its trailing double.
    std::uint8_t* kind = buffer->GetData() + buffer->GetLength() - 12;
    ASSERT_EQ(kind[0], 0);
    kind[0] = 9;
    SymExpression copy;
    std::wstring error;
    EXPECT_FALSE(copy.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_FALSE(error.empty());
}
} // namespace

// Folding a power exactly and evaluating it numerically give one value for infinite
// exponents and bases.
TEST(NumericLeavesTest, ExactAndNumericPowersAgreeOnInfinities)
{
    const SymScalar bases[] = {I(0), I(1), I(2), I(-2), Q(1, 2), Q(3, 2), Q(-1, 2), Inf(), Inf(-1)};
    const SymScalar exponents[] = {Inf(), Inf(-1), I(2), I(3), I(-1), Q(1, 2)};
    for (const SymScalar& base : bases)
        for (const SymScalar& exponent : exponents)
        {
            if (!base.Node()->IsInfinite() && !exponent.Node()->IsInfinite())
                continue;
            SymScalar folded = static_cast<RVNumeric*>(base.Node())->Power(exponent);
            KRReal numeric = pow(base.Node()->NumericValue(), exponent.Node()->NumericValue());
            KRReal exact = folded.Node()->NumericValue();
            EXPECT_TRUE(exact.kind == numeric.kind && (exact.kind != KRReal::Finite || exact.value == numeric.value))
                << base.Node()->AsString(15) << " ^ " << exponent.Node()->AsString(15) << ": exact "
                << exact.AsString(15) << ", numeric " << numeric.AsString(15);
        }
}

}  // namespace file_NumericLeavesTest
