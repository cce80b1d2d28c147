#include "engine/simplify/AssumptionSimplification.h"

#include "engine/algebra/Assumptions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_AssumptionSimplificationTest {

using namespace algebra_building;

namespace
{
// The result text and each assumption as "(text, kind)".
struct Outcome
{
    std::wstring result;
    std::vector<std::wstring> assumptions;
    bool found;
};

Outcome Simplify(const SymScalar& s)
{
    bool found = false;
    const SymScalar out = SimplifyUnderAssumptions(s, found);
    Outcome outcome{Text(out), {}, found};
    if (RVExpressionWithAssumptions* carried = RVExpressionWithAssumptions::From(out.Node()))
    {
        outcome.result = Text(carried->Result());
        for (const SymScalar& a : carried->Assumptions())
        {
            RVAssumption* assumption = RVAssumption::From(a.Node());
            outcome.assumptions.push_back(assumption ? L"(" + Text(assumption->Operand()) + L", " +
                                                           std::to_wstring(assumption->Sign()) + L")"
                                                     : Text(a));
        }
    }
    return outcome;
}

TEST(AssumptionSimplificationTest, SignsChooseTheBranch)
{
    struct Case
    {
        double value;
        bool sign;  // sign(x) rather than |x|
        std::wstring result;
        std::wstring assumption;
    };
    for (const Case& c : {Case{-2, false, L"-", L"(x, 1)"}, Case{0, false, L"x", L"(x, 0)"},
                          Case{3, true, L"1", L"(x, 0)"}, Case{-3, true, L"(-1)", L"(x, 1)"}})
    {
        const SymScalar x = Var(L"x", c.value);
        const Outcome outcome = Simplify(c.sign ? SymScalar(new SignumRValue(x)) : SymScalar(new FabsRValue(x)));
        EXPECT_TRUE(outcome.found);
        const std::wstring expected = c.result == L"-" ? EvaluatedText(Product({Int(-1), x})) : c.result;
        EXPECT_EQ(outcome.result, expected) << c.value;
        ASSERT_EQ(outcome.assumptions.size(), 1u);
        EXPECT_EQ(outcome.assumptions[0], c.assumption);
    }
}

TEST(AssumptionSimplificationTest, ZeroToAPowerNeedsAPositiveExponent)
{
    const SymScalar negative = Var(L"t", -1);
    const Outcome left = Simplify(Pow(Int(0), negative));
    EXPECT_FALSE(left.found);
    EXPECT_EQ(left.result, EvaluatedText(Pow(Int(0), negative)));
    const Outcome zero = Simplify(Pow(Int(0), Var(L"t", 2)));
    EXPECT_TRUE(zero.found);
    EXPECT_EQ(zero.result, L"0");
    EXPECT_EQ(zero.assumptions, std::vector<std::wstring>{L"(t, 0)"});
}

TEST(AssumptionSimplificationTest, ArctangentOfATangentByQuarterTurns)
{
    const SymScalar u = Var(L"u", 2);
    const SymScalar quotient = Product({sin(u), Pow(cos(u), Int(-1))});
    const Outcome second = Simplify(SymScalar(new ATanRValue(quotient)));
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.result, EvaluatedText(u - Pi()));
    ASSERT_EQ(second.assumptions.size(), 2u);
    u.Node()->SetValue(KRReal(5));
    const Outcome beyond = Simplify(SymScalar(new ATanRValue(quotient)));
    EXPECT_FALSE(beyond.found);
    u.Node()->SetValue(KRReal(0.5));
    const Outcome principal = Simplify(SymScalar(new ATanRValue(quotient)));
    EXPECT_EQ(principal.result, L"u");
    EXPECT_EQ(principal.assumptions.size(), 2u);
}

TEST(AssumptionSimplificationTest, NothingInsideAnIntegralChanges)
{
    const SymScalar x = Var(L"x", -2);
    const SymScalar t = Var(L"t", 1);
    const SymScalar integral = SymScalar(new IndefiniteIntegralRValue(SymScalar(new FabsRValue(x)), t));
    const Outcome outcome = Simplify(integral);
    EXPECT_FALSE(outcome.found);
    EXPECT_NE(outcome.result.find(L"abs"), std::wstring::npos) << outcome.result;
}

TEST(AssumptionSimplificationTest, AssumptionsWithoutVariablesAreDropped)
{
    const Outcome outcome = Simplify(SymScalar(new FabsRValue(Int(-3))));
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(outcome.result, L"3");
}

TEST(AssumptionSimplificationTest, CarriedAssumptionsMergeWithoutDuplicates)
{
    const SymScalar x = Var(L"x", 2);
    const SymScalar y = Var(L"y", -1);
    SymScalarList carried;
    carried.Append(SymScalar(new RVAssumption(x, 0)));
    carried.Append(SymScalar(new RVAssumption(y, 1)));
    const SymScalar inner = Sum({SymScalar(new FabsRValue(x)), SymScalar(new FabsRValue(y))});
    const Outcome outcome = Simplify(SymScalar(new RVExpressionWithAssumptions(inner, carried)));
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.result, EvaluatedText(Sum({x, Product({Int(-1), y})})));
    EXPECT_EQ(outcome.assumptions, (std::vector<std::wstring>{L"(x, 0)", L"(y, 1)"}));
}
} // namespace

}  // namespace file_AssumptionSimplificationTest
