// The algebra parser: the expressions each production builds, the named functions, function
// definitions, evaluation, and failures with their code, message and place.

#include "engine/parser/AlgebraParser.h"
#include "engine/parser/TypedText.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/core/BigInteger.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/parser/AlgebraSyntax.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace file_AlgebraParserTest {

using namespace algebra_building;

namespace
{
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The scalar a parse gave; the test fails when it gave another kind.
SymScalar ParsedScalar(const std::wstring& text, bool unknownNames = true, bool evaluate = false)
{
    AlgebraParser parser(unknownNames);
    SymExpression value = parser.Parse(text, evaluate);
    EXPECT_EQ(parser.ErrorCode(), 0) << Narrow(text) << " " << Narrow(parser.ErrorMessage());
    SymScalar* scalar = ScalarIn(value);
    EXPECT_NE(scalar, nullptr) << Narrow(text);
    return scalar ? *scalar : SymScalar();
}

int TypeOf(const SymScalar& scalar)
{
    return scalar.Node() ? scalar.Node()->TypeCode() : -1;
}

std::wstring VariableName(const SymScalar& scalar)
{
    RVVariable* variable = RVVariable::From(scalar.Node());
    return variable ? variable->Name().AsString() : L"<no variable>";
}
} // namespace

TEST(AlgebraParser, EachProductionBuildsItsExpression)
{
    struct Case
    {
        std::wstring text;
        std::wstring expected;
    };
    const std::vector<Case> cases{
        {L"2*x^2 - sin(x)/3", L"((2*(x)^(2))+((-1)*(sin(x)*(3)^((-1)))))"},
        {L"-x^2", L"((-1)*(x)^(2))"},
        {L"a^b^c", L"(a)^((b)^(c))"},
        {L"a-b-c", L"((a+((-1)*b))+((-1)*c))"},
        {L"a/b/c", L"((a*(b)^((-1)))*(c)^((-1)))"},
        {L"1*x*1", L"x"},
        {L"a*0*b", L"0"},
        {L"+a", L"a"},
        {L"2^(-1)", L"(2)^((-1))"},
        {L"x[1]", L"x[1]"},
        {L"x[n]", L"x[n]"},
        {L"x_1", L"x_1"},
        {L"e", L"e"},
        {L"\uF03F^x", L"(exp(1))^(x)"},
        {L"sqrt(x)", L"(x)^(1/2)"},
        {L"\u221A(x)", L"(x)^(1/2)"},
        {L"sin(x, y)", L"sin(x)"},
        {L"sin\uF005(x)", L"arcsin(x)"},
        {L"arctan(y, x)", L"arctan(y,x)"},
        {L"gcd(p)", L"gcd(p,p)"},
        {L"diff(x^3, x)", L"diff((x)^(3),x)"},
        {L"\uF008(x^3, x)", L"diff((x)^(3),x)"},
        {L"diff(x^3)", L"diff((x)^(3),0)"},
        {L"implicitize(a, b)", L"implicitize(a,b,a)"},
        {L"integrate(x^2, x)", L"integrate((x)^(2),x)"},
        {L"integrate(x^2, x, y)", L"integrate((x)^(2),x)"},
        {L"integrate(x^2, x, 0, 1)", L"integrate((x)^(2),x,0,1)"},
        {L"sum(k^2, k = 1, n)", L"sum((k)^(2),k=1,n)"},
        {L"solve(x^2 = 4, x)", L"solve((x)^(2)=4,x)"},
        {L"expand((a+b)^2)", L"expand(((a+b))^(2))"},
        {L"a < b AND c > d", L"(a<b) and (c>d)"},
        {L"a < b or c > d and e = f", L"(a<b) or ((c>d) and (e=f))"},
        {L"not a = b", L" not (a=b)"},
        {L"{x, x < 0}", L"{x,x<0}"},
        {L"{1, {2, 3}}", L"{1,{2,3}}"},
        {L"{}", L"{}"},
        {L"piecewise({x, x < 0}, {x^2, otherwise})", L"piecewise({x , x<0},{(x)^(2) , otherwise })"},
        {L"f'(x)", L"f'(x)"},
        {L"f''(x, y)", L"f''(x)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ParsedScalar(c.text)), c.expected) << Narrow(c.text);
}

// Chains of + and * are built in one step; the result is the builders' own, operator by operator.
TEST(AlgebraParser, ChainsGiveWhatTheBuildersGive)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar c = Var(L"c");
    const SymScalar d = Var(L"d");
    struct Case
    {
        std::wstring text;
        SymScalar built;
    };
    const std::vector<Case> cases{
        {L"a-b+c", (a - b) + c},
        {L"a*-b", a * (-b)},
        {L"(a+b)+(c+d)+a", ((a + b) + (c + d)) + a},
        {L"a*(b*c)*d/a", ((a * (b * c)) * d) / a},
        {L"0+a+0", (SymScalar(0) + a) + SymScalar(0)},
        {L"0+0.0", SymScalar(0) + SymScalar(KRReal(0.0))},
        {L"1*1*a*b", ((SymScalar(1) * SymScalar(1)) * a) * b},
        {L"a+b*c+d*a*0", (a + b * c) + (d * a) * SymScalar(0)},
        {L"a+b+c+d", ((a + b) + c) + d},
        {L"a*b*c + 0 + d", ((a * b) * c + SymScalar(0)) + d},
    };
    for (const Case& c : cases)
    {
        SymScalar parsed = ParsedScalar(c.text);
        EXPECT_EQ(Text(parsed), Text(c.built)) << Narrow(c.text);
        EXPECT_EQ(TypeOf(parsed), TypeOf(c.built)) << Narrow(c.text);
    }
}

TEST(AlgebraParser, InequalityChainIsAConjunctionOverExactNumbers)
{
    SymScalar chain = ParsedScalar(L"0 < x <= 1");
    auto* conjunction = LogicalAndRValue::From(chain.Node());
    ASSERT_NE(conjunction, nullptr);
    auto* first = InequalityRValue::From(conjunction->First().Node());
    auto* second = InequalityRValue::From(conjunction->Second().Node());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Kind(), InequalityRValue::Less);
    EXPECT_EQ(TypeOf(first->First()), RVType::Integer);
    EXPECT_TRUE(first->First().IsZero());
    EXPECT_EQ(VariableName(first->Second()), L"x");
    EXPECT_EQ(second->Kind(), InequalityRValue::LessEqual);
    EXPECT_EQ(VariableName(second->First()), L"x");

    struct Case
    {
        std::wstring text;
        std::int32_t kind;
    };
    const std::vector<Case> kinds{{L"a < b", 0}, {L"a <= b", 1}, {L"a \u2264 b", 1},
                                  {L"a >= b", 2}, {L"a \u2265 b", 2}, {L"a > b", 3}};
    for (const Case& c : kinds)
    {
        const SymScalar parsed = ParsedScalar(c.text);
        auto* relation = InequalityRValue::From(parsed.Node());
        ASSERT_NE(relation, nullptr) << Narrow(c.text);
        EXPECT_EQ(relation->Kind(), c.kind) << Narrow(c.text);
    }
}

TEST(AlgebraParser, NumeralsAreExactIntegersOrReals)
{
    struct Case
    {
        std::wstring text;
        int type;
        std::wstring printed;
    };
    const std::vector<Case> cases{
        {L"0.5", RVType::Real, L"0.5"},
        {L"5", RVType::Integer, L"5"},
        {L"0", RVType::Integer, L"0"},
        {L"007", RVType::Real, L"7"},
        {L"1e5", RVType::Real, L"100000"},
        {L".25", RVType::Real, L"0.25"},
        {L"123456789", RVType::Integer, L"123456789"},
        {L"12345678901234567890", RVType::Integer, L"12345678901234567890"},
    };
    for (const Case& c : cases)
    {
        SymScalar value = ParsedScalar(c.text);
        EXPECT_EQ(TypeOf(value), c.type) << Narrow(c.text);
        EXPECT_EQ(Text(value), c.printed) << Narrow(c.text);
    }
    EXPECT_DOUBLE_EQ(ParsedScalar(L"2.5E-3").CachedValue().value, 0.0025);
}

TEST(AlgebraParser, NamesArePiGreekLettersOrVariables)
{
    struct Case
    {
        std::wstring text;
        std::wstring variable;  // empty: the constant pi
    };
    const std::vector<Case> cases{
        {L"pi", L""},          {L"Pi", L""},          {L"\u03C0", L""},
        {L"Alpha", L"\u0391"}, {L"alpha", L"\u03B1"}, {L"Sigma", L"\u03A3"},
        {L"sigma", L"\u03C3"}, {L"Omega", L"\u03A9"}, {L"e", L"e"},
        {L"x_1", L"x_1"},      {L"ALPHA", L"ALPHA"},  {L"\u03B2", L"\u03B2"},
    };
    for (const Case& c : cases)
    {
        SymScalar value = ParsedScalar(c.text);
        if (c.variable.empty())
            EXPECT_EQ(TypeOf(value), RVType::Pi) << Narrow(c.text);
        else
            EXPECT_EQ(VariableName(value), c.variable) << Narrow(c.text);
    }

    // Each occurrence is a variable node of its own, until consolidation unifies them.
    SymScalar sum = ParsedScalar(L"x*y + x");
    EXPECT_NE(sum.Node()->GetOperand1().Node()->GetOperand1().Node(), sum.Node()->GetOperand2().Node());

    // A subscripted name keeps its base and subscript apart.
    SymScalar subscripted = ParsedScalar(L"x[(a+b)]");
    std::wstring base;
    std::wstring subscript;
    ASSERT_NE(RVVariable::From(subscripted.Node()), nullptr);
    EXPECT_TRUE(RVVariable::From(subscripted.Node())->Name()->SplitSubscript(base, subscript));
    EXPECT_EQ(base, L"x");
    EXPECT_EQ(subscript, L"(a+b)");
}

TEST(AlgebraParser, NamedFunctionsBuildTheirNodes)
{
    struct Case
    {
        std::wstring text;
        int type;
    };
    const std::vector<Case> cases{
        {L"cos(x)", RVType::Cos},         {L"tan(x)", RVType::Tan},        {L"arccos(x)", RVType::ACos},
        {L"arctan(x)", RVType::ATan},     {L"arctan(y, x)", RVType::ATan2}, {L"cosh(x)", RVType::Cosh},
        {L"sinh(x)", RVType::Sinh},       {L"tanh(x)", RVType::Tanh},       {L"arccosh(x)", RVType::ACosh},
        {L"arcsinh(x)", RVType::ASinh},   {L"arctanh(x)", RVType::ATanh},   {L"abs(x)", RVType::Fabs},
        {L"signum(x)", RVType::Signum},   {L"exp(x)", RVType::Exp},         {L"log(x)", RVType::Log},
        {L"ln(x)", RVType::Log},          {L"expand(x)", RVType::Expand},   {L"gcd(x, y)", RVType::GCD},
        {L"simplify(x)", RVType::Simplify}, {L"diff(x, x)", RVType::Derivative},
        {L"implicitize(a, b, t)", RVType::Implicitize}, {L"solve(x = 1, x)", RVType::Solve},
        {L"integrate(x, x)", RVType::IndefiniteIntegral}, {L"integrate(x, x, 0, 1)", RVType::Integral},
        {L"sum(k, k = 1, n)", RVType::UnevaluatedSum}, {L"floor(x)", RVType::Floor},
        {L"ceil(x)", RVType::Ceil},       {L"interpolate({0, 1, 2, 3}, x)", RVType::InterpolationFunction},
        {L"piecewise({x, x < 0}, {-x, otherwise})", RVType::Piecewise},
        {L"g(x)", RVType::FunctionApplication},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeOf(ParsedScalar(c.text)), c.type) << Narrow(c.text);

    SymScalar sum = ParsedScalar(L"sum(k^2, k = 1, n)");
    auto* node = UnevaluatedSumRValue::From(sum.Node());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(VariableName(node->Index()), L"k");
    EXPECT_TRUE(node->Lower().IsOne());
    EXPECT_EQ(VariableName(node->Upper()), L"n");

    SymScalar pieces = ParsedScalar(L"piecewise({x, x < 0}, {-x, otherwise})");
    ASSERT_EQ(pieces.Node()->OperandCount(), 2);
    EXPECT_EQ(TypeOf(pieces.Node()->GetOperand1()), RVType::Piece);
    EXPECT_EQ(TypeOf(pieces.Node()->GetOperand2()), RVType::Otherwise);
}

TEST(AlgebraParser, ApplyNamedFunctionServesOtherReaders)
{
    AlgebraParser strict(false);
    EXPECT_TRUE(strict.ApplyNamedFunction(L"g", SymExpression(Var(L"x"))).IsEmpty());
    EXPECT_TRUE(strict.ApplyNamedFunction(L"taylor", SymExpression(Var(L"x"))).IsEmpty());
    SymExpression sine = strict.ApplyNamedFunction(L"sin", SymExpression(Var(L"x")));
    ASSERT_NE(ScalarIn(sine), nullptr);
    EXPECT_EQ(Text(*ScalarIn(sine)), L"sin(x)");
    // A node that is not a list gives its own operands as the positions.
    SymExpression divisor = strict.ApplyNamedFunction(L"gcd", SymExpression(Sum({Var(L"a"), Var(L"b")})));
    ASSERT_NE(ScalarIn(divisor), nullptr);
    EXPECT_EQ(Text(*ScalarIn(divisor)), L"gcd(a,b)");

    // An argument that holds no scalar comes back as it is.
    SymExpression vector = strict.ApplyNamedFunction(L"sin", SymExpression(SymVector(Var(L"x"), Var(L"y"))));
    ASSERT_FALSE(vector.IsEmpty());
    EXPECT_EQ(vector.Object()->Kind(), SymKind::Vector);
    EXPECT_EQ(vector.AsString(kNumberFormatDefault), L"(x,y)");

    EXPECT_EQ(AlgebraParser::ReservedFunctionId(L"ln"), AlgebraFunctionId::Log);
    EXPECT_EQ(AlgebraParser::ReservedFunctionId(L"cos"), AlgebraFunctionId::Cos);
    EXPECT_EQ(AlgebraParser::ReservedFunctionId(L"Sin"), AlgebraFunctionId::None);
}

TEST(AlgebraParser, TypedDefinitionDefinesTheFunction)
{
    SymScalar definition = ParsedScalar(L"g(x) = x + 1");
    auto* node = FunctionDefinition::From(definition.Node());
    ASSERT_NE(node, nullptr);
    auto* left = FunctionApplication::From(node->Left().Node());
    ASSERT_NE(left, nullptr);
    auto* generic = dynamic_cast<SymGenericFunction*>(left->Function().Get());
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->IsDefined());
    EXPECT_EQ(generic->PlainName(), L"g");
    EXPECT_DOUBLE_EQ(generic->Definition()->ApplyNumeric(KRReal(2.0)).value, 3.0);

    // Not a generic function of a variable: the equation stays.
    EXPECT_EQ(TypeOf(ParsedScalar(L"g(2) = 5")), RVType::Equal);
    EXPECT_EQ(TypeOf(ParsedScalar(L"sin(x) = 0")), RVType::Equal);
    EXPECT_EQ(TypeOf(ParsedScalar(L"x = 1")), RVType::Equal);

    // Without unknown names the call itself is rejected.
    AlgebraParser strict(false);
    strict.Parse(L"g(x) = x + 1", false);
    EXPECT_EQ(strict.ErrorCode(), kAlgebraRejected);
    strict.Parse(L"g(x)", false);
    EXPECT_EQ(strict.ErrorCode(), kAlgebraRejected);
}

TEST(AlgebraParser, ADefinitionThatAppliesItsOwnFunctionStaysAnEquation)
{
    // Defined, the function would hold itself through its body: a cycle that never frees and
    // an evaluation without end. LeakSanitizer holds the first half of that.
    for (const wchar_t* text : {L"h(x) = h(x) + 1", L"h(x) = sin(h(x^2))", L"h(x) = h'(x)"})
    {
        SCOPED_TRACE(Narrow(text));
        SymScalar equation = ParsedScalar(text);
        EXPECT_EQ(TypeOf(equation), RVType::Equal);
        auto* left = FunctionApplication::From(equation.Node()->GetOperand1().Node());
        ASSERT_NE(left, nullptr);
        auto* generic = dynamic_cast<SymGenericFunction*>(left->Function().Get());
        ASSERT_NE(generic, nullptr);
        EXPECT_FALSE(generic->IsDefined());
    }
}

TEST(AlgebraParser, OneOverZeroHasTheSameValueReadOrEvaluated)
{
    for (const wchar_t* text : {L"1/0", L"0^(-1)", L"2/0", L"(-1)/0"})
    {
        SCOPED_TRACE(Narrow(text));
        EXPECT_TRUE(ParsedScalar(text, true, false).CachedValue().IsIndeterminate());
        SymScalar evaluated = ParsedScalar(text, true, true);
        EXPECT_EQ(TypeOf(evaluated), RVType::Indeterminate) << Narrow(Text(evaluated));
        EXPECT_TRUE(evaluated.CachedValue().IsIndeterminate());
    }
}

TEST(AlgebraParser, EvaluatesWhenAsked)
{
    SymScalar sum = ParsedScalar(L"1+2", true, false);
    EXPECT_EQ(TypeOf(sum), RVType::Sum);
    SymScalar three = ParsedScalar(L"1+2", true, true);
    EXPECT_EQ(TypeOf(three), RVType::Integer);
    EXPECT_EQ(Text(three), L"3");

    AlgebraParser parser(true);
    SymExpression vector = parser.Parse(L"(a, 1+1)", true);
    ASSERT_FALSE(vector.IsEmpty());
    EXPECT_EQ(vector.Object()->Kind(), SymKind::Vector);
    EXPECT_EQ(vector.AsString(kNumberFormatDefault), L"(a,2)");
}

// A power of exact numbers too large for a double is infinite, of the sign the power has.
TEST(AlgebraParser, APowerBeyondTheDoublesEvaluatesToInfinity)
{
    const struct
    {
        const wchar_t* text;
        int kind;
    } cases[] = {
        {L"2.5^(10^9)", KRReal::PlusInfinity},
        {L"(-2.5)^(10^9+1)", KRReal::MinusInfinity},
        {L"0.5^(-(10^9))", KRReal::PlusInfinity},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text));
        SymScalar value = ParsedScalar(c.text, true, true);
        EXPECT_EQ(value.Node()->NumericValue().kind, c.kind) << Narrow(Text(value));
    }
}

TEST(AlgebraParser, FailuresGiveTheirCodeMessageAndPlace)
{
    struct Case
    {
        std::wstring text;
        int code;
        std::size_t offset;
        bool unknownNames = true;
    };
    const std::vector<Case> cases{
        {L"", kAlgebraSyntaxError, 0},
        {L"1e", kAlgebraSyntaxError, 1},
        {L"2^-1", kAlgebraSyntaxError, 2},
        {L"2x", kAlgebraSyntaxError, 1},
        {L"a;b", kAlgebraSyntaxError, 1},
        {L"\u221Ax", kAlgebraSyntaxError, 1},
        {L"a < b And c > d", kAlgebraSyntaxError, 6},
        {L"f'", kAlgebraSyntaxError, 2},
        {L"f()", kAlgebraRejected, 0},
        {L"1 + f()", kAlgebraRejected, 4},
        {L"f'()", kAlgebraRejected, 0},
        {L"sin'(x)", kAlgebraRejected, 0},
        {L"x + taylor(x)", kAlgebraRejected, 4},
        {L"integrate(x^2)", kAlgebraRejected, 0},
        {L"integrate(x^2, x, 0, 1, 2)", kAlgebraRejected, 0},
        {L"sum(k^2, k)", kAlgebraRejected, 0},
        {L"sum(k^2, k, n)", kAlgebraRejected, 0},
        {L"piecewise({x, x < 0})", kAlgebraRejected, 0},
        {L"piecewise({x < 0, x}, {1, otherwise})", kAlgebraRejected, 0},
        {L"piecewise({x, y}, {1, otherwise})", kAlgebraRejected, 0},
        {L"interpolate({0, 1, 2}, x)", kAlgebraRejected, 0},
        {L"2 * g(x)", kAlgebraRejected, 4, false},
        {L"g'(x)", kAlgebraRejected, 0, false},
        {L"arcfoo\uF005(x)", kAlgebraRejected, 0, false},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(c.unknownNames);
        SymExpression value = parser.Parse(c.text, false);
        EXPECT_EQ(parser.ErrorCode(), c.code) << Narrow(c.text);
        EXPECT_EQ(parser.ErrorOffset(), c.offset) << Narrow(c.text);
        EXPECT_EQ(parser.ErrorMessage(), c.code == kAlgebraRejected ? kAlgebraRejectedMessage : kAlgebraSyntaxErrorMessage)
            << Narrow(c.text);
        // The value is an error node holding the code.
        SymScalar* scalar = ScalarIn(value);
        ASSERT_NE(scalar, nullptr) << Narrow(c.text);
        auto* error = RVError::From(scalar->Node());
        ASSERT_NE(error, nullptr) << Narrow(c.text);
        EXPECT_EQ(error->Code(), c.code) << Narrow(c.text);
    }
}

TEST(AlgebraParser, StrayCharactersAreLexicalErrors)
{
    struct Case
    {
        std::wstring text;
        std::size_t offset;
    };
    const std::vector<Case> cases{
        {L"x +\r1", 3},
        {std::wstring(L"ab") + L'\0' + L"c", 2},
        {std::wstring(L"a+") + static_cast<wchar_t>(0xD834), 2},
        {L"a # b", 2},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        parser.Parse(c.text, false);
        EXPECT_EQ(parser.ErrorCode(), kAlgebraLexicalError) << Narrow(c.text);
        EXPECT_EQ(parser.ErrorOffset(), c.offset) << Narrow(c.text);
        const std::wstring prefix = L"SSLex0105e: Invalid token, Line 1,";
        EXPECT_EQ(parser.ErrorMessage().substr(0, prefix.size()), prefix) << Narrow(c.text);
    }
}

TEST(AlgebraParser, ConsolidatedParsesShareOneVariableNode)
{
    SymScalar sum = ParsedScalar(L"x + 1");
    SymScalar product = ParsedScalar(L"2*x");
    SymScalarLookupMap map;
    VariableConsolidationFunctional consolidate(map);
    consolidate.Apply(sum);
    consolidate.Apply(product);

    RValue* inSum = sum.Node()->GetOperand1().Node();
    RValue* inProduct = product.Node()->GetOperand2().Node();
    ASSERT_NE(RVVariable::From(inSum), nullptr);
    EXPECT_EQ(inSum, inProduct);

    bool found = false;
    SymScalar x = map.Find(L"x", found);
    ASSERT_TRUE(found);
    x.SetValue(KRReal(3.0));
    sum.ReevaluateReals();
    product.ReevaluateReals();
    EXPECT_DOUBLE_EQ(sum.CachedValue().value, 4.0);
    EXPECT_DOUBLE_EQ(product.CachedValue().value, 6.0);
}

// Each parser keeps its own state, so two threads parse at once with two parsers.
TEST(AlgebraParser, TwoThreadsParseAtOnce)
{
    auto work = [](const std::wstring& text, const std::wstring& expected, int code, int& failures) {
        AlgebraParser parser(true);
        for (int i = 0; i < 300; ++i)
        {
            SymExpression value = parser.Parse(text, false);
            if (parser.ErrorCode() != code || (code == 0 && value.AsString(kNumberFormatDefault) != expected))
                ++failures;
        }
    };
    int goodFailures = 0;
    int badFailures = 0;
    std::thread good(work, std::wstring(L"sin(x)^2 + 2*x"), std::wstring(L"((sin(x))^(2)+(2*x))"), 0,
                     std::ref(goodFailures));
    std::thread bad(work, std::wstring(L"f() + 1"), std::wstring(), kAlgebraRejected, std::ref(badFailures));
    good.join();
    bad.join();
    EXPECT_EQ(goodFailures, 0);
    EXPECT_EQ(badFailures, 0);
}

// A typed request that grows past the engine's limits (an expansion beyond kMaxExpandedTerms
// throws AlgebraException) stays as typed instead of letting the exception out of Parse.
TEST(AlgebraParser, EvaluationThatGrowsTooLargeKeepsTheRequest)
{
    struct Case
    {
        std::wstring text;
        int type;
    };
    const std::vector<Case> cases{
        {L"expand((a+b+c+d+e+f+g+h+i+j)^8)", RVType::Expand},
        {L"gcd((a+b+c+d+e+f+g+h+i+j)^8, a)", RVType::GCD},
        {L"simplify(expand((a+b+c+d+e+f+g+h+i+j)^8))", RVType::Simplify},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        SymExpression value;
        EXPECT_NO_THROW(value = parser.Parse(c.text, true)) << Narrow(c.text);
        EXPECT_EQ(parser.ErrorCode(), 0) << Narrow(c.text);
        SymScalar* scalar = ScalarIn(value);
        ASSERT_NE(scalar, nullptr) << Narrow(c.text);
        EXPECT_EQ(TypeOf(*scalar), c.type) << Narrow(c.text);

        // A document or an undo snapshot holding the kept request reads it back.
        RefCountHandle<KRBufObject> buffer = value.WriteToBuffer();
        SymExpression read;
        std::wstring error;
        ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error))
            << Narrow(c.text) << ": " << Narrow(error);
        ASSERT_NE(ScalarIn(read), nullptr);
        EXPECT_EQ(TypeOf(*ScalarIn(read)), c.type) << Narrow(c.text);
        EXPECT_EQ(read.AsString(15), value.AsString(15)) << Narrow(c.text);
    }
}

TEST(AlgebraParser, ConstructsThatWouldLoseInformationAreRejected)
{
    struct Case
    {
        std::wstring text;
        std::size_t offset;
    };
    const std::vector<Case> cases{
        // Three components have no value to build: taking the last would drop the others.
        {L"(a, b, c)", 0},
        // The first argument must be the point list; anything else built an unrelated sum.
        {L"interpolate(f, x)", 0},
        {L"1 + interpolate({1, 2, 3, 4}, x, y)", 4},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        parser.Parse(c.text, false);
        EXPECT_EQ(parser.ErrorCode(), kAlgebraRejected) << Narrow(c.text);
        EXPECT_EQ(parser.ErrorOffset(), c.offset) << Narrow(c.text);
    }
}

TEST(AlgebraParser, SuccessClearsThePreviousFailure)
{
    AlgebraParser parser(false);
    parser.Parse(L"f(x)", false);
    EXPECT_EQ(parser.ErrorCode(), kAlgebraRejected);
    EXPECT_EQ(parser.ErrorMessage(), kAlgebraRejectedMessage);
    parser.Parse(L"x + y", false);
    EXPECT_EQ(parser.ErrorCode(), 0);
    EXPECT_TRUE(parser.ErrorMessage().empty());
    EXPECT_EQ(parser.ErrorOffset(), 0u);
}

TEST(AlgebraParser, NestingPastTheBoundIsASyntaxError)
{
    auto nested = [](const std::wstring& open, const std::wstring& close, int depth) {
        std::wstring text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += L"x";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    struct Case
    {
        std::wstring text;
        int code;
    };
    const std::vector<Case> cases{
        // Each call nests its argument list and itself.
        {nested(L"sin(", L")", kAlgebraNestingLimit / 2 - 1), 0},
        {nested(L"sin(", L")", kAlgebraNestingLimit / 2 + 1), kAlgebraSyntaxError},
        {nested(L"-", L"", kAlgebraNestingLimit - 1), 0},
        {nested(L"-", L"", kAlgebraNestingLimit + 1), kAlgebraSyntaxError},
        {nested(L"x^", L"", kAlgebraNestingLimit + 1), kAlgebraSyntaxError},
        {nested(L"{", L"}", kAlgebraNestingLimit + 1), kAlgebraSyntaxError},
        {nested(L"x-", L"", kAlgebraNestingLimit + 1), kAlgebraSyntaxError},
        // Parentheses alone nest no value; the parse stack bounds them.
        {nested(L"(", L")", 2000), 0},
        {nested(L"(", L")", kAlgebraParseStackLimit + 1), kAlgebraSyntaxError},
        // A chain of + or * is one level, however long.
        {nested(L"x+", L"", 5000), 0},
        {nested(L"x*", L"", 5000), 0},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        SymExpression value = parser.Parse(c.text, true);
        EXPECT_EQ(parser.ErrorCode(), c.code) << Narrow(c.text.substr(0, 20)) << " " << c.text.size();
        EXPECT_FALSE(value.IsEmpty());
        // The recognizer draws the same line.
        EXPECT_EQ(CheckAlgebraSyntax(c.text).code, c.code) << Narrow(c.text.substr(0, 20)) << " " << c.text.size();
    }
}

TEST(AlgebraParser, NumeralsAndPrimesPastTheirLimitsAreRejected)
{
    struct Case
    {
        std::wstring text;
        int code;
    };
    const std::vector<Case> cases{
        {L"1" + std::wstring(kBigIntegerMaxDigits - 1, L'0'), 0},
        {L"x + 1" + std::wstring(kBigIntegerMaxDigits, L'0'), kAlgebraRejected},
        {L"1e308", 0},
        {L"1e309", kAlgebraRejected},
        {L"0." + std::wstring(5000, L'3'), 0},
        {L"f" + std::wstring(kAlgebraPrimeLimit, L'\'') + L"(x)", 0},
        {L"f" + std::wstring(kAlgebraPrimeLimit + 1, L'\'') + L"(x)", kAlgebraRejected},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        parser.Parse(c.text, false);
        EXPECT_EQ(parser.ErrorCode(), c.code) << Narrow(c.text.substr(0, 20)) << " " << c.text.size();
    }
    AlgebraParser parser(true);
    parser.Parse(L"x + 1" + std::wstring(kBigIntegerMaxDigits, L'0'), false);
    EXPECT_EQ(parser.ErrorOffset(), 4u);
}

// A numeral past the largest number is refused with a message that says so; one too near zero,
// and every other refusal, keep theirs.
TEST(AlgebraParser, ANumberTooLargeSaysSo)
{
    struct Case
    {
        std::wstring text;
        bool tooLarge;
    };
    const std::vector<Case> cases{
        {L"1e400", true},
        {L"2*1.5E+309", true},
        {L"x + 1" + std::wstring(kBigIntegerMaxDigits, L'0'), true},
        {L"1e-400", false},
        {L"f" + std::wstring(kAlgebraPrimeLimit + 1, L'\'') + L"(x)", false},
    };
    for (const Case& c : cases)
    {
        AlgebraParser parser(true);
        parser.Parse(c.text, false);
        EXPECT_EQ(parser.ErrorCode(), kAlgebraRejected) << Narrow(c.text.substr(0, 20));
        EXPECT_EQ(parser.ErrorMessage() == kAlgebraNumberTooLargeMessage, c.tooLarge) << Narrow(c.text.substr(0, 20));
    }
    // The reason reaches the readers of typed text.
    const TypedText typed = ParseTypedText(L"1e400", TypedTextPolicies::Formula(true));
    EXPECT_FALSE(typed.Passed());
    EXPECT_EQ(typed.message, kAlgebraNumberTooLargeMessage);
}

}  // namespace file_AlgebraParserTest
