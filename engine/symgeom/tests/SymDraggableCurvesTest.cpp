#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCurveEquations.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace file_SymDraggableCurvesTest {

using namespace algebra_building;


std::wstring NameOf(const SymScalar& s)
{
    const RVVariable* v = RVVariable::From(s.Node());
    return v ? v->Name().AsString() : L"";
}

std::vector<std::wstring> ParameterNames(const SymDraggableCurve& curve)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < curve.GetParameterCount(); ++i)
        names.push_back(NameOf(curve.GetParameterAt(i)));
    return names;
}

// The mixin over a condition the test gives: c(p, u, v) with the one parameter p.
class ConditionCurve : public SymDraggableCurve
{
public:
    ConditionCurve(const SymScalar& p, std::function<SymScalar(const KRReal&, const KRReal&)> condition)
        : condition_(std::move(condition))
    {
        RebuildParameters(p, SymScalar(0), SymScalar(0));
    }
    SymScalar DragCondition(const KRReal& u, const KRReal& v) override { return condition_(u, v); }

private:
    std::function<SymScalar(const KRReal&, const KRReal&)> condition_;
};

// A mixin whose solve is scripted, counting the solves a drag makes.
class ScriptedCurve : public SymDraggableCurve
{
public:
    ScriptedCurve(const SymScalar& p, std::function<KRReal(const KRReal&, const s_point&, int&)> solve)
        : solve_(std::move(solve))
    {
        RebuildParameters(p, SymScalar(0), SymScalar(0));
    }
    KRReal SolveParameterFrom(int, const KRReal& p0, const s_point& target, int& status) override
    {
        ++solves;
        return solve_(p0, target, status);
    }
    int solves = 0;

private:
    std::function<KRReal(const KRReal&, const s_point&, int&)> solve_;
};

struct DraggableCurves : ::testing::Test
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;
    SymScalar t = Var(L"t", 0.0);

    SymGDraggableParametricCurve* Curve(const SymScalar& x, const SymScalar& y, double start = -10, double end = 10)
    {
        auto* curve = new SymGDraggableParametricCurve(&algorithms, x, y, t, KRReal(start), KRReal(end));
        engine.add(curve);
        return curve;
    }
};

const s_point kNowhere(KRReal(std::numeric_limits<double>::quiet_NaN()), KRReal(0.0));


TEST_F(DraggableCurves, TheParametersAreTheOtherVariablesInCanonicalOrder)
{
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 1.0);
    struct Case
    {
        const char* name;
        SymScalar x, y;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {"(t, a t² + b)", t, a * t * t + b, {L"a", L"b"}},
        {"(t, b t² + a)", t, b * t * t + a, {L"a", L"b"}},
        {"(a cos t, a sin t)", a * cos(t), a * sin(t), {L"a"}},
        {"(t, t²)", t, t * t, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParameterNames(*Curve(c.x, c.y)), c.names);
    }
}

TEST_F(DraggableCurves, NamedFunctionsStandForTheirDefinitions)
{
    // f(s) = a s, named: the evaluated curve applies the definition itself, the curve's own
    // expression keeps the name.
    SymScalar s = Var(L"s", 0.0);
    SymScalar a = Var(L"a", 2.0);
    SymFunction body(new SymFunctionBody(a * s, s));
    SymFunction f(new SymGenericFunction(KRName(L"f"), body, 1));
    SymGDraggableParametricCurve* curve = Curve(t, SymScalar(new FunctionApplication(f, t)));
    SymScalar y = curve->GetEvaluatedCurve().GetY();
    const FunctionApplication* evaluated = FunctionApplication::From(y.Node());
    ASSERT_NE(evaluated, nullptr);
    EXPECT_EQ(evaluated->Function(), body);
    EXPECT_NEAR(y.ValueAt(t, KRReal(3.0)).value, 6.0, 1e-12);
    EXPECT_EQ(FunctionApplication::From(curve->GetYExpression().Node())->Function(), f);
}

TEST_F(DraggableCurves, ParameterValuesOutsideTheRangeAreZeroAndUntouchable)
{
    SymScalar a = Var(L"a", 3.0);
    SymScalar b = Var(L"b", 5.0);
    SymGDraggableParametricCurve* curve = Curve(t, a * t + b);
    const int count = curve->GetParameterCount();
    ASSERT_EQ(count, 2);
    for (int i : {-1, count, count + 7})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve->GetParameterValue(i), KRReal(0.0));
        curve->SetParameterValue(i, KRReal(9.0));
        EXPECT_EQ(curve->GetParameterValue(0), KRReal(3.0));
        EXPECT_EQ(curve->GetParameterValue(1), KRReal(5.0));
        EXPECT_EQ(NameOf(curve->GetParameterAt(i)), L"");
    }
    curve->SetParameterValue(1, KRReal(-2.0));
    EXPECT_EQ(curve->GetParameterValue(1), KRReal(-2.0));
    EXPECT_EQ(RVVariable::From(b.Node())->Value(), KRReal(-2.0));
}

TEST_F(DraggableCurves, ZeroParametersBecomeOneWhenPlanningStarts)
{
    SymScalar a = Var(L"a", 0.0);
    SymScalar b = Var(L"b", 0.5);
    SymGDraggableParametricCurve* curve = Curve(t, a * t + b);
    engine.reset_planning(false);
    EXPECT_EQ(curve->GetParameterValue(0), KRReal(1.0));
    EXPECT_EQ(curve->GetParameterValue(1), KRReal(0.5));
    EXPECT_EQ(RVVariable::From(a.Node())->Value(), KRReal(1.0));
}

TEST_F(DraggableCurves, ParametersAreFoundByCanonicalEquality)
{
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 1.0);
    SymGDraggableParametricCurve* curve = Curve(t, a * t * t + b);
    EXPECT_EQ(curve->IndexOfParameter(a), 0);
    EXPECT_EQ(curve->IndexOfParameter(Var(L"b", 7.0)), 1);
    EXPECT_EQ(curve->IndexOfParameter(Var(L"c", 1.0)), -1);
    EXPECT_EQ(curve->IndexOfParameter(t), -1);
}

TEST_F(DraggableCurves, DraggingSolvesTheChosenParameterThroughTheTarget)
{
    SymScalar a = Var(L"a", 1.0);
    struct Case
    {
        const char* name;
        SymScalar x, y;
        s_point start, end;
        double expected;
    };
    const Case cases[] = {
        {"circle (a cos t, a sin t) to (0, 4)", a * cos(t), a * sin(t), s_point(1, 0), s_point(0, 4), 4},
        {"line (t, a t) to (2, 6)", t, a * t, s_point(1, 1), s_point(2, 6), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        a.SetValue(KRReal(1.0));
        SymGDraggableParametricCurve* curve = Curve(c.x, c.y, 0, 2 * 3.14159265358979);
        const int i = curve->ChooseParameter(c.end, SymScalarList());
        ASSERT_EQ(i, 0);
        int status = 0;
        const KRReal value = curve->Drag(i, curve->GetParameterValue(i), c.start, c.end, status);
        EXPECT_EQ(status, 2);
        EXPECT_NEAR(value.value, c.expected, 1e-6);
    }
}

TEST_F(DraggableCurves, ChoosingPrefersTheParameterThatMovesTheCurveAcross)
{
    // (t, a t² + b) at t = 2: a moves the point four times as far across as b.
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 1.0);
    SymGDraggableParametricCurve* curve = Curve(t, a * t * t + b);
    EXPECT_EQ(curve->ChooseParameter(s_point(2, 0), SymScalarList()), 0);
    // At t = 0 a does not move it at all.
    EXPECT_EQ(curve->ChooseParameter(s_point(0, 0), SymScalarList()), 1);
    SymScalarList withoutA;
    withoutA.Append(a);
    EXPECT_EQ(curve->ChooseParameter(s_point(2, 0), withoutA), 1);
    SymScalarList all;
    all.Append(Var(L"b", 0.0));
    all.Append(a);
    EXPECT_EQ(curve->ChooseParameter(s_point(2, 0), all), 0);
}

TEST_F(DraggableCurves, TheBaseSolveStepsNewtonLikeOrSearchesTheUnitInterval)
{
    SymScalar p = Var(L"p", 0.0);
    // p³ - u: its slope at 0 is 0, below 1e-8, so the search starts in [-1, 1] (a Newton
    // step would divide by it) and finds the cube root.
    ConditionCurve cube(p, [&](const KRReal& u, const KRReal&) { return p * p * p - SymScalar(u); });
    int status = 0;
    KRReal root = cube.SolveParameterFrom(0, KRReal(0.0), s_point(0.125, 0), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(root.value, 0.5, 1e-3);
    // From 2 the lengthened Newton step spans the root 3 of p³ - 27.
    root = cube.SolveParameterFrom(0, KRReal(2.0), s_point(27, 0), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(root.value, 3.0, 1e-3);
    // Without a start value: [-1, 1] first.
    root = cube.SolveParameter(0, s_point(-0.125, 0), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(root.value, -0.5, 1e-3);
    // The parameter chosen is the only one; every one excluded answers 0 as well.
    SymScalarList all;
    all.Append(p);
    EXPECT_EQ(cube.ChooseParameter(s_point(1, 0), all), 0);
    EXPECT_EQ(cube.ChooseParameter(s_point(1, 0), SymScalarList()), 0);
}

TEST_F(DraggableCurves, ASearchThatFindsNothingKeepsTheValue)
{
    SymScalar p = Var(L"p", 0.0);
    // p² + 1 has no root anywhere.
    ConditionCurve none(p, [&](const KRReal&, const KRReal&) { return p * p + Int(1); });
    int status = 0;
    EXPECT_EQ(none.SolveParameterFrom(0, KRReal(0.25), s_point(0, 0), status), KRReal(0.25));
    EXPECT_NE(status, 2);
    EXPECT_EQ(none.Drag(0, KRReal(0.25), s_point(0, 0), s_point(1, 1), status), KRReal(0.25));
    EXPECT_NE(status, 2);
}

// Mouse positions far away or not finite: every search ends, and a failed one leaves the
// value as it was.
TEST_F(DraggableCurves, DragTargetsFarAwayOrNotFiniteEndAndKeepTheValue)
{
    SymScalar a = Var(L"a", 1.0);
    SymGDraggableParametricCurve* curve = Curve(a * cos(t), a * sin(t), 0, 2 * 3.14159265358979);
    KRReal infinite(0.0);
    infinite.SetKind(KRReal::MinusInfinity);
    for (const s_point& end : {kNowhere, s_point(infinite, KRReal(1.0)), s_point(1e300, 1e300)})
    {
        int status = 0;
        const KRReal value = curve->Drag(0, KRReal(1.0), s_point(1, 0), end, status);
        if (status != 2)
        {
            EXPECT_EQ(value, KRReal(1.0));
        }
        // A failed search leaves the figure's variable as it was.
        EXPECT_EQ(curve->GetParameterValue(0), KRReal(1.0));
        EXPECT_EQ(curve->SolveParameter(0, kNowhere, status), KRReal(1.0));
        EXPECT_NE(status, 2);
    }
    SymScalar p = Var(L"p", 0.0);
    ConditionCurve line(p, [&](const KRReal& u, const KRReal&) { return p - SymScalar(u); });
    int status = 0;
    EXPECT_EQ(line.Drag(0, KRReal(0.5), s_point(0, 0), kNowhere, status), KRReal(0.5));
    EXPECT_NE(status, 2);
}

TEST_F(DraggableCurves, TheDragPathIsRefinedAtMostFourLevelsDeep)
{
    SymScalar p = Var(L"p", 0.0);
    struct Case
    {
        const char* name;
        std::function<KRReal(const KRReal&, const s_point&, int&)> solve;
        int solves;
        double value;
    };
    const Case cases[] = {
        // The answer depends only on the target: the midpoint route agrees, no refinement.
        {"path-independent",
         [](const KRReal&, const s_point& b, int& status) {
             status = 2;
             return b.x;
         },
         3, 1.0},
        // Each solve adds the target's x to its start: every midpoint route differs by more
        // than 0.001, so every half is refined down to depth 4: 1 + 30 solves.
        {"path-dependent",
         [](const KRReal& p0, const s_point& b, int& status) {
             status = 2;
             return p0 + b.x;
         },
         31, -1.0},
        // Nothing solves at the midpoint: the direct value stays, and the drag succeeds.
        {"midpoint unsolved",
         [](const KRReal&, const s_point& b, int& status) {
             status = b.x == KRReal(1.0) ? 2 : 1;
             return b.x;
         },
         2, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedCurve curve(p, c.solve);
        int status = 0;
        const KRReal value = curve.Drag(0, KRReal(0.0), s_point(0, 0), s_point(1, 0), status);
        EXPECT_EQ(curve.solves, c.solves);
        EXPECT_EQ(status, 2);
        if (c.value >= 0)
        {
            EXPECT_DOUBLE_EQ(value.value, c.value);
        }
    }
}

TEST_F(DraggableCurves, SettingTheCurveRebuildsTheParameters)
{
    SymScalar a = Var(L"a", 1.0);
    SymScalar c = Var(L"c", 1.0);
    SymGDraggableParametricCurve* curve = Curve(t, a * t);
    curve->SetCurve(c * t, t * t, t);
    EXPECT_EQ(ParameterNames(*curve), std::vector<std::wstring>{L"c"});
    SymGDefinedCurveBase& defined = *curve;
    defined.SetDefinition(t, a * t + c, t);
    EXPECT_EQ(ParameterNames(*curve), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(curve->GetParameter().Node(), t.Node());
}

// The plan's function-equation step writes the constraint's expressions into the curve.
TEST_F(DraggableCurves, AnEquationConstraintDefinesTheCurveThroughItsStep)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar k = Var(L"k", 1.0);
    SymGDraggableParametricCurve* curve = Curve(t, a * t);
    engine.add(new SymParametricEquations(curve, k * cos(t), k * sin(t), t));
    curve->constraint_count = 1;
    construction* step = nullptr;
    ASSERT_TRUE(curve->find_construction(step, true));
    ASSERT_NE(step, nullptr);
    std::unique_ptr<construction> held(step);
    step->compute();
    EXPECT_EQ(ParameterNames(*curve), std::vector<std::wstring>{L"k"});
    const s_point p = curve->point_at_parameter(KRReal(0.0));
    EXPECT_DOUBLE_EQ(p.x.value, 1.0);
    EXPECT_DOUBLE_EQ(p.y.value, 0.0);
}

TEST_F(DraggableCurves, OnlyGraphsAndDraggableCurvesAreDraggable)
{
    SymGDraggableParametricCurve* curve = Curve(t, Var(L"a", 1.0) * t);
    EXPECT_EQ(ToSymDraggableCurve(curve), static_cast<SymDraggableCurve*>(curve));
    EXPECT_EQ(curve->type_code(), graph_type::SymGDraggableParametricCurve);
    auto* plain = new SymGParametricCurve(&algorithms, t, t, t, KRReal(0.0), KRReal(1.0));
    engine.add(plain);
    EXPECT_EQ(ToSymDraggableCurve(plain), nullptr);
    EXPECT_EQ(ToSymDraggableCurve(nullptr), nullptr);
    // The mixin's own curve parameter and drag condition are the integer 0; the curve's
    // parameter is t.
    ScriptedCurve bare(Var(L"p", 0.0), [](const KRReal& p0, const s_point&, int&) { return p0; });
    EXPECT_TRUE(bare.GetParameter().IsZero());
    EXPECT_TRUE(bare.DragCondition(KRReal(1.0), KRReal(2.0)).IsZero());
}

}  // namespace file_SymDraggableCurvesTest
