#include "CircStepFigures.h"

#include "engine/constructions/CircOneDistance.h"
#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/constructions/LineSteps.h"
#include "engine/core/Registration.h"
#include "engine/solver/ConstraintEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace file_ConstructionStepFactoryTest {

using namespace circ_figures;

namespace {

// Every operation of the base stops as unfinished, so a factory may override any subset.
static_assert(!std::is_abstract_v<construction_factory>);

TEST(ConstructionStepFactory, IsRegisteredAtStartUp)
{
    EXPECT_NE(dynamic_cast<construction_step_factory*>(Registration<construction_factory>::Get()), nullptr);
    KRGObject a = Point(0, 0), b = Point(5, 0), c = Circle(1, -1, 1), t = Point(1, -1);
    KRGObject ta = Distance(t, a, 3), tb = Distance(t, b, 4), ca = Distance(c, a, 1), cb = Distance(c, b, 2);
    KRGObject radius = Radius(c, 1);
    construction_factory& factory = the_construction_factory();
    std::unique_ptr<construction> oneDistance(factory.make_c_d(t.Get(), Edge(ta)));
    std::unique_ptr<construction> twoDistances(factory.make_c_d_d(t.Get(), Edge(ta), Edge(tb), nullptr));
    std::unique_ptr<construction> freeRadius(factory.make_c_d_d_free_radius(c.Get(), Edge(ca), Edge(cb)));
    std::unique_ptr<construction> withRadius(factory.make_c_d_radius(c.Get(), Edge(ca), Edge(radius)));
    EXPECT_NE(dynamic_cast<construct_c_d*>(oneDistance.get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_d_d*>(twoDistances.get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_d_d_free_radius*>(freeRadius.get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_d_radius*>(withRadius.get()), nullptr);
    EXPECT_EQ(twoDistances->target().Get(), t.Get());
}

// A figure planned and solved by the engine with the program's own steps: A and B given, C at
// distances 3 and 4 from them, D at distance 1 from C.
class SolvedFigure : public ::testing::Test
{
protected:
    SolvedFigure()
    {
        // A and B stay where they are put; C and D follow from them.
        a->anchor_flags = anchor_flag::Fixed;
        b->anchor_flags = anchor_flag::Fixed;
        c->anchor_flags = 0;
        d->anchor_flags = 0;
        engine.add(a);
        engine.add(b);
        engine.add(c);
        engine.add(d);
        engine.add(new gdistance(c, a, KRReal(3.0)));
        engine.add(new gdistance(c, b, KRReal(4.0)));
        engine.add(new gdistance(d, c, KRReal(1.0)));
    }

    void Drag(gpoint* p, double x, double y)
    {
        p->set_point(s_point(x, y));
        engine.solve();
    }

    constraint_engine engine;
    gpoint* a = new gpoint(s_point(0, 0));
    gpoint* b = new gpoint(s_point(5, 0));
    gpoint* c = new gpoint(s_point(1, -1));
    gpoint* d = new gpoint(s_point(1, -3));
};

TEST_F(SolvedFigure, ExecutesRebranchesAndHeals)
{
    ASSERT_EQ(engine.solve(), 0);
    EXPECT_NEAR(c->point().x.value, 1.8, 1e-9);
    EXPECT_NEAR(c->point().y.value, -2.4, 1e-9);
    EXPECT_NEAR(distance(c->point(), d->point()).value, 1.0, 1e-9);
    EXPECT_FALSE(engine.plan_->any_branch_changed());

    // Dragging B keeps C below the line of centres.
    Drag(b, 6, 0);
    EXPECT_NEAR(distance(c->point(), a->point()).value, 3.0, 1e-9);
    EXPECT_NEAR(distance(c->point(), b->point()).value, 4.0, 1e-9);
    EXPECT_LT(c->point().y.value, 0.0);

    // C dragged across the line of centres: the next solve takes the other branch.
    c->set_point(s_point(2, 1));
    engine.solve();
    EXPECT_TRUE(engine.plan_->any_branch_changed());
    EXPECT_GT(c->point().y.value, 0.0);

    // Too far apart: C and the point built on it lose their values, then get them back.
    Drag(b, 8, 0);
    EXPECT_EQ(c->plan_flags & plan_flag::Changed, 0);
    EXPECT_EQ(d->plan_flags & plan_flag::Changed, 0);
    EXPECT_FALSE(engine.plan_->any_newly_solved());
    Drag(b, 5, 0);
    EXPECT_TRUE(engine.plan_->any_newly_solved());
    EXPECT_NEAR(c->point().x.value, 1.8, 1e-9);
    EXPECT_NEAR(c->point().y.value, 2.4, 1e-9);
    EXPECT_NEAR(distance(c->point(), d->point()).value, 1.0, 1e-9);
}

TEST(ConstructionStepFactory, PlansALineThroughTwoPointsAndFollowsThem)
{
    constraint_engine engine;
    auto* a = new gpoint(s_point(0, 0));
    auto* b = new gpoint(s_point(4, 3));
    auto* line = new gline(s_line(0, 1, -1));
    a->anchor_flags = anchor_flag::Fixed;
    b->anchor_flags = anchor_flag::Fixed;
    engine.add(a);
    engine.add(b);
    engine.add(line);
    engine.add(new gincidence(a, line));
    engine.add(new gincidence(b, line));
    ASSERT_EQ(engine.solve(), 0);
    EXPECT_NEAR(signed_distance(a->point(), line->line()).value, 0.0, 1e-9);
    EXPECT_NEAR(signed_distance(b->point(), line->line()).value, 0.0, 1e-9);
    const s_vector before = line->line().normal;
    b->set_point(s_point(-4, 3));
    engine.solve();
    EXPECT_NEAR(signed_distance(b->point(), line->line()).value, 0.0, 1e-9);
    EXPECT_NEAR(signed_distance(a->point(), line->line()).value, 0.0, 1e-9);
    // The line kept the sense of its normal as it turned.
    EXPECT_GT(dot_product(before, line->line().normal).value, 0.0);
}

} // namespace

}  // namespace file_ConstructionStepFactoryTest
