#include "EngineTestDoubles.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace file_CircVerticesTest {

namespace {

constexpr double Pi = std::numbers::pi;

class CircVertices : public RecordingEngineTest<>
{
protected:
    // Every circ and line step targets the object whose finder made it.
    std::string Find(gobject* object)
    {
        const std::string kind = FindStep(factory, object);
        if (!kind.empty() && kind != "null")
        {
            EXPECT_EQ(factory.target, object) << kind;
        }
        return kind;
    }

    // A circle kept out of the engine has no implied edges.
    gcircle* Detached(gcircle* circle)
    {
        kept.emplace_back(circle);
        return circle;
    }
};

TEST_F(CircVertices, NoOpenEdgesKeepsTheValue)
{
    gpoint* p = FreePoint(1, 2);
    EXPECT_EQ(Find(p), "null");
    auto* c = Add(new gbasic_circle(s_circle(0, 0, 3)));
    EXPECT_EQ(Find(c), "null");
}

TEST_F(CircVertices, AnchorDecidesTwoDistances)
{
    auto* p = Add(new gpoint(s_point(0, 0)));
    EXPECT_EQ(Find(p), "null") << "count 2 from the anchor alone";

    gpoint* a = FreePoint(3, 0);
    gpoint* b = FreePoint(0, 4);
    auto* da = Add(new gdistance(a, p, 3.0));
    auto* db = Add(new gdistance(b, p, 4.0));
    EXPECT_EQ(Find(p), "") << "count 4";
    p->anchor_flags &= static_cast<std::uint16_t>(~anchor_flag::Anchored);
    EXPECT_EQ(Find(p), "c_d_d");
    ASSERT_EQ(factory.edges.size(), 3u);
    EXPECT_TRUE((factory.edges[0] == da && factory.edges[1] == db) ||
                (factory.edges[0] == db && factory.edges[1] == da));
    EXPECT_EQ(factory.edges[2], nullptr);
}

TEST_F(CircVertices, FixedRadiusMarkChoosesTheTwoDistanceStep)
{
    gpoint* a = FreePoint(3, 0);
    gpoint* b = FreePoint(0, 4);
    gpoint* centre = FreePoint(0, 0);
    gpoint* rim = FreePoint(1, 0);
    auto* circle = Detached(new gcircle(centre, rim));
    EXPECT_FALSE(circle->is_dimension());
    Add(new gdistance(a, circle, 1.0));
    Add(new gdistance(b, circle, 1.0));
    EXPECT_EQ(Find(circle), "c_d_d_free_radius");
    Add(new gdistance(FreePoint(5, 5), circle, 1.0));
    EXPECT_EQ(Find(circle), "c_d_d_d");

    gpoint* p = FreePoint(1, 1);
    for (gobject* end : {a, b, rim})
        Add(new gdistance(end, p, 1.0));
    EXPECT_EQ(Find(p), "") << "a point at count 3 has no step";
}

TEST_F(CircVertices, DegenerateDistancePairsGiveNoStep)
{
    // Two lines bound by two common incident points.
    auto* l1 = Add(NewTestLine(1, 0, 0));
    auto* l2 = Add(NewTestLine(0, 1, 0));
    for (gpoint* shared : {FreePoint(0, 0), FreePoint(1, 1)})
    {
        Add(new gincidence(shared, l1));
        Add(new gincidence(shared, l2));
    }
    gpoint* p = FreePoint(2, 3);
    Add(new gdistance(l1, p, 1.0));
    Add(new gdistance(l2, p, 1.0));
    EXPECT_EQ(Find(p), "");

    // Two concentric circles.
    auto* c1 = Add(new gbasic_circle(s_circle(0, 0, 1)));
    auto* c2 = Add(new gbasic_circle(s_circle(0, 0, 2)));
    Add(new gconcentric(c1, c2));
    gpoint* q = FreePoint(5, 0);
    Add(new gincidence(q, c1));
    Add(new gincidence(q, c2));
    EXPECT_EQ(Find(q), "");
}

TEST_F(CircVertices, SingleEdgeRows)
{
    auto* curve = Add(NewTestCircle(0, 0, 1));
    gpoint* animated = FreePoint(1, 0);
    Add(new ganimation(animated, curve, 0.0, 0.0, 1.0));
    animated->recount_constraints();
    animated->constraint_count = 1;
    construction* step = nullptr;
    ASSERT_TRUE(animated->find_construction(step, true));
    EXPECT_EQ(factory.kind, "p_animation");
    delete step;

    auto* circle = Add(new gbasic_circle(s_circle(0, 0, 1)));
    Add(new ganimation(circle, curve, 0.0, 0.0, 1.0));
    circle->constraint_count = 1;
    EXPECT_FALSE(circle->find_construction(step, false)) << "only points are animated";

    auto* sized = Add(new gbasic_circle(s_circle(0, 0, 1)));
    Add(new gradius(sized, 2.0));
    EXPECT_EQ(Find(sized), "c_radius");
}

TEST_F(CircVertices, ConcentricRowsAtCountThree)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* rim = FreePoint(2, 0);
    auto* circle = Detached(new gcircle(centre, rim));
    auto* same = Add(new gconcentric(centre, circle));
    Add(new gincidence(centre, circle));
    EXPECT_EQ(Find(circle), "") << "both edges lead to the centre";

    auto* other = Detached(new gcircle(FreePoint(1, 1), FreePoint(2, 1)));
    Add(new gconcentric(centre, other));
    auto* d = Add(new gdistance(rim, other, 1.0));
    EXPECT_EQ(Find(other), "c_concentric_d");
    EXPECT_EQ(factory.edges.size(), 2u);
    EXPECT_EQ(factory.edges[1], d);
    (void)same;
}

TEST_F(CircVertices, ImageEdgeBuildsTheImageFromTheSource)
{
    auto* t = Add(new gtranslation(s_vector(1, 0)));
    gpoint* source = FreePoint(0, 0);
    gpoint* image = FreePoint(1, 0);
    engine.add_image_edges(t, source, image, 2);
    EXPECT_EQ(Find(image), "transformation_image");
    EXPECT_EQ(factory.target, image);
    ASSERT_EQ(factory.objects.size(), 2u);
    EXPECT_EQ(factory.objects[0], t);
    EXPECT_EQ(factory.objects[1], source);
    EXPECT_EQ(factory.mode, 0) << "the image side's role";
}

TEST_F(CircVertices, AttachAddsTheImpliedEdges)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* rim = FreePoint(3, 4);
    auto* circle = Add(new gcircle(centre, rim));
    EXPECT_EQ(circle->radius().value, 5.0);
    ASSERT_NE(circle->centre_edge(), nullptr);
    ASSERT_NE(circle->point_edge(), nullptr);
    EXPECT_EQ(circle->centre_edge()->type_code(), graph_type::gconcentric);
    EXPECT_EQ(circle->point_edge()->type_code(), graph_type::gincidence);
    EXPECT_EQ(circle->point_edge()->first_end, rim);
    EXPECT_TRUE(circle->has_part(rim));
    EXPECT_FALSE(circle->has_part(centre));
    circle->recount_constraints();
    EXPECT_EQ(circle->constraint_count, 3);
}

TEST_F(CircVertices, DeletionFollowsTheParts)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* rim = FreePoint(1, 0);
    auto* circle = Add(new gcircle(centre, rim));
    engine.mark_deleted(centre);
    EXPECT_TRUE(circle->is_deleted());
    EXPECT_TRUE(circle->centre_edge()->is_deleted());
    EXPECT_TRUE(rim->is_deleted()) << "a circle's parts go with it";

    gpoint* c2 = FreePoint(0, 0);
    gpoint* r2 = FreePoint(1, 0);
    auto* other = Add(new gcircle(c2, r2));
    engine.mark_deleted(other);
    EXPECT_TRUE(other->is_deleted());
    EXPECT_TRUE(c2->is_deleted());
    EXPECT_TRUE(r2->is_deleted());
}

TEST(CircValues, ProjectionOntoACircle)
{
    KRGObject centre(new gpoint(s_point(1, 1)));
    KRGObject rim(new gpoint(s_point(1, 3)));
    KRGObject hold(new gcircle(centre.Get(), rim.Get()));
    auto& circle = static_cast<gcircle&>(*hold.Get());
    KRReal t;
    int status = 0;
    s_point foot = circle.project_point(s_point(1, 1), t, status);
    EXPECT_EQ(status, 2);
    EXPECT_DOUBLE_EQ(foot.x.value, 3.0);
    EXPECT_DOUBLE_EQ(foot.y.value, 1.0);
    EXPECT_DOUBLE_EQ(t.value, 0.0);
    foot = circle.project_point(s_point(1, -5), t, status);
    EXPECT_NEAR(foot.y.value, -1.0, 1e-12);
    EXPECT_NEAR(t.value, 1.5 * Pi, 1e-12);

    const s_point q = circle.point_at_parameter(KRReal(Pi / 2));
    EXPECT_NEAR(q.x.value, 1.0, 1e-12);
    EXPECT_NEAR(q.y.value, 3.0, 1e-12);
}

TEST(CircValues, RegionsAndDrags)
{
    KRGObject holdPoint(new gpoint(s_point(1, 2)));
    auto& p = static_cast<gpoint&>(*holdPoint.Get());
    EXPECT_TRUE(p.anchor_flags & anchor_flag::Anchored);
    EXPECT_FALSE(p.is_fixed());
    const s_region around(0, 0, 2, 3);
    EXPECT_TRUE(p.extend_region(around));
    p.set_view_flag(view_flag::Updated, false);
    EXPECT_FALSE(p.extend_region(around)) << "an out-of-date point is not found";

    p.drag_to(s_vector(1, 1));
    EXPECT_EQ(p.point().x.value, 2.0);
    EXPECT_EQ(p.previous_value().code, 0) << "a drag keeps the previous value";
    EXPECT_FALSE(p.is_updated());

    // A degenerate view may send a non-finite position; it is carried, not refused.
    p.SetLocation(s_point(std::numeric_limits<double>::infinity(), 0.0));
    s_region box;
    EXPECT_TRUE(p.bounding_region(box));

    KRGObject holdCircle(new gbasic_circle(s_circle(0, 0, 1)));
    auto& c = static_cast<gbasic_circle&>(*holdCircle.Get());
    EXPECT_TRUE(c.extend_region(s_region(0.5, -0.5, 2, 0.5)));
    EXPECT_FALSE(c.extend_region(s_region(-0.1, -0.1, 0.1, 0.1))) << "inside the disc, off the outline";
    EXPECT_TRUE(c.same_kind(c));
    EXPECT_TRUE(c.is_dimension());
}

TEST_F(CircVertices, AfterExecutionPutsTheRimPointBackOnTheCircle)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* rim = FreePoint(0, 2);
    auto* circle = Add(new gcircle(centre, rim));
    circle->set_circle(s_circle(1, 0, 5));
    rim->set_view_flag(view_flag::Updated, false);
    engine.after_execution();
    // Old direction from the new centre: (-1, 2) / sqrt 5.
    EXPECT_NEAR(rim->point().x.value, 1.0 - std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(rim->point().y.value, 2.0 * std::sqrt(5.0), 1e-12);
    EXPECT_FALSE(rim->is_updated());

    // A non-finite rim point stays where it is.
    rim->SetLocation(s_point(std::numeric_limits<double>::quiet_NaN(), 0.0));
    engine.after_execution();
    EXPECT_TRUE(std::isnan(rim->point().x.value));
}

TEST(CircValues, CounterpartsCopyTheParts)
{
    KRGObject centre(new gpoint(s_point(0, 0)));
    KRGObject rim(new gpoint(s_point(2, 0)));
    KRGObject circle(new gcircle(centre.Get(), rim.Get()));
    centre->set_name(KRName(L"A"));
    gob_list target;
    auto* copy = dynamic_cast<gcircle*>(circle->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->centre(), centre->counterpart_);
    EXPECT_EQ(copy->through_point(), rim->counterpart_);
    EXPECT_EQ(copy->centre()->name.AsString(), L"A");
    EXPECT_EQ(circle->counterpart(target), copy) << "made once";
    circle->forget_counterpart();
    EXPECT_EQ(centre->counterpart_, nullptr);
    EXPECT_EQ(rim->counterpart_, nullptr);
}

TEST_F(CircVertices, ImagesUnderATranslation)
{
    auto* t = Add(new gtranslation(s_vector(1, 2)));
    auto* circle = Add(new gcircle(FreePoint(0, 0), FreePoint(1, 0)));
    auto* image = dynamic_cast<gcircle*>(circle->make_image(&engine, t, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->centre()->point().x.value, 1.0);
    EXPECT_EQ(image->centre()->point().y.value, 2.0);
    EXPECT_EQ(image->radius().value, 1.0);
    EXPECT_EQ(circle->centre()->make_image(&engine, t, nullptr), image->centre()) << "images are made once";

    KRGObject holdPlain(new gbasic_circle(s_circle(0, 0, 1)));
    static_cast<gbasic_circle&>(*holdPlain.Get()).update_image(image, t, true, 0);
    EXPECT_EQ(image->circle().center.x.value, -1.0);
    EXPECT_TRUE(image->is_updated());
}

} // namespace

}  // namespace file_CircVerticesTest
