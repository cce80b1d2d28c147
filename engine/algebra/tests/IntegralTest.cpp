#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Integral.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_IntegralTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymScalar Definite(const SymScalar& f, const SymScalar& x, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new IntegralRValue(f, x, a, b));
}

SymScalar Indefinite(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new IndefiniteIntegralRValue(f, x));
}

// Writes an integral as the generator's own call, with the limits it was given.
class IntegralGenerator : public testcodegen::TestGenerator
{
public:
    IntegralGenerator() : TestGenerator(Syntax::C) {}
    std::wstring IntegralText(IntegralRValue& node) override
    {
        return L"INT[" + node.Lower().Node()->AsString(4) + L"|" + node.Upper().Node()->AsString(4) + L"]";
    }
};

double Value(SymScalar s)
{
    s.Node()->Refresh();
    return s.Node()->NumericValue().value;
}
} // namespace

TEST(IntegralTest, DefiniteIntegralPrintsInEverySyntax)
{
    SymScalar x = Var(L"x");
    SymScalar integral = Definite(x, x, Int(0), Int(1));
    RValue* node = integral.Node();
    EXPECT_EQ(Text(integral), L"integrate(x,x,0,1)");
    EXPECT_EQ(node->AsMathematica(1), L"Integrate[x,{x,0,1}]");
    EXPECT_EQ(node->AsMaple(1), L"int(x,x=0..1)");
    EXPECT_EQ(node->AsMuPAD(1), L"int(x,x,0,1)");
    EXPECT_EQ(node->AsMaxima(1), L"int(x,x,0,1)");
    EXPECT_EQ(node->MathMLName(), L"int");
    EXPECT_EQ(node->Precedence(), 0);
}

TEST(IntegralTest, IndefiniteIntegralPrintsInEverySyntax)
{
    SymScalar x = Var(L"x");
    SymScalar integral = Indefinite(x, x);
    EXPECT_EQ(Text(integral), L"integrate(x,x)");
    EXPECT_EQ(integral.Node()->AsMathematica(1), L"Integrate[x,x]");
    EXPECT_EQ(integral.Node()->AsMaple(1), L"int(x,x)");
    EXPECT_EQ(integral.Node()->AsDerive(1), L"int(x,x)");
}

TEST(IntegralTest, DefiniteValueIsSimpsonsRule)
{
    SymScalar x = Var(L"x");
    EXPECT_NEAR(Value(Definite(x, x, Int(0), Int(1))), 0.5, 1e-15);
    // Simpson's rule is exact for cubics.
    EXPECT_NEAR(Value(Definite(Pow(x, Int(3)), x, Int(0), Int(2))), 4.0, 1e-12);
    // A zero-width interval.
    EXPECT_EQ(Value(Definite(x, x, Int(3), Int(3))), 0.0);
}

TEST(IntegralTest, IndefiniteValueRunsFromZeroToTheVariable)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar integral = Indefinite(x, x);
    EXPECT_NEAR(Value(integral), 2.0, 1e-12);
}

TEST(IntegralTest, ValueAtReachesTheIntegralInsideASum)
{
    SymScalar x = Var(L"x");
    SymScalar t = Var(L"t");
    SymScalar expression = Sum({Definite(t, t, Int(0), Int(1)), x});
    EXPECT_NEAR(expression.ValueAt(x, KRReal(5.0)).value, 5.5, 1e-12);
}

TEST(IntegralTest, ValueAtOfAnIntegralOverItsOwnVariableKeepsTheBoundVariable)
{
    SymScalar x = Var(L"x");
    SymScalar expression = Sum({Definite(x, x, Int(0), Int(1)), x});
    EXPECT_NEAR(expression.ValueAt(x, KRReal(5.0)).value, 5.5, 1e-12);
}

TEST(IntegralTest, ReadBackIntegralHasNoCachedValue)
{
    SymScalar x = Var(L"x");
    auto* integral = new IntegralRValue(x, x, Int(0), Int(1));
    SymScalar held(integral);
    Value(held);
    EXPECT_NE(integral->CachedIntegral().value, 0.0);
    // A node made afresh, as the reader makes one, holds no value until a pass computes it.
    auto* copy = static_cast<IntegralRValue*>(IntegralRValue::CreateEmpty());
    EXPECT_EQ(copy->CachedIntegral().value, 0.0);
    SymScalar heldCopy(copy);
}

TEST(IntegralTest, DerivativeOfIndefiniteIntegral)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar integral = Indefinite(sin(x), x);
    EXPECT_EQ(Text(integral.Node()->Derivative(x)), L"sin(x)");
    SymScalar other = integral.Node()->Derivative(y);
    EXPECT_EQ(other.Node()->TypeCode(), RVType::Derivative);
}

TEST(IntegralTest, DerivativeOfDefiniteIntegralUsesTheLimits)
{
    SymScalar x = Var(L"x");
    SymScalar v = Var(L"v", 1.5);
    // d/dv of the integral of x from v to v^2 is 2v v^2 - v.
    SymScalar integral = Definite(x, x, v, Pow(v, Int(2)));
    SymScalar derivative = Evaluated(integral.Node()->Derivative(v));
    EXPECT_NEAR(derivative.ValueAt(v, KRReal(1.5)).value, 2 * 1.5 * 2.25 - 1.5, 1e-12);
}

TEST(IntegralTest, DerivativeOfDefiniteIntegralKeepsTheIntegrandsOwnDependence)
{
    SymScalar x = Var(L"x");
    SymScalar v = Var(L"v", 2.0);
    // F(v) = integral of v x from 0 to v = v^3 / 2, F'(v) = 3 v^2 / 2: the limit gives v^2,
    // the integrand's dependence the other v^2 / 2.
    SymScalar integral = Definite(Product({v, x}), x, Int(0), v);
    SymScalar derivative = Evaluated(integral.Node()->Derivative(v));
    EXPECT_TRUE(derivative.ContainsType(RVType::Integral));
    EXPECT_NEAR(derivative.ValueAt(v, KRReal(2.0)).value, 6.0, 1e-9);
}

TEST(IntegralTest, IntegralOfASumExpandsTermByTerm)
{
    SymScalar x = Var(L"x");
    SymScalar integral = Definite(Sum({x, sin(x)}), x, Int(0), Int(1));
    EXPECT_TRUE(integral.Node()->CanExpand());
    EXPECT_FALSE(integral.Node()->IsExpanded());
    SymScalar expanded = integral.Node()->Expand();
    ASSERT_EQ(expanded.Node()->TypeCode(), RVType::Sum);
    ASSERT_EQ(expanded.Node()->OperandCount(), 2);
    EXPECT_EQ(Text(expanded.Node()->GetOperand1()), L"integrate(x,x,0,1)");
    EXPECT_EQ(Text(expanded.Node()->GetOperand2()), L"integrate(sin(x),x,0,1)");
    SymScalar plain = Definite(sin(x), x, Int(0), Int(1));
    EXPECT_FALSE(plain.Node()->CanExpand());
    EXPECT_TRUE(plain.Node()->IsExpanded());
    EXPECT_EQ(plain.Node()->Expand().Node(), plain.Node());
}

TEST(IntegralTest, IndefiniteIntegralOfASumExpandsIntoAntiderivatives)
{
    SymScalar x = Var(L"x");
    SymScalar integral = Indefinite(Sum({x, cos(x)}), x);
    SymScalar expanded = integral.Node()->Expand();
    EXPECT_FALSE(expanded.ContainsType(RVType::IndefiniteIntegral));
    EXPECT_NEAR(expanded.ValueAt(x, KRReal(1.0)).value, 0.5 + std::sin(1.0), 1e-12);
}

TEST(IntegralTest, LayoutShowsTheLimitsAndTheDifferential)
{
    SymScalar x = Var(L"x");
    ScopedRecordingFactory recording;
    EXPECT_EQ(Describe(Definite(x, x, Int(0), Int(1)).NodeToMUI(ExpressionOutputOptions())),
              L"row(int(str(1),str(0),str(x)),str(dx))");
    EXPECT_EQ(Describe(Indefinite(x, x).NodeToMUI(ExpressionOutputOptions())), L"row(int(str(x),str(0),str(x)),str(dx))");
}

TEST(IntegralTest, ContentMathMLNamesTheBoundsAndTheVariable)
{
    SymScalar x = Var(L"x");
    std::wstring markup = Definite(x, x, Int(0), Int(1)).Node()->AsMathMLContent(nullptr);
    EXPECT_EQ(markup.find(L"<apply><int/><bvar>"), 0u);
    EXPECT_NE(markup.find(L"</bvar><lowlimit>"), std::wstring::npos);
    EXPECT_NE(markup.find(L"</lowlimit><uplimit>"), std::wstring::npos);
}

TEST(IntegralTest, EvaluateDefiniteAppliesTheLimits)
{
    SymScalar x = Var(L"x");
    auto* integral = new IntegralRValue(x, x, Int(0), Int(1));
    SymScalar held(integral);
    EXPECT_EQ(Text(integral->EvaluateDefinite()), L"1/2");
    auto* hard = new IntegralRValue(sin(Pow(x, Int(2))), x, Int(0), Int(1));
    SymScalar heldHard(hard);
    EXPECT_EQ(hard->EvaluateDefinite().Node(), hard);
}

TEST(IntegralTest, CodeOutputGoesThroughTheGenerator)
{
    SymScalar x = Var(L"x");
    IntegralGenerator generator;
    EXPECT_EQ(Definite(x, x, Int(0), Int(1)).Node()->AsCode(generator), L"INT[0|1]");
    // The program computes the indefinite integral from 0 to its variable.
    EXPECT_EQ(Indefinite(x, x).Node()->AsCode(generator), L"INT[0|x]");
}

TEST(IntegralTest, CachedValueFollowsTheLimitsFromPassToPass)
{
    SymScalar x = Var(L"x");
    SymScalar b = Var(L"b", 1.0);
    SymScalar integral = Definite(x, x, Int(0), b);
    AdvanceEvaluationCounter();
    integral.Node()->RefreshIfStale();
    EXPECT_NEAR(integral.Node()->CachedValue().value, 0.5, 1e-12);
    b.Node()->SetValue(KRReal(2.0));
    AdvanceEvaluationCounter();
    integral.Node()->RefreshIfStale();
    EXPECT_NEAR(integral.Node()->CachedValue().value, 2.0, 1e-12);
}

}  // namespace file_IntegralTest
