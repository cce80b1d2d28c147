#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/Variables.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableNameSpaces.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

namespace file_VariableArrayTest {

using namespace algebra_building;

namespace {

RVVariable* VariableNode(const SymScalar& scalar)
{
    return RVVariable::From(scalar.Node());
}

// The engine with one expression over the variables, so that each gets a variable vertex.
void Register(VariableEngine& engine, const SymScalar& expression)
{
    KRGObject handle;
    ASSERT_TRUE(engine.AddExpressionVertex(expression, handle, false));
}

} // namespace

TEST(VariableArrayTest, ResizeZeroesEveryModeAndRangesWaitForSetRange)
{
    VariableArray array;
    EXPECT_EQ(array.Count(), 0);
    array.Resize(3);
    // Filled with garbage first, so that a Resize that kept old bytes would show.
    for (int i = 0; i < 3; ++i)
        array.SetMode(i, 0xff);
    array.Resize(3);
    ASSERT_EQ(array.Count(), 3);
    const wchar_t* names[] = {L"a", L"b", L"c"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(array.GetMode(i), 0);
        array.SetVariable(i, Var(names[i], i + 1.0));
        KRReal lower, upper;
        EXPECT_FALSE(array.GetRange(i, lower, upper));
    }
    array.SetRange(1, KRReal(-2.0), KRReal(5.0));
    KRReal lower, upper;
    ASSERT_TRUE(array.GetRange(1, lower, upper));
    EXPECT_EQ(lower, KRReal(-2.0));
    EXPECT_EQ(upper, KRReal(5.0));
    EXPECT_FALSE(array.GetRange(0, lower, upper));

    EXPECT_EQ(array.GetName(2).AsString(), L"c");
    array.SetValue(2, KRReal(7.5));
    KRReal value;
    array.GetValue(2, value);
    EXPECT_EQ(value, KRReal(7.5));
    array.Resize(-4);
    EXPECT_EQ(array.Count(), 0);
}

TEST(VariableArrayTest, AnIndexOutsideTheCountIsIgnored)
{
    VariableArray array;
    array.Resize(1);
    array.SetVariable(0, Var(L"a", 1.0));
    for (int i : {-1, 1, 1000})
    {
        SCOPED_TRACE(i);
        array.SetVariable(i, Var(L"z", 9.0));
        array.SetValue(i, KRReal(9.0));
        array.SetMode(i, 1);
        array.SetRange(i, KRReal(0.0), KRReal(1.0));
        KRReal lower(3.0), upper(4.0), value(5.0);
        EXPECT_FALSE(array.GetRange(i, lower, upper));
        EXPECT_EQ(lower, KRReal(3.0));
        array.GetValue(i, value);
        EXPECT_EQ(value, KRReal(5.0));
        EXPECT_EQ(array.GetName(i).AsString(), L"");
        EXPECT_EQ(array.GetMode(i), 0);
        EXPECT_FALSE(array.IsAdjustable(i));
    }
    EXPECT_EQ(array.GetName(0).AsString(), L"a");
    KRReal value;
    array.GetValue(0, value);
    EXPECT_EQ(value, KRReal(1.0));
}

TEST(VariableArrayTest, ExcludedOrBoundVariablesAreNotAdjustable)
{
    VariableArray array;
    array.Resize(4);
    array.SetVariable(0, Var(L"free", 1.0));
    array.SetVariable(1, Var(L"excluded", 1.0));
    array.SetVariable(2, Var(L"bound", 1.0));
    array.SetVariable(3, Int(4));  // no variable
    VariableNode(array.GetVariable(1))->SetExcluded(true);
    VariableNode(array.GetVariable(2))->SetBound(true);
    EXPECT_TRUE(array.IsAdjustable(0));
    EXPECT_FALSE(array.IsAdjustable(1));
    EXPECT_FALSE(array.IsAdjustable(2));
    EXPECT_FALSE(array.IsAdjustable(3));
    EXPECT_EQ(array.GetName(3).AsString(), L"");
}

TEST(FunctionArrayTest, OnlyANamedFunctionTakesANewDefinition)
{
    SymScalar t = Var(L"t", 0.0);
    SymFunction body(new SymFunctionBody(Int(2) * t, t));
    SymFunction named(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    FunctionArray array;
    EXPECT_EQ(array.Count(), 0);
    array.Resize(3);
    array.SetFunction(0, named);
    array.SetFunction(1, body);
    EXPECT_EQ(array.GetName(0).AsString(), L"f");

    SymFunction newBody(new SymFunctionBody(Int(3) * t, t));
    EXPECT_EQ(array.SetDefinition(0, newBody), FunctionKind::Generic);
    EXPECT_EQ(array.GetDefinition(0), newBody);

    EXPECT_EQ(array.SetDefinition(1, newBody), FunctionKind::Body);
    EXPECT_EQ(array.GetDefinition(1), body);  // unchanged: a body is its own definition
    EXPECT_EQ(array.SetDefinition(2, newBody), -1);  // empty handle
    EXPECT_EQ(array.SetDefinition(7, newBody), -1);
    EXPECT_FALSE(array.GetDefinition(-1));
    EXPECT_EQ(array.GetName(9).AsString(), L"");
}

TEST(VariableEngineHandOverTest, ModesAreComparedWithEachVertexAndValuesTaken)
{
    VariableEngine engine;
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 2.0);
    Register(engine, a + b);
    EXPECT_TRUE(engine.HasVariable(L"a"));
    EXPECT_FALSE(engine.HasVariable(L"c"));

    VariableArray array;
    array.Resize(3);
    array.SetVariable(0, Var(L"a", 1.0));
    array.SetVariable(1, Var(L"b", 2.0));
    array.SetVariable(2, Var(L"c", 3.0));
    array.SetValue(0, KRReal(4.0));
    // Fresh modes are 0 and the vertices are free: nothing to report.
    engine.changed = false;
    EXPECT_FALSE(engine.SetVariables(array));
    EXPECT_FALSE(engine.changed);
    EXPECT_EQ(VariableNode(a)->Value(), KRReal(4.0));

    array.SetMode(1, 1);
    array.SetValue(1, KRReal(6.0));
    EXPECT_TRUE(engine.SetVariables(array));
    EXPECT_TRUE(engine.changed);
    EXPECT_TRUE(VariableNode(b)->IsFixed());
    EXPECT_EQ(VariableNode(b)->Value(), KRReal(6.0));
    // The same modes again: no change.
    EXPECT_FALSE(engine.SetVariables(array));

    // Every name became a user variable, c too, which no vertex uses.
    SymScalarLookupMapNameSpace names(engine);
    EXPECT_TRUE(names.IsUsed(KRName(L"c")));
    EXPECT_FALSE(names.IsUsed(KRName(L"d")));
    engine.Clear();
    EXPECT_FALSE(names.IsUsed(KRName(L"c")));  // reads the engine's new map
}

TEST(VariableEngineHandOverTest, FunctionsReplaceDefinitionsByNameOrAreAdded)
{
    VariableEngine engine;
    SymScalar t = Var(L"t", 0.0);
    FunctionArray functions;
    functions.Resize(3);
    functions.SetFunction(0, SymFunction(new SymGenericFunction(KRName(L"f"), SymFunction(), 0)));
    functions.SetFunction(2, SymFunction(new SymGenericFunction(KRName(L"g"), SymFunction(), 0)));
    engine.SetFunctions(functions);
    EXPECT_EQ(engine.FunctionCount(), 2);
    SymFunctionLookupMapNameSpace names(engine);
    EXPECT_TRUE(names.IsUsed(KRName(L"g")));
    EXPECT_FALSE(names.IsUsed(KRName(L"h")));

    SymFunction body(new SymFunctionBody(Int(5) * t, t));
    FunctionArray again;
    again.Resize(1);
    again.SetFunction(0, SymFunction(new SymGenericFunction(KRName(L"f"), body, 1)));
    engine.SetFunctions(again);
    EXPECT_EQ(engine.FunctionCount(), 2);
    bool found = false;
    SymFunction stored = engine.function_map->Find(L"f", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(stored->Definition(), body);
}

}  // namespace file_VariableArrayTest
