#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_PolygonVerticesTest {

namespace {

class Polygons : public RecordingEngineTest<>
{
protected:
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    // A line through two points, held by incidence edges.
    gline* LineThrough(gpoint* p, gpoint* q)
    {
        auto* l = Add(new gline());
        Add(new gincidence(p, l));
        Add(new gincidence(q, l));
        return l;
    }
    gsegment* Segment(gpoint* p, gpoint* q) { return Add(new gsegment(p, q)); }
    static void Select(gob_list& selection, std::initializer_list<gobject*> objects)
    {
        for (gobject* object : objects)
            selection.append(object);
    }
    gcurvilinear_polygon* NewPolygon()
    {
        polygons.emplace_back(new gcurvilinear_polygon());
        return static_cast<gcurvilinear_polygon*>(polygons.back().Get());
    }
    static std::vector<gobject*> Corners(const gcurvilinear_polygon& polygon)
    {
        gob_list corners;
        polygon.collect_sides(corners);
        std::vector<gobject*> found;
        gob_list_iterator walk(corners);
        while (gobject* object = walk.next())
            found.push_back(object);
        return found;
    }

    std::vector<KRGObject> polygons;
};

TEST_F(Polygons, CornersOnCommonLinesAreReordered)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 0);
    gpoint* c = Point(3, 2);
    gpoint* d = Point(0, 2);
    LineThrough(a, b);
    LineThrough(b, c);
    LineThrough(c, d);
    LineThrough(d, a);
    EXPECT_EQ(a->adjacent_to(c), nullptr);
    gob_list selection;
    Select(selection, {a, c, b, d});
    gcurvilinear_polygon* polygon = NewPolygon();
    ASSERT_TRUE(polygon->build_from_points(selection, true));
    EXPECT_EQ(Corners(*polygon), (std::vector<gobject*>{a, b, c, d}));
    EXPECT_DOUBLE_EQ(polygon->area().value, 6.0);
    EXPECT_DOUBLE_EQ(polygon->perimeter().value, 10.0);
}

TEST_F(Polygons, ThreePointsAlwaysMakeATriangle)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(0, 3);
    gpoint* c = Point(4, 0);
    gob_list selection;
    Select(selection, {a, b, c});
    gcurvilinear_polygon* polygon = NewPolygon();
    ASSERT_TRUE(polygon->build(selection, false));
    EXPECT_EQ(Corners(*polygon), (std::vector<gobject*>{a, b, c}));
    EXPECT_DOUBLE_EQ(polygon->area().value, 6.0);
    EXPECT_DOUBLE_EQ(polygon->perimeter().value, 12.0);
}

TEST_F(Polygons, PointSelectionsThatFail)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(1, 1);
    gpoint* d = Point(0, 1);
    gline* ab = LineThrough(a, b);
    struct Case
    {
        std::string name;
        std::vector<gobject*> selected;
    };
    const std::vector<Case> cases = {
        {"two of four points adjacent to no other", {a, b, c, d}},
        {"two points", {a, b}},
        {"a line among the points", {a, b, ab}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gob_list selection;
        for (gobject* object : c.selected)
            selection.append(object);
        gcurvilinear_polygon* polygon = NewPolygon();
        EXPECT_FALSE(polygon->build_from_points(selection, true));
        EXPECT_FALSE(polygon->build(selection, true));
        EXPECT_TRUE(polygon->sides.IsEmpty());
    }
}

TEST_F(Polygons, SquareFromSegmentsInEitherOrientation)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* c = Point(2, 2);
    gpoint* d = Point(0, 2);
    const std::vector<std::vector<gobject*>> orders = {
        {Segment(a, b), Segment(c, d), Segment(b, c), Segment(d, a)},
        {Segment(b, a), Segment(a, d), Segment(d, c), Segment(c, b)},
    };
    for (const auto& order : orders)
    {
        gob_list selection;
        for (gobject* object : order)
            selection.append(object);
        gcurvilinear_polygon* polygon = NewPolygon();
        ASSERT_TRUE(polygon->build(selection, false));
        EXPECT_EQ(Corners(*polygon).size(), 4u);
        EXPECT_DOUBLE_EQ(polygon->area().value, 4.0);
        EXPECT_DOUBLE_EQ(polygon->perimeter().value, 8.0);
        // The sides run head to tail.
        std::vector<gpolygon_segment*> sides;
        gob_list_iterator walk(polygon->sides);
        while (gobject* side = walk.next())
            sides.push_back(static_cast<gpolygon_segment*>(side));
        for (std::size_t k = 0; k < sides.size(); ++k)
            EXPECT_EQ(sides[k]->second_object(), sides[(k + 1) % sides.size()]->first_object());
    }
}

TEST_F(Polygons, TwoSegments)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* c = Point(2, 2);
    gob_list same;
    Select(same, {Segment(a, b), Segment(b, a)});
    gcurvilinear_polygon* twoSided = NewPolygon();
    ASSERT_TRUE(twoSided->build_from_sides(same, true, false));
    EXPECT_EQ(Corners(*twoSided), (std::vector<gobject*>{a, b}));
    EXPECT_DOUBLE_EQ(twoSided->area().value, 0.0);

    gob_list oneEnd;
    Select(oneEnd, {Segment(a, b), Segment(b, c)});
    for (const bool closing : {false, true})
        EXPECT_FALSE(NewPolygon()->build_from_sides(oneEnd, true, closing));
}

TEST_F(Polygons, OpenChainClosesOnlyWhenAllowed)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* c = Point(2, 2);
    gpoint* d = Point(0, 2);
    gob_list chain;
    Select(chain, {Segment(a, b), Segment(c, d), Segment(b, c)});
    gcurvilinear_polygon* refused = NewPolygon();
    EXPECT_FALSE(refused->build_from_sides(chain, true, false));
    EXPECT_TRUE(refused->sides.IsEmpty());
    gcurvilinear_polygon* closed = NewPolygon();
    ASSERT_TRUE(closed->build_from_sides(chain, true, true));
    EXPECT_EQ(Corners(*closed), (std::vector<gobject*>{a, b, c, d}));
    EXPECT_DOUBLE_EQ(closed->area().value, 4.0);
}

TEST_F(Polygons, SideSelectionsThatFail)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* c = Point(2, 2);
    gpoint* d = Point(0, 2);
    gpoint* e = Point(5, 5);
    gsegment* ab = Segment(a, b);
    gsegment* bc = Segment(b, c);
    gsegment* ca = Segment(c, a);
    gobject* circle = Add(new gcircle(a, b));
    circle->set_view_flag(view_flag::Shown, true);
    struct Case
    {
        std::string name;
        std::vector<gobject*> selected;
    };
    const std::vector<Case> cases = {
        {"a shown circle among the sides", {ab, bc, ca, circle}},
        {"only points", {a, b, c}},
        {"a branch", {ab, bc, ca, Segment(a, d)}},
        {"a side twice among three", {ab, bc, Segment(b, a)}},
        {"a detached side", {ab, bc, Segment(d, e)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gob_list selection;
        for (gobject* object : c.selected)
            selection.append(object);
        gcurvilinear_polygon* polygon = NewPolygon();
        EXPECT_FALSE(polygon->build_from_sides(selection, true, true));
        EXPECT_TRUE(polygon->sides.IsEmpty());
    }
    // Points and their segments together: the segments make the triangle.
    gob_list mixed;
    Select(mixed, {a, ab, b, bc, ca});
    EXPECT_TRUE(NewPolygon()->build_from_sides(mixed, true, false));
}

TEST_F(Polygons, RegularPolygonMeasures)
{
    gpoint* centre = Point(1, 1);
    gpoint* corner = Point(2, 1);
    struct Case
    {
        int n;
        double area;
        double perimeter;
    };
    for (const Case& c : {Case{4, 2.0, 4.0 * std::sqrt(2.0)}, Case{6, 1.5 * std::sqrt(3.0), 6.0},
                          Case{3, 0.75 * std::sqrt(3.0), 3.0 * std::sqrt(3.0)}})
    {
        SCOPED_TRACE(c.n);
        KRGObject ngon(new gngon(centre, corner, c.n));
        auto* g = static_cast<gngon*>(ngon.Get());
        EXPECT_DOUBLE_EQ(g->circumradius().value, 1.0);
        EXPECT_NEAR(g->area().value, c.area, 1e-12);
        EXPECT_NEAR(g->perimeter().value, c.perimeter, 1e-12);
    }
    // Corner counts from a document may be anything: below 3 the measures are indeterminate.
    for (int n : {2, 1, 0, -1, -2147483647 - 1})
    {
        SCOPED_TRACE(n);
        KRGObject ngon(new gngon(centre, corner, n));
        EXPECT_TRUE(static_cast<gngon*>(ngon.Get())->area().IsIndeterminate());
        EXPECT_TRUE(static_cast<gngon*>(ngon.Get())->perimeter().IsIndeterminate());
    }
}

TEST_F(Polygons, RegularPolygonFinder)
{
    gpoint* centre = Point(0, 0);
    gpoint* corner = Point(1, 0);
    gpoint* other = Point(0, 1);
    auto* ngon = Add(new gngon(centre, corner, 4));
    EXPECT_EQ(FindStep(factory, ngon), "null");
    auto* centreEdge = Add(new gngon_center(centre, ngon));
    EXPECT_EQ(FindStep(factory, ngon), "null");
    auto* cornerEdge = Add(new gngon_point(corner, ngon, 0));
    EXPECT_EQ(FindStep(factory, ngon), "ngon_p");
    EXPECT_EQ(factory.edges, (std::vector<edge*>{cornerEdge}));
    // The planner consumed the centre edge: two degrees of freedom are left.
    centreEdge->set_plan_flag(plan_flag::Known, true);
    ngon->constraint_count = 2;
    EXPECT_EQ(FindStep(factory, ngon, false), "ngon_p");
    EXPECT_EQ(factory.edges, (std::vector<edge*>{cornerEdge}));
    auto* secondCorner = Add(new gngon_point(other, ngon, 1));
    ngon->constraint_count = 4;
    EXPECT_EQ(FindStep(factory, ngon, false), "ngon_p_p");
    // Both corner edges, in incidence order.
    ASSERT_EQ(factory.edges.size(), 2u);
    EXPECT_NE(factory.edges[0], factory.edges[1]);
    for (edge* given : factory.edges)
        EXPECT_TRUE(given == cornerEdge || given == secondCorner);
    centreEdge->set_plan_flag(plan_flag::Known, false);
    EXPECT_EQ(FindStep(factory, ngon), "");
    // The corner point alone on its corner edge is the n-gon's special point.
    corner->anchor_flags = 0;
    EXPECT_EQ(FindStep(factory, corner), "c_ngon_special_point");
}

TEST_F(Polygons, RegularPolygonDeletion)
{
    gpoint* centre = Point(0, 0);
    gpoint* corner = Point(1, 0);
    gpoint* other = Point(0, 1);
    auto* ngon = Add(new gngon(centre, corner, 5));
    Add(new gngon_point(other, ngon, 2));
    EXPECT_FALSE(ngon->spread_deletion());
    other->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(ngon->spread_deletion());
    EXPECT_TRUE(ngon->is_marked());
    EXPECT_TRUE(ngon->mark_parts_pending());
    EXPECT_TRUE(centre->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(corner->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(ngon->mark_parts_pending());

    auto* second = Add(new gngon(Point(3, 3), Point(4, 3), 3));
    second->centre()->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(second->spread_deletion());
    KRGObject copy(new gngon(centre, corner, 7));
    second->take_value(*copy);
    EXPECT_EQ(second->corner_count(), 7);
}

TEST_F(Polygons, PolygonDiesWithItsCorner)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(0, 3);
    gpoint* c = Point(4, 0);
    gob_list selection;
    Select(selection, {a, b, c});
    gcurvilinear_polygon* polygon = NewPolygon();
    ASSERT_TRUE(polygon->build_from_points(selection, true));
    EXPECT_FALSE(polygon->spread_deletion());
    b->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(polygon->spread_deletion());
    EXPECT_TRUE(polygon->coincides_with(b));
    EXPECT_FALSE(polygon->coincides_with(Point(9, 9)));
}

TEST_F(Polygons, CurveApproximationAloneGivesTwoSides)
{
    gpoint* centre = Point(0, 0);
    gpoint* through = Point(1, 0);
    gobject* circle = Add(new gcircle(centre, through));
    auto* approximation = Add(new gcurve_approximation(circle, 5, false, true));
    gpoint* first = Point(1, 0);
    gpoint* middle = Point(0, 1);
    gpoint* last = Point(-1, 0);
    Add(new gcurve_approximation_point(middle, approximation, 2));
    Add(new gcurve_approximation_point(last, approximation, 4));
    Add(new gcurve_approximation_point(first, approximation, 0));
    gob_list selection;
    Select(selection, {approximation});
    gcurvilinear_polygon* polygon = NewPolygon();
    ASSERT_TRUE(polygon->build(selection, false));
    EXPECT_EQ(Corners(*polygon), (std::vector<gobject*>{first, last}));
    // A polygon-side approximation joins its neighbouring corners.
    EXPECT_EQ(first->adjacent_to(middle), approximation);
}

TEST_F(Polygons, SideImageJoinsTheImagesOfItsEnds)
{
    auto* t = Add(new gtranslation(s_vector(1, 2)));
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 0);
    KRGObject side(new gpolygon_segment(a, b));
    auto* image = dynamic_cast<gpolygon_segment*>(side->make_image(&engine, t, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->first_object(), engine.image_of(t, a));
    EXPECT_EQ(image->second_object(), engine.image_of(t, b));
    EXPECT_EQ(image->first_object()->point().y.value, 2.0);
    EXPECT_DOUBLE_EQ(image->length().value, 3.0);
    EXPECT_EQ(KRGObject(new gpolygon_segment(a, nullptr))->make_image(&engine, t, nullptr), nullptr);
}

TEST(PolygonSides, SharedAndFreeEnds)
{
    KRGObject a(new gpoint(s_point(0, 0)));
    KRGObject b(new gpoint(s_point(1, 0)));
    KRGObject c(new gpoint(s_point(1, 1)));
    KRGObject ab(new gpolygon_segment(a.Get(), b.Get()));
    KRGObject bc(new gpolygon_segment(b.Get(), c.Get()));
    KRGObject ba(new gpolygon_segment(b.Get(), a.Get()));
    auto* sideAB = static_cast<gpolygon_segment*>(ab.Get());
    auto* sideBC = static_cast<gpolygon_segment*>(bc.Get());
    auto* sideBA = static_cast<gpolygon_segment*>(ba.Get());
    EXPECT_EQ(sideAB->shared_end(sideBC), b.Get());
    EXPECT_EQ(sideAB->free_end(sideBC), a.Get());
    EXPECT_EQ(sideAB->free_end(sideBA), nullptr);
    EXPECT_TRUE(sideAB->same_ends(sideBA));
    EXPECT_FALSE(sideAB->same_ends(sideBC));
    EXPECT_DOUBLE_EQ(sideAB->length().value, 1.0);
    sideAB->swap();
    EXPECT_EQ(sideAB->first_object(), b.Get());
}

} // namespace

}  // namespace file_PolygonVerticesTest
