// The parametric curve, polar function and locus items: graphs over the defined part of the
// range, graphs for another value of a variable, the label locations, and what a locus
// accepts, traces and matches.

#include "ItemBuilding.h"
#include "PlacementBuilding.h"
#include "document/items/ktFunction.h"
#include "engine/facade/Corvane.h"
#include "engine/numeric/Graph.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/core/Builders.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_ktParametricCurveTest {

using namespace algebra_building;

struct CurveItems : ::testing::Test
{
    Corvane facade;
    SymScalar t = Var(L"t");

    std::shared_ptr<ktParametricCurve> Curve(const SymScalar& x, const SymScalar& y, double start, double end)
    {
        return std::make_shared<ktParametricCurve>(
            KRGObject(new SymGParametricCurve(facade.Algorithms(), x, y, t, KRReal(start), KRReal(end))), KRReal(start),
            KRReal(end));
    }
    KRGObject Locus(const KRGObject& point, const SymScalar& parameter)
    {
        KRReal start(0.0), end(1.0);
        return facade.AddLocus(point, parameter, start, end);
    }
    KRGObject FreePoint(double x, double y) { return facade.AddPoint(SymScalar(x), SymScalar(y), false); }
};

TEST_F(CurveItems, AGraphRunsOverWhereBothCoordinatesAreDefined)
{
    // sqrt(t) is undefined below 0: the graph starts within a search step (1/1000) of 0.
    const auto curve = Curve(t, Pow(t, Rational(1, 2)), -1.0, 1.0);
    const std::unique_ptr<Graph> graph = curve->CreateGraph();
    ASSERT_TRUE(graph);
    EXPECT_NEAR(graph->GetParameterRange().lower.value, 0.0, 0.001);
    EXPECT_DOUBLE_EQ(graph->GetParameterRange().upper.value, 1.0);
    EXPECT_DOUBLE_EQ(graph->YAt(KRReal(0.25)).value, 0.5);

    // A curve defined everywhere keeps its whole range.
    const std::unique_ptr<Graph> whole = Curve(t, t * t, -2.0, 3.0)->CreateGraph();
    EXPECT_DOUBLE_EQ(whole->GetParameterRange().lower.value, -2.0);
    EXPECT_DOUBLE_EQ(whole->GetParameterRange().upper.value, 3.0);
}

TEST_F(CurveItems, AGraphForAnotherValueTakesOnlyAVariable)
{
    const SymScalar a = Var(L"a", 1.0);
    const auto curve = Curve(a * t, t, 0.0, 2.0);
    const std::unique_ptr<Graph> changed = curve->CreateGraphForValue(a, KRReal(3.0));
    ASSERT_TRUE(changed);
    EXPECT_DOUBLE_EQ(changed->XAt(KRReal(2.0)).value, 6.0);
    EXPECT_DOUBLE_EQ(curve->CreateGraph()->XAt(KRReal(2.0)).value, 2.0);
    EXPECT_FALSE(curve->CreateGraphForValue(a + Int(1), KRReal(3.0)));
    EXPECT_FALSE(curve->CreateGraphForValue(Int(2), KRReal(3.0)));
}

TEST_F(CurveItems, TheLocationIsTheStartOrOneStepInsideTheDefinedPart)
{
    s_point location;
    ASSERT_TRUE(Curve(t + Int(1), t * t, 2.0, 4.0)->GetLocation(location));
    ExpectNear(location, 3, 4);

    // Undefined at the start: a search step (2/2000) past where sqrt is defined.
    const auto root = Curve(t, Pow(t, Rational(1, 2)), -1.0, 1.0);
    ASSERT_TRUE(root->GetLocation(location));
    EXPECT_GT(location.x.value, 0.0);
    EXPECT_LT(location.x.value, 0.003);
    EXPECT_NEAR(location.y.value, std::sqrt(location.x.value), 1e-12);

    // A held label keeps its place; one never placed has none.
    root->anchorFixed = true;
    s_point kept;
    ASSERT_TRUE(root->GetLocation(kept));
    ExpectNear(kept, location.x.value, location.y.value, 0.0);
    const auto moved = Curve(t, t, 5.0, 6.0);
    moved->anchorFixed = true;
    EXPECT_FALSE(moved->GetLocation(location));
}

TEST_F(CurveItems, APolarFunctionSitsAtTheMiddleOfItsRange)
{
    const KRGObject polar(
        new SymGPolarFunction(facade.Algorithms(), Int(2), t, KRReal(0.0), KRReal(std::numbers::pi), false));
    ktPolarFunction item(polar, KRReal(0.0), KRReal(std::numbers::pi));
    s_point location;
    ASSERT_TRUE(item.GetLocation(location));
    ExpectNear(location, 0, 2, 1e-12);
    SymScalar variable;
    ASSERT_TRUE(item.GetPolarVariable(variable));
    EXPECT_EQ(Text(variable), L"t");
    EXPECT_FALSE(ktPolarFunction(KRGObject(), KRReal(0.0), KRReal(1.0)).GetLocation(location));
}

TEST_F(CurveItems, ALocusTakesOnlyLociAndEnvelopes)
{
    const KRGObject point = FreePoint(1, 2);
    const KRGObject locus = Locus(point, t);
    ASSERT_TRUE(locus);
    ktLocus item(locus, KRReal(0.0), KRReal(1.0));
    EXPECT_EQ(item.GetTracedObject().Get(), point.Get());

    struct Case
    {
        const char* what;
        KRGObject object;
        bool taken;
    };
    const Case cases[] = {
        {"a point", FreePoint(0, 0), false},
        {"a parametric curve", KRGObject(new SymGParametricCurve(facade.Algorithms(), t, t, t, KRReal(0.0),
                                                                  KRReal(1.0))),
         false},
        {"nothing", KRGObject(), false},
        {"another locus", Locus(FreePoint(3, 3), t), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KRGObject before = item.GetEngineObject();
        EXPECT_EQ(item.SetEngineObject(c.object), c.taken);
        EXPECT_EQ(item.GetEngineObject().Get(), (c.taken ? c.object : before).Get());
    }
    // Without a locus there is no parameter and nothing traced.
    ktLocus bare(KRGObject(), KRReal(0.0), KRReal(1.0));
    SymScalar parameter = Int(4);
    EXPECT_FALSE(bare.GetParameter(parameter));
    EXPECT_FALSE(bare.GetTracedObject());
    bare.UpdateParametricForm(nullptr);
    EXPECT_FALSE(bare.HasParametricForm());
}

TEST_F(CurveItems, ALocusMatchesItsTracedObjectParameterAndVariant)
{
    const KRGObject point = FreePoint(1, 2);
    ktLocus item(Locus(point, t), KRReal(0.0), KRReal(1.0));
    item.variant = 0;
    struct Case
    {
        const char* what;
        KRGObject traced;
        SymScalar parameter;
        int variant;
        bool matches;
    };
    const Case cases[] = {
        {"all equal", point, Var(L"t"), 0, true},
        {"another variant", point, t, 1, false},
        {"another parameter", point, Var(L"u"), 0, false},
        {"another point at the same place", FreePoint(1, 2), t, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(item.Matches(c.traced, c.parameter, c.variant), c.matches);
    }
}

TEST_F(CurveItems, PointsStraightObjectsAndCirclesCanBeTraced)
{
    const KRGObject a = MakePoint(0, 0), b = MakePoint(1, 0);
    struct Case
    {
        const char* what;
        KRGObject object;
        bool traced;
    };
    const Case cases[] = {
        {"a point", a, true},
        {"a segment", MakeSegment(a, b), true},
        {"a circle", facade.AddCircle(FreePoint(0, 0), FreePoint(1, 0), false), true},
        {"a parametric curve", KRGObject(new SymGParametricCurve(facade.Algorithms(), t, t, t, KRReal(0.0),
                                                                  KRReal(1.0))),
         false},
        {"nothing", KRGObject(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ktLocus::CanTrace(c.object), c.traced);
    }
}

} // namespace file_ktParametricCurveTest
