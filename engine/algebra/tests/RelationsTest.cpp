// Equations, inequalities and the connectives: text, truth, numbers, normal form, storage.

#include "engine/algebra/EitherOr.h"
#include "engine/algebra/Inert.h"
#include "engine/algebra/Relations.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <string>

namespace file_RelationsTest {

using namespace algebra_building;

namespace
{
SymScalar Equal(const SymScalar& a, const SymScalar& b, bool normalizable = true)
{
    return SymScalar(new EqualRValue(a, b, false, normalizable));
}

SymScalar Relation(const SymScalar& a, int kind, const SymScalar& b)
{
    return SymScalar(new InequalityRValue(a, b, kind));
}

SymScalar And(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new LogicalAndRValue(a, b));
}

SymScalar Or(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new LogicalOrRValue(a, b));
}

SymScalar Not(const SymScalar& a)
{
    return SymScalar(new LogicalNotRValue(a));
}

Truth TruthOf(const SymScalar& s)
{
    return s.Node()->TruthValue();
}

SymScalar WithHint(SymScalar s, KnownSign hint)
{
    s.Node()->SetSignHint(hint);
    return s;
}

// Two relations whose truth is known, and one that is not.
struct Truths
{
    SymScalar yes = Relation(Int(1), InequalityRValue::Less, Int(2));
    SymScalar no = Relation(Int(3), InequalityRValue::Less, Int(2));
    SymScalar undecided = Relation(Var(L"p"), InequalityRValue::Less, Var(L"q"));
};
} // namespace

TEST(RelationsTest, InequalityKindFromText)
{
    const struct
    {
        std::wstring text;
        int kind;
    } cases[] = {{L"<", 0}, {L">", 3}, {L"<=", 1}, {L"\u2264", 1}, {L">=", 2},
                 {L"\u2265", 2}, {L"=<", 0}, {L"", 0}, {L"<<", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(InequalityKindFromText(c.text), c.kind) << std::string(c.text.begin(), c.text.end());
}

TEST(RelationsTest, RelationsPrintTheirOperatorInEachSyntax)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar eq = Equal(x, y);
    EXPECT_EQ(eq.Node()->AsString(kNumberFormatDefault), L"x=y");
    EXPECT_EQ(eq.Node()->AsC(), L"x==y");
    EXPECT_EQ(eq.Node()->AsMathematica(0), L"x==y");
    EXPECT_EQ(eq.Node()->AsVB(0), L"x=y");
    EXPECT_EQ(eq.Node()->AsMaple(0), L"x=y");

    SymScalar le = Relation(x, InequalityRValue::LessEqual, y);
    EXPECT_EQ(le.Node()->AsString(kNumberFormatDefault), L"x\u2264y");
    EXPECT_EQ(le.Node()->AsC(), L"x<=y");
    EXPECT_EQ(le.Node()->AsMaxima(0), L"x<=y");
    EXPECT_EQ(le.Node()->MathMLName(), L"leq");
    EXPECT_EQ(Relation(x, 7, y).Node()->AsString(kNumberFormatDefault), L"xy");
    EXPECT_EQ(Relation(x, 7, y).Node()->MathMLName(), L"");
    EXPECT_EQ(eq.Node()->Precedence(), 6);
    EXPECT_EQ(le.Node()->Precedence(), 5);
}

TEST(RelationsTest, ConnectivesParenthesiseEveryOperand)
{
    SymScalar a = Relation(Var(L"x"), InequalityRValue::Less, Int(1));
    SymScalar b = Equal(Var(L"y"), Int(2));
    EXPECT_EQ(And(a, b).Node()->AsString(kNumberFormatDefault), L"(x<1) and (y=2)");
    EXPECT_EQ(Or(a, b).Node()->AsJava(0), L"(x<1) || (y==2)");
    EXPECT_EQ(And(a, b).Node()->AsVB(0), L"(x<1.0) And (y=2.0)");
    EXPECT_EQ(Not(a).Node()->AsString(kNumberFormatDefault), L" not (x<1)");
    EXPECT_EQ(Not(a).Node()->AsMathematica(0), L"! (x<1)");
    EXPECT_EQ(Not(a).Node()->AsMaple(0), L"not (x<1)");

    testcodegen::TestGenerator generator(Syntax::C);
    EXPECT_EQ(And(a, b).Node()->AsCode(generator), L"(x<1.0)&&(y==2.0)");
    EXPECT_EQ(Not(a).Node()->AsCode(generator), L"!(x<1.0)");
    EXPECT_EQ(Or(a, b).Node()->MathMLName(), L"or");
}

TEST(RelationsTest, EquationOfConstantsIsUndecidedWithinTheBand)
{
    EXPECT_EQ(TruthOf(Equal(Real(1.0), Real(1.0 + 1e-9))), Truth::Undecided);
    EXPECT_EQ(TruthOf(Equal(Real(1.0), Real(1.0 + 1e-7))), Truth::No);
    EXPECT_EQ(TruthOf(Relation(Real(1.0), InequalityRValue::Less, Real(1.0 + 1e-9))), Truth::Undecided);
    EXPECT_EQ(TruthOf(Relation(Real(1.0), InequalityRValue::Less, Real(1.0 + 1e-7))), Truth::Yes);
    EXPECT_EQ(TruthOf(Relation(Real(1.0), InequalityRValue::Greater, Real(1.0 + 1e-7))), Truth::No);
}

// A non-negative difference may be zero: it used to be taken for a positive one, so that
// 0 = 0 came out false and x^2 > 0 true.
TEST(RelationsTest, ANonNegativeDifferenceDecidesOnlyWhatZeroCannotTurn)
{
    EXPECT_EQ(TruthOf(Equal(Int(0), Int(0))), Truth::Yes);
    SymScalar x = Var(L"x");
    SymScalar square = WithHint(Pow(x, Int(2)), KnownSign::NonNegative);
    EXPECT_EQ(TruthOf(Relation(square, InequalityRValue::Greater, Int(0))), Truth::Undecided);
    EXPECT_EQ(TruthOf(Relation(square, InequalityRValue::LessEqual, Int(0))), Truth::Undecided);
    EXPECT_EQ(TruthOf(Relation(square, InequalityRValue::GreaterEqual, Int(0))), Truth::Yes);
    EXPECT_EQ(TruthOf(Relation(square, InequalityRValue::Less, Int(0))), Truth::No);
    EXPECT_EQ(TruthOf(Equal(square, Int(0))), Truth::Undecided);

    SymScalar negative = WithHint(Var(L"n"), KnownSign::Negative);
    EXPECT_EQ(TruthOf(Equal(negative, Int(0))), Truth::No);
    EXPECT_EQ(TruthOf(Relation(negative, InequalityRValue::Less, Int(0))), Truth::Yes);
    EXPECT_EQ(TruthOf(Relation(negative, InequalityRValue::GreaterEqual, Int(0))), Truth::No);
    EXPECT_EQ(TruthOf(Relation(Int(0), InequalityRValue::LessEqual, Int(0))), Truth::Yes);
    EXPECT_EQ(TruthOf(Relation(Int(0), InequalityRValue::Less, Int(0))), Truth::No);
}

TEST(RelationsTest, EqualSidesDecideOnlyTheRelationsThatAllowEquality)
{
    SymScalar x = Var(L"x");
    EXPECT_EQ(TruthOf(Relation(x, InequalityRValue::Less, x)), Truth::Undecided);
    EXPECT_EQ(TruthOf(Relation(x, InequalityRValue::LessEqual, x)), Truth::Yes);
    EXPECT_EQ(TruthOf(Equal(x, x)), Truth::Yes);
    EXPECT_EQ(TruthOf(Relation(x, 9, Int(1))), Truth::Undecided);
}

TEST(RelationsTest, ConnectivesFollowThreeValuedLogic)
{
    Truths t;
    EXPECT_EQ(TruthOf(And(t.yes, t.undecided)), Truth::Undecided);
    EXPECT_EQ(TruthOf(And(t.no, t.undecided)), Truth::No);
    EXPECT_EQ(TruthOf(And(t.yes, t.yes)), Truth::Yes);
    EXPECT_EQ(TruthOf(Or(t.yes, t.undecided)), Truth::Yes);
    EXPECT_EQ(TruthOf(Or(t.no, t.undecided)), Truth::Undecided);
    EXPECT_EQ(TruthOf(Or(t.no, t.no)), Truth::No);
    EXPECT_EQ(TruthOf(Not(t.yes)), Truth::No);
    EXPECT_EQ(TruthOf(Not(t.no)), Truth::Yes);
    EXPECT_EQ(TruthOf(Not(t.undecided)), Truth::Undecided);
    EXPECT_TRUE(t.yes.Node()->IsBoolean());
    EXPECT_TRUE(Not(t.yes).Node()->IsBoolean());
}

TEST(RelationsTest, NumericTruthIsOneOrZeroWithoutTolerance)
{
    SymScalar x = Var(L"x", 1.0);
    EXPECT_EQ(Relation(x, InequalityRValue::Less, Int(1)).CachedValue(), KRReal(0.0));
    EXPECT_EQ(Relation(x, InequalityRValue::LessEqual, Int(1)).CachedValue(), KRReal(1.0));
    EXPECT_EQ(Relation(x, InequalityRValue::GreaterEqual, Int(1)).CachedValue(), KRReal(1.0));
    EXPECT_EQ(Relation(x, InequalityRValue::Greater, Int(1)).CachedValue(), KRReal(0.0));
    EXPECT_EQ(Relation(x, 5, Int(1)).CachedValue(), KRReal(0.0));
    EXPECT_EQ(Equal(x, Int(1)).CachedValue(), KRReal(1.0));
    EXPECT_EQ(Equal(x, Real(1.0 + 1e-12)).CachedValue(), KRReal(0.0));

    KRReal infinity;
    infinity.SetKind(KRReal::PlusInfinity);
    EXPECT_EQ(Relation(SymScalar(infinity), InequalityRValue::Greater, Int(2)).CachedValue(), KRReal(1.0));

    SymScalar yes = Relation(x, InequalityRValue::LessEqual, Int(1));
    SymScalar no = Relation(x, InequalityRValue::Less, Int(1));
    EXPECT_EQ(And(yes, no).CachedValue(), KRReal(0.0));
    EXPECT_EQ(Or(yes, no).CachedValue(), KRReal(1.0));
    EXPECT_EQ(Not(no).CachedValue(), KRReal(1.0));
}

TEST(RelationsTest, NormalizingAnEquationClearsDenominators)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar kept = Equal(x / y, Int(1), false);
    EXPECT_EQ(kept.Node()->Normalize().Node(), kept.Node());

    SymScalar plain = Equal(x, y).Node()->Normalize();
    ASSERT_NE(EqualRValue::From(plain.Node()), nullptr);
    EXPECT_EQ(Text(plain), L"x=y");
}

// Clearing a denominator of unknown sign used to keep the relation's direction.
TEST(RelationsTest, NormalizingAnInequalityNeedsTheDenominatorsSign)
{
    SymScalar x = Var(L"x");
    SymScalar unknown = Var(L"u");
    SymScalar open = Relation(x / unknown, InequalityRValue::Less, Int(1));
    EXPECT_EQ(open.Node()->Normalize().Node(), open.Node());

    SymScalar negative = WithHint(Var(L"n"), KnownSign::Negative);
    SymScalar flipped = Relation(x / negative, InequalityRValue::Less, Int(1)).Node()->Normalize();
    InequalityRValue* relation = InequalityRValue::From(flipped.Node());
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->Kind(), InequalityRValue::Greater);

    SymScalar kept = Relation(x, InequalityRValue::LessEqual, Var(L"y")).Node()->Normalize();
    ASSERT_NE(InequalityRValue::From(kept.Node()), nullptr);
    EXPECT_EQ(InequalityRValue::From(kept.Node())->Kind(), InequalityRValue::LessEqual);
}

TEST(RelationsTest, DerivativesKeepTheFlagsAndTheKind)
{
    SymScalar x = Var(L"x");
    SymScalar eq(new EqualRValue(x, Int(1), true, false));
    SymScalar derivedEquation = eq.Node()->Derivative(x);
    EqualRValue* derived = EqualRValue::From(derivedEquation.Node());
    ASSERT_NE(derived, nullptr);
    EXPECT_TRUE(derived->Marked());
    EXPECT_FALSE(derived->Normalizable());
    SymScalar derivedRelation = Relation(x, InequalityRValue::Greater, Int(1)).Node()->Derivative(x);
    InequalityRValue* relation = InequalityRValue::From(derivedRelation.Node());
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->Kind(), InequalityRValue::Greater);
}

TEST(RelationsTest, FlagsAndKindSurviveTheObjectGraph)
{
    SymScalar eq(new EqualRValue(Var(L"x"), Int(1), true, false));
    ASSERT_TRUE(eq.DeepCopy());
    ASSERT_NE(EqualRValue::From(eq.Node()), nullptr);
    EXPECT_TRUE(EqualRValue::From(eq.Node())->Marked());
    EXPECT_FALSE(EqualRValue::From(eq.Node())->Normalizable());

    SymScalar relation = Relation(Var(L"x"), InequalityRValue::GreaterEqual, Int(1));
    ASSERT_TRUE(relation.DeepCopy());
    ASSERT_NE(InequalityRValue::From(relation.Node()), nullptr);
    EXPECT_EQ(InequalityRValue::From(relation.Node())->Kind(), InequalityRValue::GreaterEqual);

    SymScalar connective = Not(And(relation, eq));
    ASSERT_TRUE(connective.DeepCopy());
    EXPECT_EQ(Text(connective), L" not ((x\u22651) and (x=1))");
}

TEST(RelationsTest, LayoutsAreRowsOfTheSidesAndTheWords)
{
    recording_layout::ScopedRecordingFactory recording;
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    auto layout = [](const SymScalar& s) { return recording_layout::Describe(s.Node()->ToMUI(ExpressionOutputOptions())); };
    EXPECT_EQ(layout(Equal(x, y)), L"row(str(x),str(=),str(y))");
    EXPECT_EQ(layout(Relation(x, InequalityRValue::GreaterEqual, y)), L"row(str(x),str(\u2265),str(y))");
    EXPECT_EQ(layout(And(Equal(x, y), Equal(y, x))), L"row(row(str(x),str(=),str(y)),str( and ),row(str(y),str(=),str(x)))");
    EXPECT_EQ(layout(Not(Equal(x, y))), L"row(str( not ),row(str(x),str(=),str(y)))");
}

TEST(RelationsTest, TheInertTagIsNotStoredAndEitherOrPicksTheSecondOnATie)
{
    SymScalar wrapper(new InertRValue(Var(L"x"), 7));
    ASSERT_TRUE(wrapper.DeepCopy());
    ASSERT_NE(InertRValue::From(wrapper.Node()), nullptr);
    EXPECT_EQ(InertRValue::From(wrapper.Node())->Tag(), 0);

    SymScalar first = Var(L"a");
    SymScalar second = Var(L"b");
    SymScalar choice(new EitherOrRValue(first, second));
    EXPECT_EQ(EitherOrRValue::From(choice.Node())->Pick().Node(), second.Node());
}

}  // namespace file_RelationsTest
