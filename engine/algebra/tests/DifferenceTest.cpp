// Differences, negations and quotients as stored graphs hold them, and the request nodes
// that compute a greatest common divisor or a full simplification when evaluated.

#include "engine/algebra/Difference.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/SimplifyRequests.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NodeFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_DifferenceTest {

using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

using namespace algebra_building;

namespace
{
SymScalar Difference(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new DifferenceRValue(a, b));
}

SymScalar Divide(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new DivideRValue(a, b));
}

SymScalar Negation(const SymScalar& a)
{
    return SymScalar(new UMinusRValue(a));
}

bool SameExpression(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

// The expression written to the object-graph form and read back.
SymScalar ThroughBuffer(const SymScalar& expression)
{
    SymExpression holder{expression};
    RefCountHandle<KRBufObject> buffer = holder.WriteToBuffer();
    SymExpression read;
    std::wstring error;
    EXPECT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error))
        << std::string(error.begin(), error.end());
    SymScalar* scalar = ScalarIn(read);
    return scalar ? *scalar : SymScalar();
}

using PrintFunction = std::function<std::wstring(RValue&)>;

struct TextForm
{
    const char* name;
    PrintFunction print;
};

std::wstring ThroughGenerator(RValue& node)
{
    testcodegen::TestGenerator generator(Syntax::C);
    return node.AsCode(generator);
}

// Every text form but content markup.
const TextForm kTextForms[] = {
    {"engine", [](RValue& n) { return n.AsString(15); }},
    {"Mathematica", [](RValue& n) { return n.AsMathematica(1); }},
    {"Java", [](RValue& n) { return n.AsJava(0); }},
    {"C", [](RValue& n) { return n.AsC(); }},
    {"code generator", ThroughGenerator},
    {"C#", [](RValue& n) { return n.AsCSharp(); }},
    {"VB", [](RValue& n) { return n.AsVB(0); }},
    {"VBA", [](RValue& n) { return n.AsVB(1); }},
    {"Maple", [](RValue& n) { return n.AsMaple(1); }},
    {"MuPAD", [](RValue& n) { return n.AsMuPAD(1); }},
    {"Derive", [](RValue& n) { return n.AsDerive(1); }},
    {"Maxima", [](RValue& n) { return n.AsMaxima(1); }},
    {"NSpire", [](RValue& n) { return n.AsNSpire(1); }},
};

// A full simplification double: wraps what it is given, so a test sees that it ran.
class MarkingSimplification : public FullSimplification
{
public:
    SymScalar Simplified(const SymScalar& expression) override
    {
        ++calls;
        return expression + SymScalar(100);
    }
    int calls = 0;
};

struct ScopedSimplification
{
    ScopedSimplification() { RegisterFullSimplification(&simplification); }
    ~ScopedSimplification() { RegisterFullSimplification(previous); }
    FullSimplification* previous = Registration<FullSimplification>::Get();
    MarkingSimplification simplification;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Text

TEST(DifferenceTest, OperatorsWriteEveryParenthesisInEverySyntax)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");
    // The sum brings its own parentheses and the difference adds a pair around it.
    SymScalar difference = Difference(x, Sum({y, z}));
    SymScalar quotient = Divide(x, y);
    SymScalar negation = Negation(x);
    for (const TextForm& form : kTextForms)
    {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(form.print(*difference.Node()), L"(x)-((y+z))");
        EXPECT_EQ(form.print(*quotient.Node()), L"(x)/(y)");
        EXPECT_EQ(form.print(*negation.Node()), L"-(x)");
    }
}

TEST(DifferenceTest, OperandsAreWrittenInTheSameSyntax)
{
    SymScalar x = Var(L"x");
    SymScalar quotient = Divide(MakePi(), SymScalar(2));
    SymScalar difference = Difference(x, Negation(MakePi()));
    const struct
    {
        const char* name;
        PrintFunction print;
        std::wstring quotient, difference;
    } cases[] = {
        {"engine", kTextForms[0].print, L"(\u03C0)/(2)", L"(x)-(-(\u03C0))"},
        {"Mathematica", kTextForms[1].print, L"(Pi)/(2)", L"(x)-(-(Pi))"},
        {"C", kTextForms[3].print, L"(3.1415926535897932)/(2.0)", L"(x)-(-(3.1415926535897932))"},
        {"Maxima", kTextForms[11].print, L"(%pi)/(2)", L"(x)-(-(%pi))"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.print(*quotient.Node()), c.quotient);
        EXPECT_EQ(c.print(*difference.Node()), c.difference);
    }
}

TEST(DifferenceTest, TheNegationIsASignForEveryGeneratorAndEverySyntax)
{
    UMinusRValue negation(Var(L"x"));
    for (Syntax syntax : {Syntax::Engine, Syntax::Mathematica, Syntax::Java, Syntax::C, Syntax::CSharp, Syntax::VB,
                          Syntax::VBA, Syntax::Lua, Syntax::Maple, Syntax::MuPAD, Syntax::Derive, Syntax::Maxima,
                          Syntax::NSpire})
    {
        SCOPED_TRACE(testcodegen::TargetName(syntax));
        EXPECT_EQ(negation.NameIn(syntax), L"-");
    }
    EXPECT_EQ(negation.MathMLName(), L"minus");
}

TEST(DifferenceTest, ContentMarkupNamesTheOperation)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    EXPECT_EQ(Difference(x, y).AsMathMLContent(nullptr), L"<apply><minus/><ci>x</ci><ci>y</ci></apply>");
    EXPECT_EQ(Divide(x, SymScalar(2)).AsMathMLContent(nullptr),
              L"<apply><divide/><ci>x</ci><cn type = 'integer'>2</cn></apply>");
    EXPECT_EQ(Negation(x).AsMathMLContent(nullptr), L"<apply><minus/><ci>x</ci></apply>");
}

TEST(DifferenceTest, AQuotientLaysOutAsAFraction)
{
    ScopedRecordingFactory layouts;
    SymScalar x = Var(L"x");
    EXPECT_EQ(Describe(Divide(x, Sum({x, SymScalar(1)})).NodeToMUI(ExpressionOutputOptions())), L"div(str(x),str(x+1))");
    EXPECT_EQ(Describe(Negation(x).NodeToMUI(ExpressionOutputOptions())), L"str(-(x))");
}

// ---------------------------------------------------------------------------------------
// Stored graphs, evaluation and numeric values

TEST(DifferenceTest, ReadBackFromAStoredGraphTheyKeepTheirShapeUnderEvaluation)
{
    const struct
    {
        const char* name;
        SymScalar stored;
        int code;
        std::wstring text;
        double value;
    } cases[] = {
        {"3 - 1", Difference(SymScalar(3), SymScalar(1)), RVType::Difference, L"(3)-(1)", 2.0},
        {"3 / 4", Divide(SymScalar(3), SymScalar(4)), RVType::Divide, L"(3)/(4)", 0.75},
        {"-(5)", Negation(SymScalar(5)), RVType::UMinus, L"-(5)", -5.0},
        {"(2-1)/-(4)", Divide(Difference(SymScalar(2), SymScalar(1)), Negation(SymScalar(4))), RVType::Divide,
         L"((2)-(1))/(-(4))", -0.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar read = ThroughBuffer(c.stored);
        ASSERT_NE(read.Node(), nullptr);
        EXPECT_EQ(read.Node()->TypeCode(), c.code);
        SymScalar evaluated = Evaluated(read);
        ASSERT_NE(evaluated.Node(), nullptr);
        EXPECT_EQ(evaluated.Node()->TypeCode(), c.code) << "not folded into a number, sum or product";
        EXPECT_EQ(Text(evaluated), c.text);
        EXPECT_DOUBLE_EQ(evaluated.Node()->NumericValue().value, c.value);
        evaluated.Node()->Refresh();
        EXPECT_DOUBLE_EQ(evaluated.Node()->CachedValue().value, c.value);
    }
}

TEST(DifferenceTest, AZeroDenominatorFollowsTheReciprocal)
{
    KRReal value = Divide(SymScalar(1), SymScalar(0)).Node()->NumericValue();
    EXPECT_EQ(value.kind, KRReal::PlusInfinity);
    EXPECT_EQ(Divide(SymScalar(-1), SymScalar(0)).Node()->NumericValue().kind, KRReal::MinusInfinity);
    EXPECT_EQ(Negation(SymScalar(new RVInfiniteNumber(1))).Node()->NumericValue().kind, KRReal::MinusInfinity);
}

TEST(DifferenceTest, NegatingANegationGivesItsOperand)
{
    SymScalar x = Var(L"x");
    SymScalar negation = Negation(x);
    EXPECT_EQ(negation.Node()->Negated().Node(), x.Node());
    EXPECT_EQ((-negation).Node(), x.Node());
    // The other two negate as any node: a product with -1.
    EXPECT_EQ(Difference(x, x).Node()->Negated().Node()->TypeCode(), RVType::Product);
}

// ---------------------------------------------------------------------------------------
// Derivatives

TEST(DifferenceTest, DerivativesFollowTheDifferenceNegationAndQuotientRules)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    const struct
    {
        const char* name;
        SymScalar expression;
        SymScalar expected;
    } cases[] = {
        {"d(x/y)/dx = 1/y", Divide(x, y), pow(y, SymScalar(-1))},
        {"d(1/x)/dx = -1/x^2", Divide(SymScalar(1), x), SymScalar(-1) * pow(x, SymScalar(-2))},
        {"d(y/x)/dx = -y/x^2", Divide(y, x), SymScalar(-1) * y * pow(x, SymScalar(-2))},
        {"d(x^2 - y)/dx = 2x", Difference(pow(x, SymScalar(2)), y), SymScalar(2) * x},
        {"d(y - x)/dx = -1", Difference(y, x), SymScalar(-1)},
        {"d(-(x^3))/dx = -3x^2", Negation(pow(x, SymScalar(3))), SymScalar(-3) * pow(x, SymScalar(2))},
        {"d(y/y)/dx = 0", Divide(y, y), SymScalar(0)},
        {"d(-(y))/dx = 0", Negation(y), SymScalar(0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar derivative = Evaluated(c.expression.Derivative(x));
        SymScalar expected = Evaluated(c.expected);
        EXPECT_TRUE(SameExpression(derivative, expected)) << Text(derivative) << " vs " << Text(expected);
    }
}

TEST(DifferenceTest, AQuotientThatDoesNotDependOnTheVariableHasTheDerivativeZero)
{
    SymScalar x = Var(L"x");
    SymScalar quotient = Divide(Var(L"a"), Var(L"b"));
    quotient.Node()->MarkDependence(x);
    SymScalar derivative = quotient.Node()->Derivative(x);
    ASSERT_NE(derivative.Node(), nullptr);
    EXPECT_TRUE(derivative.Node()->IsZero());
    EXPECT_EQ(derivative.Node()->TypeCode(), RVType::Integer) << "no quotient-rule expression is built";
}

// ---------------------------------------------------------------------------------------
// Request nodes

TEST(DifferenceTest, TheFactoryMakesTheOperatorsAndRequestsButNotTheTransientNode)
{
    for (int code : {RVType::Difference, RVType::Divide, RVType::UMinus, RVType::Expand, RVType::Simplify, RVType::GCD})
    {
        SCOPED_TRACE(code);
        std::unique_ptr<KRSequenceableObject> made(RequiredNodeFactory().Create(code));
        auto* node = dynamic_cast<RValue*>(made.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->TypeCode(), code);
    }
    std::unique_ptr<KRSequenceableObject> made(RequiredNodeFactory().Create(RVType::ScalarPlusCount));
    EXPECT_EQ(made, nullptr);
}

TEST(DifferenceTest, AGcdRequestEvaluatesToTheDivisorOfItsExpandedOperands)
{
    SymScalar request(new GCDRValue(SymScalar(12), SymScalar(18)));
    EXPECT_DOUBLE_EQ(request.Node()->NumericValue().value, 1.0);
    EXPECT_EQ(Text(request), L"gcd(12,18)");
    EXPECT_EQ(request.Node()->AsC(), L"gcd(12,18)");
    SymScalar divisor = Evaluated(request);
    EXPECT_EQ(Text(divisor), L"6");

    // The operands are expanded before the divisor is taken: 2*(3+3) is 12.
    SymScalar product = SymScalar(2) * Sum({SymScalar(3), SymScalar(3)});
    EXPECT_EQ(Text(Evaluated(SymScalar(new GCDRValue(product, SymScalar(8))))), L"4");
}

TEST(DifferenceTest, AnExpandRequestEvaluatesToItsOperandMultipliedOut)
{
    SymScalar a(L"a", KRReal(1.0), false);
    SymScalar b(L"b", KRReal(2.0), false);
    SymScalar request(new ExpandRValue(Sum({a, b}) * SymScalar(3)));
    EXPECT_EQ(Text(request), L"expand(((a+b)*3))");
    EXPECT_DOUBLE_EQ(request.Node()->NumericValue().value, 9.0);
    EXPECT_EQ(Text(Evaluated(request)), L"((a*3)+(b*3))");
}

TEST(DifferenceTest, ASimplifyRequestRunsTheRegisteredSimplification)
{
    ScopedSimplification registered;
    SymScalar x = Var(L"x", 4.0);
    SymScalar request(new SimplifyRValue(x));
    EXPECT_EQ(Text(request), L"simplify(x)");
    EXPECT_EQ(request.Node()->AsMathematica(1), L"Simplify[x]");
    EXPECT_DOUBLE_EQ(request.Node()->NumericValue().value, 4.0);
    SymScalar result = Evaluated(request);
    EXPECT_EQ(registered.simplification.calls, 1);
    EXPECT_EQ(Text(result), L"(x+100)");
}

TEST(DifferenceDeathTest, ASimplifyRequestStopsWhileNoSimplifierIsRegistered)
{
    SymScalar request(new SimplifyRValue(Var(L"x")));
    FullSimplification* registered = Registration<FullSimplification>::Get();
    RegisterFullSimplification(nullptr);
    EXPECT_DEATH(Evaluated(request), "not available");
    RegisterFullSimplification(registered);
}

}  // namespace file_DifferenceTest
