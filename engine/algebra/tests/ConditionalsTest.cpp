// Piecewise expressions and the vanishing-test conditional: choice, text, layout, numbers.

#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Relations.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace file_ConditionalsTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymScalar Piece(const SymScalar& value, const SymScalar& condition)
{
    return SymScalar(new PieceRValue(value, condition));
}

SymScalar Otherwise(const SymScalar& value)
{
    return SymScalar(new OtherwiseRValue(value));
}

SymScalar Piecewise(const std::vector<SymScalar>& items)
{
    return SymScalar(new PiecewiseRValue(ListOf(items)));
}

SymScalar Relation(const SymScalar& a, int kind, const SymScalar& b)
{
    return SymScalar(new InequalityRValue(a, b, kind));
}

// A condition that states nothing decidable, with a chosen numeric value (0.0 or 1.0).
SymScalar Undecided(const wchar_t* name, double value)
{
    return Relation(Var(name, value), InequalityRValue::Less, Int(0));
}

SymScalar Yes()
{
    return Relation(Int(1), InequalityRValue::Less, Int(2));
}

SymScalar Evaluate(const SymScalar& s)
{
    return s.Node()->EvaluateNode();
}

KRReal Indeterminate()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}
} // namespace

TEST(ConditionalsTest, SymbolicChoiceWaitsForDecidedConditions)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar expression = Piecewise({Piece(Int(1), Relation(x, InequalityRValue::Greater, Int(0))), Otherwise(Int(2))});
    EXPECT_EQ(Evaluate(expression).Node(), expression.Node());

    x.Node()->SetSignHint(KnownSign::Negative);
    EXPECT_EQ(Text(Evaluate(expression)), L"2");

    SymScalar y = Var(L"y", 1.0);
    y.Node()->SetSignHint(KnownSign::NonNegative);
    SymScalar atLeast = Piecewise({Piece(Int(1), Relation(y, InequalityRValue::GreaterEqual, Int(0))), Otherwise(Int(2))});
    EXPECT_EQ(Text(Evaluate(atLeast)), L"1");
    // y may be 0, so y > 0 stays open.
    SymScalar above = Piecewise({Piece(Int(1), Relation(y, InequalityRValue::Greater, Int(0))), Otherwise(Int(2))});
    EXPECT_EQ(Evaluate(above).Node(), above.Node());
}

TEST(ConditionalsTest, ATruePieceWinsOverAnEarlierUndecidedOne)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar expression = Piecewise({Piece(a, Undecided(L"c", 0.0)), Piece(b, Yes())});
    EXPECT_EQ(Text(Evaluate(expression)), L"b");

    SymScalar constants = Piecewise({Piece(a, Relation(SymScalar(1.0), InequalityRValue::Less, SymScalar(1.0 + 1e-9))),
                                     Otherwise(b)});
    EXPECT_EQ(Evaluate(constants).Node(), constants.Node());
}

TEST(ConditionalsTest, NumericChoiceTakesTheFirstPositiveCondition)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar below = Piecewise({Piece(Int(5), Relation(x, InequalityRValue::Less, Int(1))), Otherwise(Int(7))});
    EXPECT_EQ(below.CachedValue(), KRReal(7.0));
    SymScalar upTo = Piecewise({Piece(Int(5), Relation(x, InequalityRValue::LessEqual, Int(1))), Otherwise(Int(7))});
    EXPECT_EQ(upTo.CachedValue(), KRReal(5.0));

    SymScalar none = Piecewise({Piece(Int(5), Undecided(L"c", 0.0)), Piece(Int(6), Undecided(L"d", 0.0))});
    EXPECT_EQ(none.Node()->NumericValue(), Indeterminate());
    EXPECT_EQ(none.Node()->NumericValueAt(x, KRReal(3.0)), KRReal(0.0));
    EXPECT_EQ(Piecewise({}).Node()->NumericValue(), Indeterminate());

    // At a point the conditions are judged there.
    EXPECT_EQ(below.Node()->NumericValueAt(x, KRReal(0.5)), KRReal(5.0));
}

TEST(ConditionalsTest, RefreshFollowsTheVariables)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar expression = Piecewise({Piece(x * Int(10), Relation(x, InequalityRValue::Less, Int(1))), Otherwise(x)});
    AdvanceEvaluationCounter();
    expression.Node()->RefreshIfStale();
    EXPECT_EQ(expression.Node()->CachedValue(), KRReal(2.0));
    x.SetValue(KRReal(0.5));
    AdvanceEvaluationCounter();
    expression.Node()->RefreshIfStale();
    EXPECT_EQ(expression.Node()->CachedValue(), KRReal(5.0));
}

TEST(ConditionalsTest, TextsInTheSyntaxes)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar d = Var(L"d");
    SymScalar one = Piecewise({Piece(a, c)});
    EXPECT_EQ(one.Node()->AsC(), L"(c ? a : 0)");
    EXPECT_EQ(one.Node()->AsString(kNumberFormatDefault), L"piecewise({a , c})");

    SymScalar two = Piecewise({Piece(a, c), Piece(b, d)});
    EXPECT_EQ(two.Node()->AsVB(0), L"(IIf(c , a , IIf(d , b , 0)))");

    SymScalar full = Piecewise({Piece(a, c), Otherwise(b)});
    EXPECT_EQ(full.Node()->AsJava(0), L"(c ? a : b)");
    EXPECT_EQ(full.Node()->AsMathematica(0), L"Piecewise[{{a , c},{b , True }}]");
    EXPECT_EQ(full.Node()->AsMaple(0), L"piecewise(c , a,b)");
    EXPECT_EQ(full.Node()->AsString(kNumberFormatDefault), L"piecewise({a , c},{b , otherwise })");
    EXPECT_EQ(full.Node()->AsMaxima(0), L"piecewise({a , c},{b , otherwise })");
    EXPECT_EQ(Otherwise(b).Node()->AsMuPAD(0), L"[b , otherwise ]");
    EXPECT_EQ(Piece(a, c).Node()->AsDerive(0), L"[a , c]");

    EXPECT_EQ(Piecewise({}).Node()->AsC(), L"()");
    EXPECT_EQ(Piecewise({}).Node()->AsString(kNumberFormatDefault), L"piecewise()");
    EXPECT_EQ(full.Node()->Precedence(), 0);
}

TEST(ConditionalsTest, MarkupAndLayout)
{
    SymScalar a = Var(L"a");
    SymScalar c = Var(L"c");
    SymScalar full = Piecewise({Piece(a, c), Otherwise(Int(2))});
    std::wstring markup = full.Node()->AsMathMLContent(nullptr);
    EXPECT_EQ(markup.rfind(L"<piecewise><piece>", 0), 0u) << markup;
    EXPECT_NE(markup.find(L"<otherwise>"), std::wstring::npos);
    EXPECT_EQ(markup.find(L"apply"), std::wstring::npos);

    ScopedRecordingFactory recording;
    EXPECT_EQ(Describe(full.Node()->ToMUI(ExpressionOutputOptions())),
              L"piecewise(array(str(a),str(c);str(2),str(otherwise)))");
    SymScalar withStranger = Piecewise({a, Piece(a, c)});
    EXPECT_EQ(Describe(withStranger.Node()->ToMUI(ExpressionOutputOptions())), L"piecewise(array(str(a),str(c);str(),str()))");
    EXPECT_EQ(Describe(Piecewise({}).Node()->ToMUI(ExpressionOutputOptions())), L"str()");
}

TEST(ConditionalsTest, ActivePiece)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar e = Var(L"e");
    SymScalar c = Undecided(L"c", 0.0);
    SymScalar d = Undecided(L"d", 0.0);
    SymScalar value;
    SymScalar condition;

    ASSERT_TRUE(PiecewiseRValue::From(Piecewise({Otherwise(e)}).Node())->ActivePiece(value, condition));
    EXPECT_EQ(Text(value), L"e");
    EXPECT_EQ(Text(condition), L" not (0)");

    ASSERT_TRUE(PiecewiseRValue::From(Piecewise({Piece(a, c), Otherwise(e)}).Node())->ActivePiece(value, condition));
    EXPECT_EQ(Text(condition), L" not (c<0)");

    ASSERT_TRUE(
        PiecewiseRValue::From(Piecewise({Piece(a, c), Piece(b, d), Otherwise(e)}).Node())->ActivePiece(value, condition));
    EXPECT_EQ(Text(value), L"e");
    EXPECT_EQ(Text(condition), L" not ((c<0) or (d<0))");

    SymScalar open = Undecided(L"o", -1.0);
    ASSERT_TRUE(PiecewiseRValue::From(Piecewise({Piece(a, c), Piece(b, open)}).Node())->ActivePiece(value, condition));
    EXPECT_EQ(Text(value), L"b");
    EXPECT_EQ(condition.Node(), open.Node());

    SymScalar untouched = Var(L"u");
    value = untouched;
    EXPECT_FALSE(PiecewiseRValue::From(Piecewise({Piece(a, c)}).Node())->ActivePiece(value, condition));
    EXPECT_EQ(value.Node(), untouched.Node());
}

TEST(ConditionalsTest, DerivativesMapOverTheItems)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar condition = Relation(x, InequalityRValue::Less, Int(0));
    SymScalar expression = Piecewise({Piece(Pow(x, Int(2)), condition), Otherwise(x)});
    SymScalar derivative = expression.Derivative(x);
    PiecewiseRValue* pieces = PiecewiseRValue::From(derivative.Node());
    ASSERT_NE(pieces, nullptr);
    PieceRValue* first = PieceRValue::From(pieces->GetOperand1().Node());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first->Condition()), L"x<0");
    EXPECT_NE(OtherwiseRValue::From(pieces->GetOperand2().Node()), nullptr);
    EXPECT_TRUE(expression.Node()->FormalDerivative(x).IsZero());
    EXPECT_TRUE(expression.Node()->AllButLastOperand().IsOne());
}

TEST(ConditionalsTest, PiecewiseIfBuildsOnePieceAndTheOtherwiseBranch)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar chosen = PiecewiseIf(x, Int(2), Int(10), Int(20), InequalityRValue::Greater);
    EXPECT_EQ(chosen.CachedValue(), KRReal(10.0));
    EXPECT_EQ(Text(chosen), L"piecewise({10 , x>2},{20 , otherwise })");
    ASSERT_TRUE(chosen.DeepCopy());
    EXPECT_EQ(Text(chosen), L"piecewise({10 , x>2},{20 , otherwise })");
}

TEST(ConditionalsTest, IfZeroTestsTheVanishingNumericallyAndInCode)
{
    SymScalar t = Var(L"t", 5e-8);
    SymScalar z = Var(L"z", 1.0);
    SymScalar g = Var(L"g", 2.0);
    SymScalar conditional(new IfZeroRValue(t, z, g));
    EXPECT_EQ(conditional.CachedValue(), KRReal(2.0));
    t.SetValue(KRReal(5e-9));
    AdvanceEvaluationCounter();
    conditional.Node()->RefreshIfStale();
    EXPECT_EQ(conditional.Node()->CachedValue(), KRReal(1.0));

    EXPECT_EQ(conditional.Node()->AsString(kNumberFormatDefault), L"g");
    EXPECT_EQ(conditional.Node()->AsMaple(0), L"g");
    EXPECT_EQ(conditional.Node()->AsC(), L"fabs(t)<1.0e-7 ? z : g");
    EXPECT_EQ(conditional.Node()->AsJava(0), L"Math.abs(t)<1.0e-7 ? z : g");
    EXPECT_EQ(conditional.Node()->AsCSharp(), L"Math.Abs(t)<1.0e-7 ? z : g");
    EXPECT_EQ(conditional.Node()->AsVB(0), L"IIf(abs(t)<1.0e-7 , z , g)");
    EXPECT_EQ(conditional.Node()->AsMathMLContent(nullptr), g.AsMathMLContent(nullptr));
    EXPECT_EQ(conditional.Node()->MathMLName(), L"IfZero");

    SymScalar vanishing(new IfZeroRValue(Int(0), z, g));
    EXPECT_EQ(Text(Evaluate(vanishing)), L"z");
    EXPECT_EQ(Evaluate(conditional).Node(), conditional.Node());

    SymScalar derived = conditional.Node()->Derivative(z);
    IfZeroRValue* derivative = IfZeroRValue::From(derived.Node());
    ASSERT_NE(derivative, nullptr);
    EXPECT_EQ(derivative->Test().Node(), t.Node());
}

}  // namespace file_ConditionalsTest
