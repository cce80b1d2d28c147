#include "engine/algebra/Assumptions.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace file_AssumptionsTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymScalar Assume(const SymScalar& expression, std::int32_t sign)
{
    return SymScalar(new RVAssumption(expression, sign));
}

RVAssumption& AssumptionOf(const SymScalar& s)
{
    return *RVAssumption::From(s.Node());
}

SymScalar WithAssumptions(const SymScalar& result, const std::vector<SymScalar>& assumptions)
{
    return SymScalar(new RVExpressionWithAssumptions(result, ListOf(assumptions)));
}

RVExpressionWithAssumptions& Holder(const SymScalar& s)
{
    return *RVExpressionWithAssumptions::From(s.Node());
}

// The text of an assumption's condition, as Maple writes it: "x>0".
std::wstring Condition(const SymScalar& assumption)
{
    return assumption.Node()->AsMaple(1);
}
} // namespace

// ---------------------------------------------------------------------------------------
// RVAssumption

TEST(AssumptionTest, SimplifyDropsFactorsOfKnownSignAndReciprocals)
{
    SymScalar x = Var(L"x", 2.0), y = Var(L"y", 3.0);
    SymScalar n = SignedVar(L"n", KnownSign::Negative, -2.0);
    SymScalar p = SignedVar(L"p", KnownSign::NonNegative, 3.0);
    struct Case
    {
        const char* what;
        SymScalar operand;
        std::int32_t sign;
        std::wstring expected; // the simplified condition in Maple
    };
    const Case cases[] = {
        {"2x > 0 is x > 0", Evaluated(Product({Int(2), x})), RVAssumption::Positive, L"x>0"},
        {"-3x > 0 is x < 0", Evaluated(Product({Int(-3), x})), RVAssumption::Positive, L"x<0"},
        {"-3x < 0 is x > 0", Evaluated(Product({Int(-3), x})), RVAssumption::Negative, L"x>0"},
        {"1/x < 0 is x < 0", Pow(x, Int(-1)), RVAssumption::Negative, L"x<0"},
        {"one negative factor flips", Product({n, p, x}), RVAssumption::Positive, L"x<0"},
        {"two negative factors do not", Product({n, n, x}), RVAssumption::Positive, L"x>0"},
        {"a product then its reciprocal", Product({Pow(x, Int(-1)), Int(-3)}), RVAssumption::Positive, L"x<0"},
        {"no factor of known sign", Product({x, y}), RVAssumption::Positive, Condition(Assume(Product({x, y}), 0))},
        {"a sum of three terms", Sum({x, y, Int(1)}), RVAssumption::Positive,
         Condition(Assume(Sum({x, y, Int(1)}), 0))},
        {"a power other than the reciprocal", Pow(x, Int(2)), RVAssumption::Negative,
         Condition(Assume(Pow(x, Int(2)), 1))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar assumption = Assume(c.operand, c.sign);
        AssumptionOf(assumption).Simplify();
        EXPECT_EQ(Condition(assumption), c.expected);
    }
}

TEST(AssumptionTest, SimplifyStepReportsWhetherItChangedAnything)
{
    SymScalar x = Var(L"x", 2.0), y = Var(L"y", 3.0);
    SymScalar two = Assume(Evaluated(Product({Int(2), x})), RVAssumption::Positive);
    EXPECT_TRUE(AssumptionOf(two).SimplifyStep());
    EXPECT_EQ(AssumptionOf(two).Operand().Node(), x.Node());
    EXPECT_FALSE(AssumptionOf(two).SimplifyStep());

    SymScalar unknown = Assume(Product({x, y}), RVAssumption::Positive);
    SymScalar before = AssumptionOf(unknown).Operand();
    EXPECT_FALSE(AssumptionOf(unknown).SimplifyStep());
    EXPECT_EQ(AssumptionOf(unknown).Operand().Node(), before.Node());
    EXPECT_EQ(AssumptionOf(unknown).Sign(), RVAssumption::Positive);
}

TEST(AssumptionTest, ASumOfTwoTermsBecomesTheSimplerNumeratorPlusDenominator)
{
    // x + x*y = x*(1 + y): the condition moves to 1 + y, its sign following the numbers.
    struct Case
    {
        const char* what;
        double x;
        std::wstring expected;
    };
    const Case cases[] = {
        {"both positive: the sign stays", 2.0, L"1+y>0"},
        {"x negative: the sign flips", -2.0, L"1+y<0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar x = Var(L"x", c.x), y = Var(L"y", 3.0);
        SymScalar assumption = Assume(Sum({x, Product({x, y})}), RVAssumption::Positive);
        ASSERT_TRUE(AssumptionOf(assumption).SimplifyStep());
        EXPECT_EQ(EvaluatedText(AssumptionOf(assumption).Operand()), EvaluatedText(Sum({Int(1), y})));
        EXPECT_EQ(AssumptionOf(assumption).Sign(),
                  c.x > 0 ? RVAssumption::Positive : RVAssumption::Negative);
    }
}

TEST(AssumptionTest, FlipSignSwapsPositiveAndNegativeOnly)
{
    const std::int32_t cases[][2] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}};
    for (const auto& c : cases)
    {
        SymScalar assumption = Assume(Var(L"x"), c[0]);
        AssumptionOf(assumption).FlipSign();
        EXPECT_EQ(AssumptionOf(assumption).Sign(), c[1]) << "sign " << c[0];
    }
}

TEST(AssumptionTest, PrintsTheRelationToZeroInTheAlgebraSystemsAndParenthesesElsewhere)
{
    SymScalar x = Var(L"x");
    SymScalar positive = Assume(x, RVAssumption::Positive);
    SymScalar negative = Assume(x, RVAssumption::Negative);
    SymScalar other = Assume(x, 2);
    EXPECT_EQ(positive.Node()->AsMathematica(1), L"x>0");
    EXPECT_EQ(positive.Node()->AsMaple(1), L"x>0");
    EXPECT_EQ(positive.Node()->AsMuPAD(1), L"x>0");
    EXPECT_EQ(positive.Node()->AsDerive(1), L"x>0");
    EXPECT_EQ(positive.Node()->AsMaxima(1), L"x>0");
    EXPECT_EQ(negative.Node()->AsNSpire(1), L"x<0");
    EXPECT_EQ(other.Node()->AsMaple(1), L"x0");
    EXPECT_EQ(Text(positive), L"(x)");
    EXPECT_EQ(Text(negative), L"(x)");

    SymScalar zero(0);
    const std::wstring x0 = x.AsMathMLContent(nullptr) + zero.AsMathMLContent(nullptr);
    EXPECT_EQ(positive.Node()->AsMathMLContent(nullptr), L"<apply><gt/>" + x0 + L"</apply>");
    EXPECT_EQ(negative.Node()->AsMathMLContent(nullptr), L"<apply><lt/>" + x0 + L"</apply>");
    EXPECT_EQ(positive.Node()->MathMLName(), L"list");
    EXPECT_EQ(positive.Node()->Precedence(), 10);
    EXPECT_EQ(positive.Node()->NumericValue(), KRReal(0.0));
}

TEST(AssumptionTest, LaysOutAsABarAndTheRelationWithASumSplitBySign)
{
    ScopedRecordingFactory recording;
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar difference = Sum({x, Product({y, Int(-1)})});
    EXPECT_EQ(Describe(Assume(difference, RVAssumption::Positive).Node()->ToMUI(ExpressionOutputOptions())),
              L"row(str( | ),str(x),str(>),str(y))");
    EXPECT_EQ(Describe(Assume(x, RVAssumption::Negative).Node()->ToMUI(ExpressionOutputOptions())),
              L"row(str( | ),str(x),str(<),str(0))");
    EXPECT_TRUE(Assume(x, 2).Node()->ToMUI(ExpressionOutputOptions()).IsEmpty());
}

TEST(AssumptionTest, AssumptionsOrderBySignFirst)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    CanonicalComparison order;
    EXPECT_EQ(Assume(y, 0).Compare(Assume(x, 1), order), Order::Before);
    EXPECT_EQ(Assume(x, 1).Compare(Assume(y, 0), order), Order::After);
    // Equal signs: the operands decide.
    EXPECT_EQ(Assume(x, 0).Compare(Assume(y, 0), order), Order::Before);
    EXPECT_EQ(Assume(x, 0).Compare(Assume(x, 0), order), Order::Equal);
    // Against another kind of node, the base order by type code.
    EXPECT_EQ(Assume(x, 0).Compare(x, order), Order::After);
}

TEST(AssumptionTest, TheSignSurvivesTheObjectGraphAndRebuild)
{
    SymScalar x = Var(L"x");
    for (std::int32_t sign : {0, 1, 7})
    {
        SCOPED_TRACE(sign);
        SymScalar copy = Assume(Sum({x, Int(1)}), sign);
        ASSERT_TRUE(copy.DeepCopy());
        ASSERT_TRUE(RVAssumption::From(copy.Node()));
        EXPECT_EQ(AssumptionOf(copy).Sign(), sign);
        EXPECT_EQ(Condition(copy), Condition(Assume(Sum({x, Int(1)}), sign)));
        SymScalar rebuilt(AssumptionOf(copy).Rebuild(x));
        EXPECT_EQ(AssumptionOf(rebuilt).Sign(), sign);
        EXPECT_EQ(AssumptionOf(Evaluated(copy)).Sign(), sign);
    }
}

// ---------------------------------------------------------------------------------------
// RVExpressionWithAssumptions

TEST(ExpressionWithAssumptionsTest, PrintsAsAListInTheAlgebraSystemsAndTheResultInPrograms)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar result = Pow(x, Rational(1, 2));
    SymScalar held = WithAssumptions(result, {Assume(x, 0), Assume(y, 1)});
    RValue* node = held.Node();
    const std::wstring r = result.Node()->AsMaple(1);
    EXPECT_EQ(node->AsMathematica(1), L"{" + result.Node()->AsMathematica(1) + L",x>0,y<0}");
    EXPECT_EQ(node->AsMaple(1), L"[" + r + L",x>0,y<0]");
    EXPECT_EQ(node->AsMuPAD(1), L"[" + result.Node()->AsMuPAD(1) + L",x>0,y<0]");
    EXPECT_EQ(node->AsDerive(1), L"[" + result.Node()->AsDerive(1) + L",x>0,y<0]");
    EXPECT_EQ(node->AsMaxima(1), L"[" + result.Node()->AsMaxima(1) + L",x>0,y<0]");
    EXPECT_EQ(node->AsNSpire(1), L"[" + result.Node()->AsNSpire(1) + L",x>0,y<0]");
    // Programs compute the result; the conditions are dropped.
    EXPECT_EQ(node->AsC(), result.Node()->AsC());
    EXPECT_EQ(node->AsJava(0), result.Node()->AsJava(0));
    EXPECT_EQ(node->AsCSharp(), result.Node()->AsCSharp());
    EXPECT_EQ(node->AsVB(1), result.Node()->AsVB(1));
    EXPECT_EQ(Text(held), L"(" + Text(result) + L")");

    const std::wstring markup = node->AsMathMLContent(nullptr);
    EXPECT_EQ(markup, L"<list>" + result.AsMathMLContent(nullptr) + Assume(x, 0).AsMathMLContent(nullptr) +
                          Assume(y, 1).AsMathMLContent(nullptr) + L"</list>");
    EXPECT_EQ(node->MathMLName(), L"list");
    EXPECT_EQ(node->Precedence(), 10);
}

TEST(ExpressionWithAssumptionsTest, LaysOutTheResultAboveItsAssumptions)
{
    ScopedRecordingFactory recording;
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar result = Pow(x, Int(2));
    EXPECT_EQ(Describe(WithAssumptions(result, {}).Node()->ToMUI(ExpressionOutputOptions())),
              Describe(result.Node()->ToMUI(ExpressionOutputOptions())));
    EXPECT_EQ(Describe(WithAssumptions(y, {Assume(x, 0), Assume(y, 1)}).Node()->ToMUI(ExpressionOutputOptions())),
              L"array(str(y);row(str( | ),str(x),str(>),str(0));row(str( | ),str(y),str(<),str(0)))");
}

TEST(ExpressionWithAssumptionsTest, ValueEvaluationAndTheObjectGraph)
{
    SymScalar x = Var(L"x", 4.0);
    SymScalar held = WithAssumptions(Sum({x, x}), {Assume(Sum({Int(1), Int(2)}), 1), Assume(x, 0)});
    EXPECT_EQ(held.Node()->NumericValue(), KRReal(8.0));

    SymScalar evaluated = Evaluated(held);
    ASSERT_TRUE(RVExpressionWithAssumptions::From(evaluated.Node()));
    EXPECT_EQ(Text(Holder(evaluated).Result()), EvaluatedText(Sum({x, x})));
    ASSERT_EQ(Holder(evaluated).Assumptions().Count(), 2);
    EXPECT_EQ(Condition(Holder(evaluated).Assumptions().CopyAt(0)), L"3<0");

    SymScalar copy = held;
    ASSERT_TRUE(copy.DeepCopy());
    ASSERT_TRUE(RVExpressionWithAssumptions::From(copy.Node()));
    EXPECT_EQ(copy.Node()->AsMaple(1), held.Node()->AsMaple(1));
    EXPECT_EQ(Holder(copy).Assumptions().Count(), 2);

    SymScalar rebuilt(Holder(held).Rebuild(x));
    EXPECT_EQ(rebuilt.Node()->AsMaple(1), L"[x," + Condition(Assume(Sum({Int(1), Int(2)}), 1)) + L",x>0]");
    EXPECT_EQ(Holder(rebuilt).Assumptions().Count(), 2);
}

TEST(ExpressionWithAssumptionsTest, TraverseHandsOnTheResultThenEachAssumptionAndPollsTheCancelHook)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar first = Assume(x, 0), second = Assume(y, 1);
    SymScalar held = WithAssumptions(Pow(x, Int(2)), {first, second});
    testnodes::RecordingFunctional recording;
    held.Node()->Traverse(recording);
    ASSERT_EQ(recording.visited.size(), 3u);
    EXPECT_EQ(recording.visited[0], Holder(held).Result().Node());
    EXPECT_EQ(recording.visited[1], first.Node());
    EXPECT_EQ(recording.visited[2], second.Node());

    testnodes::ScopedCancel cancel;
    testnodes::RecordingFunctional stopped;
    EXPECT_THROW(held.Node()->Traverse(stopped), AlgebraCancel::Exception);
}

TEST(ExpressionWithAssumptionsTest, CopiesShareTheResultAndOwnTheirAssumptions)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar assumption = Assume(Sum({x, y}), 0);
    SymScalar result = Pow(x, Int(2));
    SymScalar held = WithAssumptions(result, {assumption});

    SymScalar clone(held.Node()->Clone());
    EXPECT_EQ(Holder(clone).Result().Node(), result.Node());
    EXPECT_NE(Holder(clone).Assumptions().CopyAt(0).Node(), assumption.Node());
    EXPECT_EQ(Condition(Holder(clone).Assumptions().CopyAt(0)), Condition(assumption));

    SymScalar deep(held.Node()->DeepClone());
    SymScalar deepAssumption = Holder(deep).Assumptions().CopyAt(0);
    EXPECT_NE(deepAssumption.Node(), assumption.Node());
    // Every node copied, the variables too.
    SymScalar deepSum = deepAssumption.Node()->GetOperand1();
    EXPECT_NE(deepSum.Node(), AssumptionOf(assumption).Operand().Node());
    EXPECT_NE(deepSum.Node()->GetOperand1().Node(), x.Node());
    EXPECT_EQ(Condition(deepAssumption), Condition(assumption));
    EXPECT_NE(Holder(deep).Result().Node(), result.Node());

    SymScalar normalized = held.Node()->Normalize();
    ASSERT_TRUE(RVExpressionWithAssumptions::From(normalized.Node()));
    EXPECT_NE(Holder(normalized).Assumptions().CopyAt(0).Node(), assumption.Node());
    EXPECT_EQ(Condition(Holder(normalized).Assumptions().CopyAt(0)), Condition(assumption));
}

TEST(SplitAssumptionsTest, TakesTheResultAndAppendsTheAssumptions)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar first = Assume(x, 0), second = Assume(y, 1);
    SymScalar result = Pow(x, Int(2));
    SymScalar held = WithAssumptions(result, {first, second});

    SymScalarList list = ListOf({Assume(y, 0)});
    SymScalar split = held.SplitAssumptions(list);
    EXPECT_EQ(split.Node(), result.Node());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CopyAt(1).Node(), first.Node());
    EXPECT_EQ(list.CopyAt(2).Node(), second.Node());

    SymScalarList untouched;
    EXPECT_EQ(result.SplitAssumptions(untouched).Node(), result.Node());
    EXPECT_EQ(untouched.Count(), 0);
}

}  // namespace file_AssumptionsTest
