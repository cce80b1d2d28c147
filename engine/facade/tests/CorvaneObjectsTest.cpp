#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/solver/CircVertices.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_CorvaneObjectsTest {

using namespace algebra_building;

namespace
{
struct Created
{
    int type;
    const gobject* owner;
};

class RecordingCreations : public KRObjectCreationHandler
{
public:
    explicit RecordingCreations(std::vector<Created>& log) : log_(log) {}
    void created(const KRGObject& object, const KRGObject& owner) override
    {
        log_.push_back({object->type_code(), owner.Get()});
    }

private:
    std::vector<Created>& log_;
};

KRReal VariableValue(const SymScalar& s)
{
    return RVVariable::From(s.Node())->Value();
}

struct ObjectsTest : ::testing::Test
{
    Corvane facade;
    std::vector<Created> created;

    ObjectsTest() { facade.SetObjectCreationHandler(std::make_unique<RecordingCreations>(created)); }

    KRGObject Point(double x, double y, bool name = true) { return facade.AddPoint(Real(x), Real(y), name); }
    // The segments between two objects among the figure's.
    int SegmentsBetween(const gobject* a, const gobject* b)
    {
        int found = 0;
        gob_list_iterator walk(facade.Solver().objects);
        while (gobject* object = walk.next())
            if (auto* segment = dynamic_cast<gsegment*>(object); segment && object->type_code() == graph_type::gsegment)
                if ((segment->first_end() == a && segment->second_end() == b) ||
                    (segment->first_end() == b && segment->second_end() == a))
                    ++found;
        return found;
    }
    int CountOfType(int type)
    {
        int found = 0;
        gob_list_iterator walk(facade.Solver().objects);
        while (gobject* object = walk.next())
            found += object->type_code() == type;
        return found;
    }
};

// ---------------------------------------------------------------------------------------
// Names

TEST_F(ObjectsTest, RemovedPointNamesComeBackButAFreedFirstNameWaitsForAReset)
{
    const KRGObject a = Point(0, 0), b = Point(1, 0), c = Point(2, 0);
    EXPECT_EQ(a->name.AsString(), L"A");
    EXPECT_EQ(b->name.AsString(), L"B");
    EXPECT_EQ(c->name.AsString(), L"C");
    facade.RemoveObject(c, nullptr, false);
    EXPECT_EQ(Point(3, 0)->name.AsString(), L"C");
    facade.RemoveObject(a, nullptr, false);
    EXPECT_EQ(Point(4, 0)->name.AsString(), L"D");
}

TEST_F(ObjectsTest, CirclesAndConicsTakeTheirOwnNameKinds)
{
    const KRGObject a = Point(0, 0), b = Point(2, 0), c = Point(1, 3);
    const KRGObject circle = facade.AddCircle(a, b, true);
    EXPECT_EQ(circle->type_code(), graph_type::gcircle);
    EXPECT_EQ(circle->name.AsString(), L"C0");
    const KRGObject conic = facade.AddCentralConic(a, b, c, 0, true);
    EXPECT_EQ(conic->type_code(), graph_type::gcentral_conic);
    EXPECT_EQ(static_cast<gcentral_conic&>(*conic).kind(), 0);
    EXPECT_EQ(conic->name.AsString(), L"u0");
}

TEST_F(ObjectsTest, ARepeatedThirdPointMakesAParabolaOfTheFirstTwo)
{
    const KRGObject a = Point(0, 0), b = Point(0, 2);
    for (const KRGObject& third : {a, b})
    {
        const KRGObject conic = facade.AddCentralConic(a, b, third, 1, false);
        ASSERT_TRUE(conic);
        EXPECT_EQ(static_cast<gcentral_conic&>(*conic).kind(), 2);
    }
}

// ---------------------------------------------------------------------------------------
// Parameter defaults

TEST_F(ObjectsTest, FreeParametersAtZeroStartAtOneAndAPolarGraphsAtOneWhatever)
{
    struct Case
    {
        const char* name;
        double value;
        int kind; // 0 function graph, 1 draggable curve, 2 polar graph
        double expected;
    };
    for (const Case& c : {Case{"graph at 0", 0, 0, 1}, Case{"graph at 3", 3, 0, 3}, Case{"draggable at 0", 0, 1, 1},
                          Case{"polar at 2", 2, 2, 1}})
    {
        SCOPED_TRACE(c.name);
        const SymScalar x = Var(L"x", 0.5);
        const SymScalar p = Var(L"c", c.value);
        KRGObject curve;
        if (c.kind == 0)
            curve = facade.AddFunction(p * x * x, x);
        else if (c.kind == 1)
            curve = facade.AddDraggableParametricCurve(x, p * x, x, KRReal(0), KRReal(1));
        else
            curve = facade.AddPolarFunction(p * x, x, KRReal(0), KRReal(2 * std::numbers::pi));
        ASSERT_TRUE(curve);
        EXPECT_DOUBLE_EQ(VariableValue(p).value, c.expected);
        EXPECT_DOUBLE_EQ(VariableValue(x).value, 0.5);
    }
}

TEST_F(ObjectsTest, AFigureOfOneGraphIsSolvedAndTheGraphKeepsItsExpression)
{
    struct Case
    {
        const char* name;
        int kind;  // 0 function graph, 1 polar graph
    };
    for (const Case& c : {Case{"function graph", 0}, Case{"polar graph", 1}})
    {
        SCOPED_TRACE(c.name);
        Corvane alone;
        const SymScalar x = Var(L"x", 0.5);
        const SymScalar f = Int(3) * x * x;
        const KRGObject graph = c.kind == 0 ? alone.AddFunction(f, x)
                                            : alone.AddPolarFunction(f, x, KRReal(0), KRReal(2 * std::numbers::pi));
        ASSERT_TRUE(graph);
        EXPECT_EQ(alone.ResolveConstraints(), 0);
        EXPECT_TRUE(graph->is_known());
        // (2, 12) on y = 3x^2; r(1) = 3 at the angle 1.
        const s_point at = graph->point_at_parameter(KRReal(c.kind == 0 ? 2.0 : 1.0));
        EXPECT_NEAR(at.x.value, c.kind == 0 ? 2.0 : 3 * std::cos(1.0), 1e-9);
        EXPECT_NEAR(at.y.value, c.kind == 0 ? 12.0 : 3 * std::sin(1.0), 1e-9);
        // A second graph and a point leave the figure solved.
        alone.AddFunction(x + Int(1), x);
        alone.AddPoint(Real(1), Real(2), true);
        EXPECT_EQ(alone.ResolveConstraints(), 0);
    }
}

// ---------------------------------------------------------------------------------------
// Loci and envelopes

TEST_F(ObjectsTest, ACircleEnvelopeTakesItsOrientationFromTheSide)
{
    const KRGObject centre = Point(0, 0), rim = Point(1, 0);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    KRReal start(0), end(1);
    const SymScalar t = Var(L"t", 0);
    EXPECT_FALSE(facade.AddCircleEnvelope(circle, t, -1, start, end));
    EXPECT_FALSE(facade.AddCircleEnvelope(centre, t, 0, start, end));
    for (const auto& [side, orientation] : {std::pair{0, 1}, std::pair{1, -1}})
    {
        SCOPED_TRACE(side);
        const KRGObject envelope = facade.AddCircleEnvelope(circle, t, side, start, end);
        ASSERT_TRUE(envelope);
        EXPECT_TRUE(circle->edge_of_type_to(envelope.Get(), graph_type::gdependency));
        EXPECT_EQ(static_cast<SymGCircleEnvelope&>(*envelope).Branch(), orientation);
    }
}

// ---------------------------------------------------------------------------------------
// Polygons

TEST_F(ObjectsTest, APolygonThroughAListTakesItsPointsOnly)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    const KRGObject segment = facade.AddSegment(a, b, false);
    struct Case
    {
        const char* name;
        std::vector<KRGObject> list;
        bool added;
    };
    for (const Case& k : {Case{"segment after A", {a, segment, b, c}, true}, Case{"segment first", {segment, a, b, c}, true},
                          Case{"two points", {a, b}, false}, Case{"empty", {}, false}})
    {
        SCOPED_TRACE(k.name);
        bool added = true;
        const KRGObject polygon = facade.AddPolygonFromPoints(k.list, added);
        EXPECT_EQ(added, k.added);
        auto& sides = static_cast<gcurvilinear_polygon&>(*polygon).sides;
        if (!k.added)
            continue;
        ASSERT_EQ(sides.Count(), 3);
        std::vector<const gobject*> ends;
        gob_list_iterator walk(sides);
        while (gobject* side = walk.next())
            ends.push_back(static_cast<gpolygon_segment*>(side)->first_object());
        EXPECT_EQ(ends, (std::vector<const gobject*>{a.Get(), b.Get(), c.Get()}));
    }
}

TEST_F(ObjectsTest, MarkedPointsMakeAPolygonAndTooFewDoNot)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    facade.ClearMarks();
    Corvane::MarkObject(a);
    Corvane::MarkObject(b);
    EXPECT_FALSE(facade.CanMakePolygon());
    Corvane::MarkObject(c);
    EXPECT_TRUE(facade.CanMakePolygon());
    bool added = false;
    const KRGObject polygon = facade.AddPolygon(added, 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(static_cast<gcurvilinear_polygon&>(*polygon).sides.Count(), 3);
}

// ---------------------------------------------------------------------------------------
// n-gons

TEST_F(ObjectsTest, AnNgonTakesTheFloorOfItsCountAndClosesOnlyForAPlainCount)
{
    struct Case
    {
        const char* name;
        SymScalar count;
        int sides;
        bool closed;
    };
    for (const Case& k : {Case{"4.9", Real(4.9), 4, true}, Case{"2.7", Real(2.7), 3, true},
                          Case{"symbolic", Var(L"m", 5), 5, false}, Case{"negative", Real(-7), 3, true},
                          Case{"not finite", Real(std::numeric_limits<double>::infinity()), 3, true}})
    {
        SCOPED_TRACE(k.name);
        const KRGObject centre = Point(0, 0, false), first = Point(2, 0, false);
        created.clear();
        bool added = false;
        const KRGObject object = facade.AddNgon(centre, first, k.count, added);
        ASSERT_TRUE(added);
        auto& ngon = static_cast<SymGNgon&>(*object);
        EXPECT_EQ(ngon.corner_count(), k.sides);
        EXPECT_EQ(ngon.HighestRealisedIndex(), k.sides - 1);
        EXPECT_EQ(ngon.GetCornerCount().CachedValue().value, k.sides);
        EXPECT_EQ(ngon.HasClosingSide(), k.closed);
        EXPECT_EQ(SegmentsBetween(ngon.find_point(k.sides - 1), ngon.find_point(0)), k.closed ? 1 : 0);
        // Each vertex and side is reported with the n-gon as owner.
        EXPECT_EQ(created.size(), static_cast<std::size_t>(2 * (k.sides - 1) + (k.closed ? 1 : 0)));
        for (const Created& c : created)
            EXPECT_EQ(c.owner, object.Get());
        // The vertices lie on the circumcircle.
        for (int i = 0; i < k.sides; ++i)
        {
            const s_point p = static_cast<gpoint*>(ngon.find_point(i))->point();
            EXPECT_NEAR(std::hypot(p.x.value, p.y.value), 2.0, 1e-9) << i;
        }
    }
}

TEST_F(ObjectsTest, AShrinkingPlainCountRemovesVerticesAndClosesAgain)
{
    const KRGObject centre = Point(0, 0), first = Point(2, 0);
    bool added = false;
    const KRGObject object = facade.AddNgon(centre, first, Real(6), added);
    auto& ngon = static_cast<SymGNgon&>(*object);
    const KRGObject count(new SymCount(object.Get(), Real(4)));
    ASSERT_TRUE(facade.Solver().add(count.Get()));
    gobject* v3 = ngon.find_point(3);
    EXPECT_TRUE(facade.SynchronizeCounts());
    EXPECT_EQ(ngon.corner_count(), 4);
    EXPECT_EQ(ngon.HighestCreatedIndex(), 3);
    EXPECT_FALSE(ngon.find_point(4));
    EXPECT_FALSE(ngon.find_point(5));
    EXPECT_EQ(SegmentsBetween(v3, ngon.find_point(0)), 1);
    EXPECT_EQ(CountOfType(graph_type::gpoint), 1 + 4);
    EXPECT_EQ(CountOfType(graph_type::gsegment), 4);
    // In step now: nothing is stale.
    EXPECT_FALSE(facade.SynchronizeCounts());
}

TEST_F(ObjectsTest, StoredNgonBookkeepingIsCheckedBeforeUse)
{
    const KRGObject centre = Point(0, 0), first = Point(2, 0);
    struct Case
    {
        const char* name;
        int created, realised, closing;
        bool accepted;
    };
    for (const Case& k : {Case{"fits", 5, 5, 1, true}, Case{"realised above created", 2, 3, 0, false},
                          Case{"negative", -1, -1, 0, false}, Case{"beyond the maximum", count_limit::Maximum + 1, 0, 0, false},
                          Case{"huge", std::numeric_limits<int>::max(), 2, 0, false},
                          Case{"closing flag 2", 5, 5, 2, false}})
    {
        SCOPED_TRACE(k.name);
        bool added = !k.accepted;
        const KRGObject ngon = facade.LoadNgon(centre, first, Real(6), k.created, k.realised, k.closing, added);
        EXPECT_EQ(added, k.accepted);
        EXPECT_EQ(static_cast<bool>(ngon), k.accepted);
    }
}

TEST_F(ObjectsTest, NgonVerticesStopAtTheMaximumCount)
{
    const KRGObject centre = Point(0, 0), first = Point(2, 0);
    bool added = false;
    const KRGObject object = facade.AddNgon(centre, first, Real(1e9), added);
    auto& ngon = static_cast<SymGNgon&>(*object);
    EXPECT_EQ(ngon.corner_count(), count_limit::Maximum);
    facade.AddNgonPoints(object, ngon.HighestRealisedIndex() + 1, count_limit::Maximum + 10);
    EXPECT_EQ(ngon.HighestCreatedIndex(), count_limit::Maximum - 1);
    EXPECT_FALSE(ngon.find_point(count_limit::Maximum));
}

// ---------------------------------------------------------------------------------------
// Curve approximations

TEST_F(ObjectsTest, AnOpenApproximationSamplesItsCurveAndGrowsWithItsCount)
{
    const KRGObject centre = Point(0, 0), rim = Point(2, 0), end = Point(0, 2);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    bool added = false;
    const KRGObject object = facade.AddCurveApproximation(circle, Real(4), rim, end, added);
    ASSERT_TRUE(added);
    auto& approximation = static_cast<SymGCurveApproximation&>(*object);
    EXPECT_EQ(approximation.point_count(), 4);
    EXPECT_EQ(approximation.HighestRealisedIndex(), 3);
    EXPECT_FALSE(approximation.ClosingPieceAbsent());
    EXPECT_EQ(SegmentsBetween(approximation.FindPoint(3), end.Get()), 1);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(approximation.FindPoint(i)->is_incident_to(circle.Get())) << i;

    gobject* oldLast = approximation.FindPoint(3);
    const KRGObject count(new SymCount(object.Get(), Real(6)));
    ASSERT_TRUE(facade.Solver().add(count.Get()));
    EXPECT_TRUE(facade.SynchronizeCounts());
    EXPECT_EQ(approximation.HighestRealisedIndex(), 5);
    EXPECT_EQ(SegmentsBetween(oldLast, end.Get()), 0);
    EXPECT_EQ(SegmentsBetween(oldLast, approximation.FindPoint(4)), 1);
    EXPECT_EQ(SegmentsBetween(approximation.FindPoint(5), end.Get()), 1);
}

TEST_F(ObjectsTest, StoredApproximationBookkeepingIsCheckedBeforeUse)
{
    const KRGObject centre = Point(0, 0), rim = Point(2, 0);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    struct Case
    {
        const char* name;
        int closed, created, realised, absent;
        bool accepted;
    };
    for (const Case& k : {Case{"fits", 0, 4, 3, 0, true}, Case{"closed flag 7", 7, 4, 3, 0, false},
                          Case{"realised above created", 0, 1, 2, 0, false},
                          Case{"beyond the maximum", 0, count_limit::Maximum + 1, 0, 1, false},
                          Case{"absent flag -1", 0, 4, 3, -1, false}})
    {
        SCOPED_TRACE(k.name);
        bool added = !k.accepted;
        const KRGObject approximation =
            facade.LoadCurveApproximation(circle, Real(5), k.closed, k.created, k.realised, k.absent, added);
        EXPECT_EQ(added, k.accepted);
        EXPECT_EQ(static_cast<bool>(approximation), k.accepted);
    }
}

TEST_F(ObjectsTest, AnArcIsAnApproximationOfTwoThatDependsOnItsCurve)
{
    const KRGObject centre = Point(0, 0), rim = Point(2, 0);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    bool added = false;
    const KRGObject arc = facade.AddArc(circle, added);
    ASSERT_TRUE(added);
    EXPECT_TRUE(static_cast<SymGCurveApproximation&>(*arc).IsArc());
    EXPECT_TRUE(circle->edge_of_type_to(arc.Get(), graph_type::gdependency));
    // A stored sample index beyond what the arc has is refused.
    EXPECT_FALSE(facade.AddCurveApproximationPoint(rim, arc, 50));
    EXPECT_FALSE(facade.AddCurveApproximationPoint(circle, arc, 0));
}
} // namespace

}  // namespace file_CorvaneObjectsTest
