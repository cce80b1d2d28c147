#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/solver/VariableEngine.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace file_VariableEngineTest {

using namespace algebra_building;

namespace {

gexpression* Pin(VariableEngine& engine, const SymScalar& expression, double value)
{
    KRGObject handle;
    EXPECT_TRUE(engine.AddExpressionVertex(expression, handle, false));
    auto* x = dynamic_cast<gexpression*>(handle.Get());
    if (x)
        x->set_value(KRReal(value));
    return x;
}

gvariable* VertexOf(VariableEngine& engine, const SymScalar& variable)
{
    KRGObject handle;
    if (!engine.FindVariableVertex(variable, handle))
        return nullptr;
    return dynamic_cast<gvariable*>(handle.Get());
}

double ValueOf(const SymScalar& variable)
{
    return RVVariable::From(variable.Node())->Value().value;
}

TEST(VariableEngine, PinnedExpressionDrivesItsVariable)
{
    struct Case
    {
        std::string name;
        SymScalar (*make)(const SymScalar& x);
        double start;
        double pinned;
        double expected;
    };
    const Case cases[] = {
        {"3x - 2 = 10 by the linear rule", [](const SymScalar& x) { return Int(3) * x - Int(2); }, 0.0, 10.0, 4.0},
        {"2x + 1 = 7 by the linear rule", [](const SymScalar& x) { return Int(2) * x + Int(1); }, 5.0, 7.0, 3.0},
        {"x^3 = 8 by bisection", [](const SymScalar& x) { return Pow(x, Int(3)); }, 0.5, 8.0, 2.0},
        // The search starts on [0, 100], so the positive root is found.
        {"x^2 = 4 by bisection", [](const SymScalar& x) { return Pow(x, Int(2)); }, 1.5, 4.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VariableEngine engine;
        SymScalar x = Var(L"x", c.start);
        gexpression* pinned = Pin(engine, c.make(x), c.pinned);
        ASSERT_NE(pinned, nullptr);
        EXPECT_EQ(engine.solve(), 0);
        gvariable* vx = VertexOf(engine, x);
        ASSERT_NE(vx, nullptr);
        EXPECT_NEAR(vx->value().value, c.expected, 1e-3);
        EXPECT_NEAR(ValueOf(x), c.expected, 1e-3);
        // The expression follows its variable and keeps the value it is pinned to.
        EXPECT_NEAR(pinned->expression.CachedValue().value, c.pinned, 1e-2);
        EXPECT_DOUBLE_EQ(pinned->value().value, c.pinned);
    }
}

TEST(VariableEngine, LinearStepSolvesExactly)
{
    VariableEngine engine;
    SymScalar x = Var(L"x", 0.0);
    Pin(engine, Int(3) * x - Int(2), 10.0);
    engine.solve();
    EXPECT_DOUBLE_EQ(VertexOf(engine, x)->value().value, 4.0);
}

TEST(VariableEngine, MeasuredExpressionsFollowTheSolvedVariables)
{
    // Each variable driven by its own pinned expression; the unpinned expressions that use
    // several variables are re-evaluated after them.
    VariableEngine engine;
    std::vector<SymScalar> x;
    std::vector<gexpression*> pinned;
    for (int i = 0; i < 4; ++i)
    {
        x.push_back(Var((L"x" + std::to_wstring(i)).c_str(), 1.0));
        pinned.push_back(Pin(engine, Int(i + 2) * x.back() - Int(i), 10.0 + i));
    }
    std::vector<KRGObject> measured(3);
    ASSERT_TRUE(engine.AddExpressionVertex(x[0] * x[1] + x[2], measured[0], false));
    ASSERT_TRUE(engine.AddExpressionVertex(x[3] + x[1], measured[1], false));
    ASSERT_TRUE(engine.AddExpressionVertex(x[2] * x[3], measured[2], false));
    for (KRGObject& m : measured)
        m->anchor_flags &= static_cast<std::uint16_t>(~anchor_flag::Draggable);
    EXPECT_EQ(engine.SolveWithAssignment(), 0);
    std::vector<double> solved;
    for (int i = 0; i < 4; ++i)
    {
        solved.push_back((10.0 + i + i) / (i + 2));
        EXPECT_NEAR(ValueOf(x[static_cast<std::size_t>(i)]), solved.back(), 1e-12);
    }
    EXPECT_NEAR(engine.GetExpressionValue(measured[0]).value, solved[0] * solved[1] + solved[2], 1e-12);
    EXPECT_NEAR(engine.GetExpressionValue(measured[1]).value, solved[3] + solved[1], 1e-12);
    EXPECT_NEAR(engine.GetExpressionValue(measured[2]).value, solved[2] * solved[3], 1e-12);
    EXPECT_TRUE(engine.fixed_variables.IsEmpty());
}

TEST(VariableEngine, FixedVariableDoesNotMove)
{
    for (const bool linear : {true, false})
    {
        SCOPED_TRACE(linear ? "linear" : "bisection");
        VariableEngine engine;
        SymScalar x = Var(L"x", 1.5);
        RVVariable::From(x.Node())->SetFixed(true);
        gexpression* pinned = Pin(engine, linear ? Int(3) * x : Pow(x, Int(2)), 9.0);
        gvariable* vx = VertexOf(engine, x);
        ASSERT_TRUE(vx->is_fixed());
        engine.solve();
        EXPECT_DOUBLE_EQ(vx->value().value, 1.5);
        EXPECT_DOUBLE_EQ(ValueOf(x), 1.5);
        // The fixed variable's expression is only re-evaluated.
        EXPECT_NEAR(pinned->expression.CachedValue().value, linear ? 4.5 : 2.25, 1e-12);
        // A direct value is refused as well.
        vx->set_value(KRReal(7.0));
        EXPECT_DOUBLE_EQ(vx->value().value, 1.5);
    }
}

TEST(VariableEngine, FreeVariableGetsTheNullStep)
{
    VariableEngine engine;
    SymScalar x = Var(L"x", 2.5);
    KRGObject handle = engine.FindOrCreateVariableVertex(x);
    construction* step = nullptr;
    ASSERT_TRUE(handle->find_construction(step, true));
    EXPECT_NE(dynamic_cast<null_variable_construction*>(step), nullptr);
    delete step;
    engine.solve();
    EXPECT_DOUBLE_EQ(static_cast<gvariable*>(handle.Get())->value().value, 2.5);
}

TEST(VariableEngine, ExpressionWithinToleranceLeavesItsVariableAlone)
{
    VariableEngine engine;
    SymScalar x = Var(L"x", 4.0);
    gexpression* pinned = Pin(engine, Pow(x, Int(2)), 16.0 + 1e-10);
    (void)pinned;
    engine.solve();
    // The bisection would have moved it off 4 within its own tolerance.
    EXPECT_EQ(VertexOf(engine, x)->value().value, 4.0);
}

TEST(VariableEngine, NonFinitePinnedValuesLeaveTheVariable)
{
    const double values[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const bool linear : {true, false})
        for (double pinnedValue : values)
        {
            SCOPED_TRACE(linear ? "linear" : "bisection");
            VariableEngine engine;
            SymScalar x = Var(L"x", 0.5);
            Pin(engine, linear ? Int(3) * x : Pow(x, Int(3)), pinnedValue);
            engine.solve();
            EXPECT_EQ(VertexOf(engine, x)->value().value, 0.5);
        }
    VariableEngine engine;
    SymScalar x = Var(L"x", 0.5);
    gexpression* pinned = Pin(engine, Int(3) * x, 1.0);
    pinned->set_value(KRReal().SetKind(KRReal::PlusInfinity));
    engine.solve();
    EXPECT_EQ(VertexOf(engine, x)->value().value, 0.5);
}

TEST(VariableEngine, DegenerateSlopeLeavesTheVariable)
{
    // The linear rule on an expression whose slope in x is zero: x stays.
    VariableEngine engine;
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 1.0);
    RVVariable::From(y.Node())->SetFixed(true);
    gexpression* pinned = Pin(engine, x * y + y, 3.0);
    ASSERT_NE(pinned, nullptr);
    RVVariable::From(y.Node())->SetValue(KRReal(0.0));
    VertexOf(engine, y)->set_fixed(true);
    engine.solve();
    EXPECT_EQ(VertexOf(engine, x)->value().value, 0.5);
}

TEST(VariableEngine, ConstantExpressionAddsNothing)
{
    VariableEngine engine;
    KRGObject handle;
    EXPECT_FALSE(engine.AddExpressionVertex(Int(3) + Int(4), handle, false));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(engine.objects.IsEmpty());
    EXPECT_FALSE(engine.AddExpressionVertex(SymScalar(static_cast<RValue*>(nullptr)), handle, false));
}

TEST(VariableEngine, SharedVariableHasOneVertex)
{
    VariableEngine engine;
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    KRGObject first;
    KRGObject second;
    ASSERT_TRUE(engine.AddExpressionVertex(x + y, first, false));
    ASSERT_TRUE(engine.AddExpressionVertex(Int(2) * x, second, false));
    EXPECT_EQ(CountVariableVertices(engine.objects), 2);
    // Two expressions and two variables, three dependency edges.
    int edges = 0;
    gob_list_iterator walk(engine.objects);
    while (gobject* object = walk.next())
        edges += object->is_edge() ? 1 : 0;
    EXPECT_EQ(edges, 3);
    SymScalar found;
    ASSERT_TRUE(engine.FindVariableByText(L"y", found));
    EXPECT_EQ(found.Node(), y.Node());
    EXPECT_FALSE(engine.FindVariableByText(L"z", found));
    EXPECT_DOUBLE_EQ(engine.GetExpressionValue(first).value, 3.0);
}

TEST(VariableEngine, DependencyDirectionsDecideEnds)
{
    auto* vx = new gvariable(Var(L"x", 1.0));
    auto* ex = new gexpression(Var(L"x", 1.0) + Int(1));
    KRGObject keepV(vx);
    KRGObject keepE(ex);
    KRGObject keepEdge(new variable_expression_dependency(vx, ex, true));
    auto* d = static_cast<variable_expression_dependency*>(keepEdge.Get());
    struct Row
    {
        int direction;
        bool variableSource, expressionSource, variableTarget, expressionTarget;
    };
    for (const Row& row : {Row{0, true, true, true, true}, Row{1, true, false, false, true},
                           Row{-1, false, true, true, false}})
    {
        SCOPED_TRACE(row.direction);
        d->direction = row.direction;
        EXPECT_EQ(d->is_source_end(vx), row.variableSource);
        EXPECT_EQ(d->is_source_end(ex), row.expressionSource);
        EXPECT_EQ(d->is_target_end(vx), row.variableTarget);
        EXPECT_EQ(d->is_target_end(ex), row.expressionTarget);
    }
    EXPECT_EQ(d->dof(), 1);
}

TEST(VariableEngine, FallbackFixesTheOtherVariables)
{
    VariableEngine engine;
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 1.0);
    SymScalar z = Var(L"z", 1.0);
    gexpression* pinned = Pin(engine, Pow(x, Int(2)) + y + Pow(z, Int(2)), 5.0);
    // y is the only variable reachable by the linear rule.
    EXPECT_EQ(pinned->driving_variable(), VertexOf(engine, y));
    engine.fixed_variables.clear();
    pinned->fix_other_variables(engine.fixed_variables);
    EXPECT_TRUE(VertexOf(engine, x)->is_fixed());
    EXPECT_TRUE(RVVariable::From(x.Node())->IsFixed());
    EXPECT_FALSE(VertexOf(engine, y)->is_fixed());
    EXPECT_TRUE(VertexOf(engine, z)->is_fixed());
    EXPECT_EQ(CountVariableVertices(engine.fixed_variables), 2);
    // Without a non-fixed variable there is no driver.
    VertexOf(engine, y)->set_fixed(true);
    EXPECT_EQ(pinned->driving_variable(), nullptr);
}

TEST(VariableEngine, TestHandlerAssignsOneTwoThree)
{
    VariableEngine engine;
    SymScalar a = Var(L"a", 0.0);
    SymScalar b = Var(L"b", 0.0);
    SymScalar c = Var(L"c", 0.0);
    KRGObject handle;
    ASSERT_TRUE(engine.AddExpressionVertex(a + b + c, handle, false));
    KRVariableAssignment assignment;
    engine.FillAssignment(assignment);
    ASSERT_EQ(assignment.count, 3);
    TestVariableAssignmentHandler handler;
    handler.Assign(assignment);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(assignment.values[static_cast<std::size_t>(i)].value, i + 1.0);
    assignment.fixed[0] = 1;
    EXPECT_TRUE(engine.ApplyAssignment(assignment));
    double sum = 0;
    for (const SymScalar& v : {a, b, c})
        sum += VertexOf(engine, v)->value().value;
    EXPECT_DOUBLE_EQ(sum, 6.0);
    // The expressions follow the new values.
    EXPECT_DOUBLE_EQ(engine.GetExpressionValue(handle).value, 6.0);
    EXPECT_FALSE(engine.ApplyAssignment(assignment));
}

TEST(VariableEngine, ClearKeepsTheRetiredObjects)
{
    VariableEngine engine;
    KRGObject handle;
    ASSERT_TRUE(engine.AddExpressionVertex(Var(L"x", 1.0) * Int(2), handle, false));
    engine.Clear();
    EXPECT_TRUE(engine.objects.IsEmpty());
    EXPECT_FALSE(engine.retired_objects.IsEmpty());
    EXPECT_EQ(engine.FunctionCount(), 0);
}

TEST(VariableEngine, EquationDefinesAUserFunction)
{
    VariableEngine engine;
    SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    SymScalar t = Var(L"t", 0.0);
    SymScalar application(new FunctionApplication(f, t));
    // Not an equation: nothing happens.
    engine.DefineFunctionFromEquation(application);
    EXPECT_EQ(engine.FunctionCount(), 0);
    engine.DefineFunctionFromEquation(SymScalar(new EqualRValue(application, Int(2) * t, false, false)));
    ASSERT_EQ(engine.FunctionCount(), 1);
    EXPECT_TRUE(static_cast<SymGenericFunction*>(f.Get())->IsDefined());
    EXPECT_DOUBLE_EQ(f->ApplyNumeric(KRReal(3.0)).value, 6.0);
    std::vector<SymFunction> exported;
    engine.ExportFunctions(exported);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_TRUE(exported[0] == f);
    // A second equation for a defined function changes nothing.
    engine.DefineFunctionFromEquation(SymScalar(new EqualRValue(application, Int(5) * t, false, false)));
    EXPECT_DOUBLE_EQ(f->ApplyNumeric(KRReal(3.0)).value, 6.0);
}

TEST(VariableEngine, DefineFunctionsAddsOrRedefines)
{
    VariableEngine engine;
    SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(), 0));
    engine.DefineFunctions({f, g, SymFunction()});
    EXPECT_EQ(engine.FunctionCount(), 2);
    SymScalar t = Var(L"t", 0.0);
    SymFunction newF(new SymGenericFunction(KRName(L"f"), SymFunction(new SymFunctionBody(Int(3) * t, t)), 1));
    engine.DefineFunctions({newF});
    EXPECT_EQ(engine.FunctionCount(), 2);
    EXPECT_DOUBLE_EQ(f->ApplyNumeric(KRReal(2.0)).value, 6.0);
}

TEST(VariableEngine, ConsolidatedExpressionsShareOneVariable)
{
    VariableEngine engine;
    SymScalar first = Int(2) * Var(L"x", 1.0);
    SymScalar second = Var(L"x", 1.0) + Int(1);
    engine.ConsolidateVariables(first);
    engine.ConsolidateVariables(second);
    KRGObject a;
    KRGObject b;
    ASSERT_TRUE(engine.AddExpressionVertex(first, a, false));
    ASSERT_TRUE(engine.AddExpressionVertex(second, b, false));
    EXPECT_EQ(CountVariableVertices(engine.objects), 1);
}

TEST(VariableEngine, MakeVariableWithValueNeedsAVariable)
{
    SymScalar receiver;
    ASSERT_TRUE(MakeVariableWithValue(Var(L"t", 1.0), KRReal(3.0), receiver));
    EXPECT_EQ(Text(receiver), L"t");
    EXPECT_DOUBLE_EQ(ValueOf(receiver), 3.0);
    EXPECT_FALSE(MakeVariableWithValue(Int(2), KRReal(3.0), receiver));
}

} // namespace

TEST(VariableEngine, ExportsItsVariableVerticesWithTheirFlagsAndItsFunctions)
{
    VariableEngine engine;
    KRGObject x = engine.FindOrCreateVariableVertex(Var(L"x", 2.0));
    KRGObject y = engine.FindOrCreateVariableVertex(Var(L"y", 0.5));
    static_cast<gvariable*>(y.Get())->set_fixed(true);
    // An expression vertex is no entry of the store.
    KRGObject sum;
    SymScalar expression = static_cast<gvariable*>(x.Get())->expression + Int(1);
    ASSERT_TRUE(engine.AddExpressionVertex(expression, sum, false));

    VariableArray variables;
    variables.Resize(5);
    engine.ExportVariables(variables);
    ASSERT_EQ(variables.Count(), 2);
    std::map<std::wstring, std::pair<double, int>> entries;
    for (int i = 0; i < variables.Count(); ++i)
    {
        KRReal value;
        variables.GetValue(i, value);
        entries[variables.GetName(i).AsString()] = {value.value, variables.GetMode(i)};
    }
    EXPECT_EQ(entries[L"x"], (std::pair<double, int>(2.0, 0)));
    EXPECT_EQ(entries[L"y"], (std::pair<double, int>(0.5, 1)));

    SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    engine.DefineFunctions({f});
    FunctionArray functions;
    engine.ExportFunctions(functions);
    ASSERT_EQ(functions.Count(), 1);
    EXPECT_EQ(functions.GetName(0).AsString(), L"f");

    VariableEngine empty;
    empty.ExportVariables(variables);
    empty.ExportFunctions(functions);
    EXPECT_EQ(variables.Count(), 0);
    EXPECT_EQ(functions.Count(), 0);
}

}  // namespace file_VariableEngineTest
