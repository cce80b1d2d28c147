#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/constructions/NgonSteps.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/SymGNgonBase.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace file_NgonStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

constexpr double Pi = std::numbers::pi;

// A symbolic polygon: a plain n-gon whose count is the variable n at the numeric count.
class NgonDouble : public gngon, public SymGNgonBase
{
public:
    NgonDouble(gobject* centre, gobject* corner, std::int32_t n)
        : gngon(centre, corner, n), count(Variable(L"n", KRReal(static_cast<double>(n))))
    {
    }
    SymScalar VertexCountScalar() const override { return count; }
    SymScalar IndexScalar(std::int32_t index) const override
    {
        return index >= 0 ? SymScalar(static_cast<int>(index)) : count + SymScalar(static_cast<int>(index));
    }
    bool IsValidIndex(std::int32_t index) const override
    {
        return corner_count() > 0 && index >= -corner_count() && index < corner_count();
    }
    void UpdateDerived() override { ++updates; }

    SymScalar count;
    int updates = 0;
};

// A regular polygon about `centre` whose vertex 0 is `vertex0`, with n vertices: vertex k is
// vertex 0 turned by -2*pi*k/n. The polygon's own centre and vertex-0 points start elsewhere,
// so that a step must move them.
struct Polygon
{
    Polygon(int count, s_point c, s_point v0, bool symbolic = false)
        : n(count), centre_at(c), vertex0_at(v0), centre(Point(-7, 5)), vertex0(Point(8, -3)),
          ngon(symbolic ? static_cast<gngon*>(new NgonDouble(centre.Get(), vertex0.Get(), count))
                        : new gngon(centre.Get(), vertex0.Get(), count))
    {
    }

    s_point Vertex(int k) const
    {
        return rotation_about(KRReal(-2.0 * Pi * k / n), centre_at).apply_to_point(vertex0_at);
    }
    KRGObject VertexPoint(int k) const
    {
        const s_point p = Vertex(k);
        return Point(p.x.value, p.y.value);
    }
    KRGObject Corner(const KRGObject& point, int k) const { return KRGObject(new gngon_point(point.Get(), ngon.Get(), k)); }
    // The line through vertices k and k + 1.
    KRGObject SideLine(int k) const
    {
        const s_point a = Vertex(k), b = Vertex(k + 1);
        const s_vector normal = (b - a).left_normal();
        return Line(normal.x.value, normal.y.value, -(normal.x * a.x + normal.y * a.y).value);
    }
    void ExpectRestored(double tolerance = 1e-9) const
    {
        ExpectAt(centre, centre_at.x.value, centre_at.y.value, tolerance);
        ExpectAt(vertex0, vertex0_at.x.value, vertex0_at.y.value, tolerance);
    }

    int n;
    s_point centre_at, vertex0_at;
    KRGObject centre, vertex0;
    KRGObject ngon;
};

void ExpectNear(const SymVector& p, const s_point& q, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.GetX().CachedValue().value, q.x.value, tolerance);
    EXPECT_NEAR(p.GetY().CachedValue().value, q.y.value, tolerance);
}

TEST(NgonFromTwoVertices, TheHexagonOfTheChordFromOriginToTwo)
{
    KRGObject centre = Point(5, 5), corner = Point(9, 9);
    KRGObject ngon(new gngon(centre.Get(), corner.Get(), 6));
    KRGObject p0 = Point(0, 0), p1 = Point(2, 0);
    KRGObject e0(new gngon_point(p0.Get(), ngon.Get(), 0)), e1(new gngon_point(p1.Get(), ngon.Get(), 1));
    construct_ngon_p_p step(ngon.Get(), Edge(e0), Edge(e1));
    RunPass(step);
    ExpectAt(centre, 1, -std::sqrt(3.0));
    ExpectAt(corner, 0, 0);
    EXPECT_TRUE(step.solved);
    step.mark_target();
    EXPECT_EQ(ngon->dof(), 0);

    // Circs at vertices 3 and -1 of the same polygon.
    KRGObject third = Point(0, 0), last = Circle(0, 0, 0.5);
    KRGObject e3(new gngon_point(third.Get(), ngon.Get(), 3)), eLast(new gngon_point(last.Get(), ngon.Get(), -1));
    construct_c_ngon_special_point at3(third.Get(), Edge(e3)), atLast(last.Get(), Edge(eLast));
    RunPass(at3);
    RunPass(atLast);
    ExpectAt(third, 2, -2 * std::sqrt(3.0));
    ExpectAt(last, -1, -std::sqrt(3.0));
    EXPECT_EQ(last->radius().value, 0.5);
}

TEST(NgonFromTwoVertices, AnyPairOfVerticesRestoresThePolygon)
{
    struct Case
    {
        int n, i, j;
    };
    for (const Case c : std::vector<Case>{{6, 0, 1}, {6, 1, 0}, {6, 2, 5}, {6, 5, 2}, {6, 0, 3}, {6, -1, 0},
                                          {6, 0, -1}, {4, 0, 1}, {5, 3, 1}, {3, -2, -1}})
    {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", i " << c.i << ", j " << c.j);
        Polygon f(c.n, s_point(1, 2), s_point(4, 2.5));
        KRGObject pi = f.VertexPoint(c.i), pj = f.VertexPoint(c.j);
        KRGObject ei = f.Corner(pi, c.i), ej = f.Corner(pj, c.j);
        construct_ngon_p_p step(f.ngon.Get(), Edge(ei), Edge(ej));
        RunPass(step);
        f.ExpectRestored();
    }
}

TEST(NgonFromTwoVertices, AdjacentVerticesOfASquarePutTheCentreRightOfTheChord)
{
    Polygon f(4, s_point(0, 0), s_point(0, 0));
    KRGObject a = Point(0, 0), b = Point(2, 0);
    KRGObject ea = f.Corner(a, 0), eb = f.Corner(b, 1);
    construct_ngon_p_p step(f.ngon.Get(), Edge(ea), Edge(eb));
    RunPass(step);
    ExpectAt(f.centre, 1, -1);
}

TEST(NgonFromCentreAndVertex, NegativeIndexMeansCountingFromTheEnd)
{
    for (int k : {0, 2, -1, -5})
    {
        SCOPED_TRACE(k);
        Polygon f(5, s_point(-1, 3), s_point(2, 7));
        KRGObject c = Point(-1, 3), p = f.VertexPoint(k);
        KRGObject ec(new gngon_center(c.Get(), f.ngon.Get())), ep = f.Corner(p, k);
        construct_ngon_center_p step(f.ngon.Get(), Edge(ec), Edge(ep));
        RunPass(step);
        f.ExpectRestored();
    }
}

TEST(NgonFromCentreAndSide, TheSideLineFindsItsVertexWithTheSmallerIndex)
{
    struct Case
    {
        int n, i, j;
    };
    for (const Case c : std::vector<Case>{{3, 0, 1}, {3, 1, 0}, {6, 2, 3}, {6, -1, 0}, {6, 0, -1}, {8, 5, 4}})
    {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", i " << c.i << ", j " << c.j);
        Polygon f(c.n, s_point(1, -2), s_point(3, 1));
        KRGObject c0 = Point(1, -2), side = f.SideLine(std::min(c.i, c.j));
        KRGObject ec(new gngon_center(c0.Get(), f.ngon.Get()));
        KRGObject es(new gngon_side(side.Get(), f.ngon.Get(), c.i, c.j));
        construct_ngon_center_side step(f.ngon.Get(), Edge(ec), Edge(es));
        RunPass(step);
        f.ExpectRestored();
    }
}

TEST(NgonFromOneGiven, TheCentreOrVertexZeroFollowsItsPoint)
{
    Polygon f(6, s_point(0, 0), s_point(1, 0));
    MoveTo(f.centre, 0, 0);
    KRGObject c = Point(3, 4);
    KRGObject ec(new gngon_center(c.Get(), f.ngon.Get()));
    construct_ngon_center fromCentre(f.ngon.Get(), Edge(ec));
    RunPass(fromCentre);
    ExpectAt(f.centre, 3, 4);
    ExpectAt(f.vertex0, 8, -3);

    // Its own vertex 0 as the given: vertex 0 stays where the point is, the centre stays.
    KRGObject own = f.Corner(f.vertex0, 0);
    construct_ngon_p fromCorner(f.ngon.Get(), Edge(own));
    RunPass(fromCorner);
    ExpectAt(f.centre, 3, 4);
    ExpectAt(f.vertex0, 8, -3);

    // Another vertex point stands for the centre.
    KRGObject p = Point(-2, 6);
    KRGObject ep = f.Corner(p, 2);
    construct_ngon_p fromOther(f.ngon.Get(), Edge(ep));
    RunPass(fromOther);
    ExpectAt(f.centre, -2, 6);
    EXPECT_TRUE(fromOther.solved);
}

TEST(NgonSteps, APassWithAnInvalidGivenIsNotFinal)
{
    Polygon f(4, s_point(0, 0), s_point(1, 0));
    KRGObject c = Point(0, 0), p = Point(0, 2);
    KRGObject ec(new gngon_center(c.Get(), f.ngon.Get())), ep = f.Corner(p, 1);
    construct_ngon_center_p step(f.ngon.Get(), Edge(ec), Edge(ep));
    KRGObject circ = Circle(9, 9, 1);
    KRGObject ecirc = f.Corner(circ, 2);
    construct_c_ngon_special_point atVertex(circ.Get(), Edge(ecirc));

    clear_valid_value(p.Get());
    RunPass(step);
    RunPass(atVertex);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(f.ngon));
    EXPECT_TRUE(IsInvalid(circ));

    Basic(p).set_point(s_point(0, 2));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);
    for (const KRGObject& object : {f.ngon, f.centre, f.vertex0})
        EXPECT_TRUE(IsValid(object));
    RunPass(atVertex);
    EXPECT_TRUE(IsValid(circ));
    ExpectAt(circ, 2, 0);
}

TEST(NgonSteps, AVertexCountOfZeroFailsInsteadOfWritingNonFiniteVertices)
{
    Polygon f(0, s_point(0, 0), s_point(1, 0));
    KRGObject c = Point(0, 0), p = Point(0, 2);
    KRGObject ec(new gngon_center(c.Get(), f.ngon.Get())), ep = f.Corner(p, 1);
    construct_ngon_center_p step(f.ngon.Get(), Edge(ec), Edge(ep));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(f.ngon));
    ExpectAt(f.vertex0, 8, -3);
}

TEST(NgonSpecialPoint, IndexZeroIsVertexZeroAndSkipLeavesTheTarget)
{
    Polygon f(5, s_point(0, 0), s_point(2, 1));
    MoveTo(f.centre, 0, 0);
    MoveTo(f.vertex0, 2, 1);
    KRGObject q = Point(7, 7);
    KRGObject e = f.Corner(q, 0);
    construct_c_ngon_special_point step(q.Get(), Edge(e));
    step.skip = true;
    RunPass(step);
    ExpectAt(q, 7, 7);
    step.skip = false;
    RunPass(step);
    ExpectAt(q, 2, 1);
}

// ---------------------------------------------------------------------------------------
// The symbolic twins

struct SymPolygon
{
    SymFigure figure;
    Polygon f;
    HolderDouble& centre;
    HolderDouble& vertex0;

    SymPolygon(int n, s_point c, s_point v0)
        : f(n, c, v0, true), centre(figure.Hold(f.centre)), vertex0(figure.Hold(f.vertex0))
    {
    }
    NgonDouble& Ngon() { return static_cast<NgonDouble&>(*f.ngon.Get()); }
    SymGeometryAlgorithms* Algorithms() { return &figure.algorithms; }
};

TEST(SymNgonSteps, TwoVerticesAgreeWithTheNumericStepAndKeepPiExact)
{
    struct Case
    {
        int i, j;
    };
    for (const Case c : std::vector<Case>{{0, 1}, {1, 0}, {2, 5}, {-1, 0}, {0, -1}})
    {
        SCOPED_TRACE(testing::Message() << "i " << c.i << ", j " << c.j);
        SymPolygon s(6, s_point(1, 2), s_point(4, 2.5));
        KRGObject pi = s.f.VertexPoint(c.i), pj = s.f.VertexPoint(c.j);
        s.figure.HoldPoint(pi, L"xi", L"yi");
        s.figure.HoldPoint(pj, L"xj", L"yj");
        KRGObject ei = s.f.Corner(pi, c.i), ej = s.f.Corner(pj, c.j);
        SymConstructNgonPP step(s.Algorithms(), s.f.ngon.Get(), Edge(ei), Edge(ej));
        RunPass(step);
        s.f.ExpectRestored();
        ExpectNear(s.centre.GetPoint(), s.f.centre_at);
        ExpectNear(s.vertex0.GetPoint(), s.f.vertex0_at);
        EXPECT_EQ(s.Ngon().updates, 1);
        EXPECT_TRUE(s.centre.GetPoint().GetX().Contains(s.Ngon().count, true));
    }
}

TEST(SymNgonSteps, CentreAndSideAgreeWithTheNumericStepAndRecordTheCircumradius)
{
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 3}})
    {
        SCOPED_TRACE(testing::Message() << "i " << i << ", j " << j);
        SymPolygon s(6, s_point(1, -2), s_point(3, 1));
        KRGObject c0 = Point(1, -2), side = s.f.SideLine(std::min(i, j));
        s.figure.HoldPoint(c0, L"cx", L"cy");
        HolderDouble& line = s.figure.Hold(side);
        const s_line l = side->line();
        line.SetLine(SymLine(SymVector(Variable(L"a", l.normal.x), Variable(L"b", l.normal.y)), Variable(L"c", l.c)));
        KRGObject ec(new gngon_center(c0.Get(), s.f.ngon.Get()));
        KRGObject es(new gngon_side(side.Get(), s.f.ngon.Get(), i, j));
        SymConstructNgonCenterSide step(s.Algorithms(), s.f.ngon.Get(), Edge(ec), Edge(es));
        RunPass(step);
        s.f.ExpectRestored();
        ExpectNear(s.centre.GetPoint(), s.f.centre_at);
        ExpectNear(s.vertex0.GetPoint(), s.f.vertex0_at);
        ASSERT_EQ(s.figure.context.distance_relations.size(), 1u);
        const Report& radius = s.figure.context.distance_relations[0];
        EXPECT_EQ(radius.first, s.f.vertex0.Get());
        EXPECT_EQ(radius.second, c0.Get());
        EXPECT_NEAR(radius.values[0].CachedValue().value, std::sqrt(13.0), 1e-9);
        EXPECT_EQ(s.Ngon().updates, 1);
    }
}

TEST(SymNgonSteps, CentreAndVertexAndTheFreeOnes)
{
    SymPolygon s(5, s_point(-1, 3), s_point(2, 7));
    KRGObject c = Point(-1, 3), p = s.f.VertexPoint(-1);
    s.figure.HoldPoint(c, L"cx", L"cy");
    s.figure.HoldPoint(p, L"px", L"py");
    KRGObject ec(new gngon_center(c.Get(), s.f.ngon.Get())), ep = s.f.Corner(p, -1);
    SymConstructNgonCenterP fromCentre(s.Algorithms(), s.f.ngon.Get(), Edge(ec), Edge(ep));
    RunPass(fromCentre);
    ExpectNear(s.vertex0.GetPoint(), s.f.vertex0_at);
    EXPECT_EQ(Text(s.centre.GetPoint().GetX()), L"cx");
    EXPECT_EQ(s.Ngon().updates, 1);
    EXPECT_TRUE(s.figure.context.made_free.empty());

    // From the centre alone vertex 0 becomes free where it stands.
    SymConstructNgonCenter centreOnly(s.Algorithms(), s.f.ngon.Get(), Edge(ec));
    RunPass(centreOnly);
    ASSERT_EQ(s.figure.context.made_free.size(), 1u);
    EXPECT_EQ(s.figure.context.made_free[0], s.f.vertex0.Get());
    EXPECT_EQ(Text(s.vertex0.GetPoint().GetX()), L"u0");

    // From its own vertex 0 the centre becomes free; from another vertex vertex 0 does.
    KRGObject own = s.f.Corner(s.f.vertex0, 0);
    SymConstructNgonP fromOwn(s.Algorithms(), s.f.ngon.Get(), Edge(own));
    RunPass(fromOwn);
    EXPECT_EQ(s.figure.context.made_free.back(), s.f.centre.Get());
    EXPECT_EQ(Text(s.centre.GetPoint().GetX()), L"u1");
    KRGObject ep2 = s.f.Corner(p, 3);
    SymConstructNgonP fromOther(s.Algorithms(), s.f.ngon.Get(), Edge(ep2));
    RunPass(fromOther);
    EXPECT_EQ(s.figure.context.made_free.back(), s.f.vertex0.Get());
    EXPECT_EQ(Text(s.centre.GetPoint().GetX()), L"px");
}

TEST(SymNgonSteps, SpecialPointsInAndOutOfRange)
{
    SymPolygon s(6, s_point(1, -std::sqrt(3.0)), s_point(0, 0));
    MoveTo(s.f.centre, 1, -std::sqrt(3.0));
    MoveTo(s.f.vertex0, 0, 0);
    s.centre.SetPoint(SymPoint(SymScalar(1), -sqrt(SymScalar(3))));
    s.vertex0.SetPoint(SymPoint(SymScalar(0), SymScalar(0)));
    struct Case
    {
        int index;
        bool valid;
        double x, y;
    };
    for (const Case c : std::vector<Case>{{3, true, 2, -2 * std::sqrt(3.0)},
                                          {-1, true, -1, -std::sqrt(3.0)},
                                          {0, true, 0, 0},
                                          {6, false, 0, 0},
                                          {-7, false, 0, 0}})
    {
        SCOPED_TRACE(c.index);
        KRGObject q = Point(9, 9);
        HolderDouble& holder = s.figure.Hold(q);
        KRGObject e = s.f.Corner(q, c.index);
        SymConstructCNgonSpecialPoint step(s.Algorithms(), q.Get(), Edge(e));
        RunPass(step);
        EXPECT_EQ(IsValid(q), c.valid);
        EXPECT_EQ(holder.centre_writes, c.valid ? 1 : 0);
        if (c.valid)
        {
            ExpectAt(q, c.x, c.y);
            ExpectNear(holder.GetPoint(), s_point(c.x, c.y));
        }
    }
}

} // namespace

namespace {

// The engine plans a hexagon from two fixed vertex points with the program's own steps, and
// a point at its vertex 3 follows; dragging a given vertex moves both.
TEST(NgonFigure, TheEnginePlansThePolygonAndItsVertexPoints)
{
    RegisterConstructionSteps();
    constraint_engine engine;
    KRGObject centre = Point(5, 5), corner = Point(9, 9);
    auto* ngon = new gngon(centre.Get(), corner.Get(), 6);
    auto* p0 = new gpoint(s_point(0, 0));
    auto* p1 = new gpoint(s_point(2, 0));
    auto* third = new gpoint(s_point(7, 7));
    p0->anchor_flags = anchor_flag::Fixed;
    p1->anchor_flags = anchor_flag::Fixed;
    third->anchor_flags = 0;
    engine.add(ngon);
    engine.add(p0);
    engine.add(p1);
    engine.add(third);
    engine.add(new gngon_point(p0, ngon, 0));
    engine.add(new gngon_point(p1, ngon, 1));
    engine.add(new gngon_point(third, ngon, 3));
    ASSERT_EQ(engine.solve(), 0);
    ExpectAt(centre, 1, -std::sqrt(3.0));
    EXPECT_NEAR(third->point().x.value, 2, 1e-9);
    EXPECT_NEAR(third->point().y.value, -2 * std::sqrt(3.0), 1e-9);

    p1->set_point(s_point(0, 2));
    ASSERT_EQ(engine.solve(), 0);
    ExpectAt(centre, std::sqrt(3.0), 1);
    EXPECT_NEAR(third->point().x.value, 2 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(third->point().y.value, 2, 1e-9);
}

} // namespace

}  // namespace file_NgonStepsTest
