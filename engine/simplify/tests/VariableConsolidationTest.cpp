// Consolidating variables against a lookup map: shared registered nodes, sign hints, names
// with subscripts, a map holding one variable, assigned variables and intermediate variables.

#include "engine/algebra/Integral.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_VariableConsolidationTest {

using namespace algebra_building;

namespace
{
void Consolidate(SymScalar& expression, SymScalarLookupMap& map)
{
    VariableConsolidationFunctional walk(map);
    walk.Apply(expression);
}

// The expression's value from its nodes as they are now.
double CurrentValue(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

SymScalar Subscripted(const wchar_t* base, const wchar_t* subscript)
{
    return SymScalar(KRName(base, subscript), KRReal(0.0), false);
}

RValue* Registered(const SymScalarLookupMap& map, const std::wstring& name)
{
    bool found = false;
    SymScalar variable = map.Find(name, found);
    return found ? variable.Node() : nullptr;
}
} // namespace

TEST(VariableConsolidation, SeparatelyBuiltExpressionsShareOneVariable)
{
    SymScalar plusOne = Sum({Var(L"x", 1.0), Int(1)});
    SymScalar twice = Product({Int(2), Var(L"x", 1.0)});
    ASSERT_NE(plusOne.Node()->GetOperand1().Node(), twice.Node()->GetOperand2().Node());

    SymScalarLookupMap map;
    Consolidate(plusOne, map);
    Consolidate(twice, map);

    RValue* x = Registered(map, L"x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(plusOne.Node()->GetOperand1().Node(), x);
    EXPECT_EQ(twice.Node()->GetOperand2().Node(), x);

    bool found = false;
    map.Find(L"x", found).SetValue(KRReal(5.0));
    EXPECT_DOUBLE_EQ(CurrentValue(plusOne), 6.0);
    EXPECT_DOUBLE_EQ(CurrentValue(twice), 10.0);
    EXPECT_EQ(Text(plusOne), L"(x+1)");
}

TEST(VariableConsolidation, EveryOccurrenceInOneExpressionSharesTheFirst)
{
    SymScalar first = Var(L"y");
    SymScalar expression = Sum({first, Pow(Var(L"y"), Int(2)), Product({Var(L"y"), Var(L"z")})});
    SymScalarLookupMap map;
    Consolidate(expression, map);

    RValue* y = Registered(map, L"y");
    EXPECT_EQ(y, first.Node());
    RValue* node = expression.Node();
    EXPECT_EQ(node->GetOperand2().Node()->GetOperand1().Node(), y);
    EXPECT_EQ(node->GetOperand3().Node()->GetOperand1().Node(), y);
    EXPECT_NE(Registered(map, L"z"), nullptr);
}

TEST(VariableConsolidation, InsertKeepsTheFirstAndFindReportsAbsence)
{
    SymScalarLookupMap map;
    SymScalar first = Var(L"a", 1.0);
    EXPECT_TRUE(map.Insert(first));
    EXPECT_FALSE(map.Insert(Var(L"a", 2.0)));
    EXPECT_EQ(Registered(map, L"a"), first.Node());
    EXPECT_FALSE(map.Insert(SymScalar(static_cast<RValue*>(nullptr))));

    bool found = true;
    SymScalar missing = map.Find(L"b", found);
    EXPECT_FALSE(found);
    ASSERT_NE(missing.Node(), nullptr);
    EXPECT_TRUE(missing.Node()->IsZero());
}

TEST(VariableConsolidation, SignHintOfAnOccurrenceReachesARegisteredVariableWithout)
{
    struct Case
    {
        KnownSign registered;
        KnownSign occurrence;
        KnownSign expected;
    };
    const std::vector<Case> cases{
        {KnownSign::Unknown, KnownSign::Negative, KnownSign::Negative},
        {KnownSign::Unknown, KnownSign::Unknown, KnownSign::Unknown},
        {KnownSign::NonNegative, KnownSign::Negative, KnownSign::NonNegative},
        {KnownSign::NonNegative, KnownSign::Unknown, KnownSign::NonNegative},
    };
    for (const Case& c : cases)
    {
        SymScalarLookupMap map;
        SymScalar registered = SignedVar(L"s", c.registered, 1.0);
        map.Insert(registered);
        SymScalar expression = Sum({SignedVar(L"s", c.occurrence, 1.0), Int(1)});
        Consolidate(expression, map);
        EXPECT_EQ(expression.Node()->GetOperand1().Node(), registered.Node());
        EXPECT_EQ(registered.Node()->SignHint(), c.expected)
            << "registered " << c.registered << ", occurrence " << c.occurrence;
    }
}

TEST(VariableConsolidation, SubscriptedNamesRegisterUnderTheirWholeName)
{
    SymScalar expression = Sum({Subscripted(L"x", L"1"), Subscripted(L"x", L"2"), Var(L"x")});
    SymScalarLookupMap map;
    Consolidate(expression, map);

    RValue* one = Registered(map, SymScalarLookupMap::KeyOf(Subscripted(L"x", L"1")));
    RValue* two = Registered(map, SymScalarLookupMap::KeyOf(Subscripted(L"x", L"2")));
    RValue* plain = Registered(map, L"x");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(one, two);
    EXPECT_NE(one, plain);
    EXPECT_EQ(expression.Node()->GetOperand1().Node(), one);
    EXPECT_EQ(expression.Node()->GetOperand2().Node(), two);
}

TEST(VariableConsolidation, MapHoldingOneVariableMakesTheExpressionUseIt)
{
    SymScalar v = Var(L"v", 3.0);
    SymScalarLookupMap global;
    SymScalar other = Sum({Var(L"v"), Var(L"w")});
    Consolidate(other, global);

    SymScalar expression = Product({Var(L"v"), Var(L"w"), Var(L"v")});
    SymScalarLookupMap only;
    only.Insert(v);
    Consolidate(expression, only);

    EXPECT_EQ(expression.Node()->GetOperand1().Node(), v.Node());
    EXPECT_EQ(expression.Node()->GetOperand3().Node(), v.Node());
    // The other names go into the temporary map only.
    RValue* w = Registered(only, L"w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(expression.Node()->GetOperand2().Node(), w);
    EXPECT_NE(Registered(global, L"w"), w);
    EXPECT_NE(Registered(global, L"v"), v.Node());
}

TEST(VariableConsolidation, TheOccurrenceTakesTheRegisteredVariablesCurrentValue)
{
    SymScalar registered = Var(L"x", 1.0);
    SymScalarLookupMap map;
    map.Insert(registered);
    // A value given to the node after it was registered: the map's handle still caches 1.
    registered.Node()->SetValue(KRReal(7.0));

    SymScalar occurrence = Var(L"x", 2.0);
    Consolidate(occurrence, map);
    EXPECT_EQ(occurrence.Node(), registered.Node());
    EXPECT_DOUBLE_EQ(occurrence.CachedValue().value, 7.0);
}

// An assigned variable prints as its assigned expression; two different variables holding
// equal expressions stay two variables.
TEST(VariableConsolidation, AssignedVariablesAreKeptApartByName)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    a.Node()->AssignExpression(Int(3));
    b.Node()->AssignExpression(Int(3));
    SymScalarLookupMap map;
    SymScalar expression = Sum({a, b});
    Consolidate(expression, map);

    EXPECT_EQ(Registered(map, L"a"), a.Node());
    EXPECT_EQ(Registered(map, L"b"), b.Node());
    EXPECT_EQ(expression.Node()->GetOperand2().Node(), b.Node());
    EXPECT_EQ(Registered(map, L"3"), nullptr);
}

TEST(VariableConsolidation, EntersIntermediateDefinitionsButNotTheirNames)
{
    SymScalar x = Var(L"x");
    SymScalarLookupMap map;
    map.Insert(x);
    SymScalar named(new RVIntermediateVariable(Var(L"t"), Sum({Var(L"x"), Int(1)}), 0));
    SymScalar expression = Product({named, named, Var(L"x")});
    Consolidate(expression, map);

    SymScalar* definition = named.Node()->IntermediateDefinitionRef();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->Node()->GetOperand1().Node(), x.Node());
    EXPECT_EQ(expression.Node()->GetOperand3().Node(), x.Node());
    EXPECT_EQ(Registered(map, L"t"), nullptr);
}

// The walk stamps the nodes it visits; a definite integral's cached value is not the node's
// stamp, so refreshing right after consolidating gives the integral's value at once.
TEST(VariableConsolidation, ADefiniteIntegralHasItsValueRightAfterConsolidation)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar integral(new IntegralRValue(x, Var(L"x", 0.0), Int(0), Var(L"b", 2.0)));
    SymScalarLookupMap map;
    Consolidate(integral, map);
    integral.Node()->Refresh();
    EXPECT_NEAR(integral.Node()->CachedValue().value, 2.0, 1e-9);
}

}  // namespace file_VariableConsolidationTest
