#include "EngineTestDoubles.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

namespace file_DerivedVerticesTest {

namespace {

class DerivedVertices : public RecordingEngineTest<>
{
protected:
    // Takes one part as the planner does: its dependency edge is consumed, which leaves
    // the relation at count 4.
    std::string FindAfterTaking(gderived_vertex* v, edge* taken)
    {
        for (edge* e : {v->first_dependency(), v->second_dependency(), v->derived_dependency()})
            e->set_plan_flag(plan_flag::Known, e == taken);
        v->constraint_count = 4;
        return FindStep(factory, v, false);
    }
};

TEST_F(DerivedVertices, MidpointRunsInEveryDirection)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    gpoint* m = FreePoint(1, 0);
    auto* mid = Add(new gmidpoint(a, b, m));
    ASSERT_NE(mid->derived_dependency(), nullptr);
    EXPECT_EQ(mid->derived_dependency()->dof(), 2);

    EXPECT_EQ(FindStep(factory, m), "null") << "a part whose only edge is its dependency waits";

    EXPECT_EQ(FindAfterTaking(mid, mid->derived_dependency()), "mid_point");
    EXPECT_EQ(factory.target, m);
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{a, b}));
    EXPECT_EQ(factory.mode, 1);

    EXPECT_EQ(FindAfterTaking(mid, mid->first_dependency()), "mid_point");
    EXPECT_EQ(factory.target, a);
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{m, b}));
    EXPECT_EQ(factory.mode, 0);

    EXPECT_EQ(FindAfterTaking(mid, mid->second_dependency()), "mid_point");
    EXPECT_EQ(factory.target, b);
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{m, a}));

    mid->constraint_count = 2;
    EXPECT_EQ(FindStep(factory, mid, false), "") << "two parts taken";
}

TEST_F(DerivedVertices, ProportionalPointPassesItself)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(3, 0);
    gpoint* p = FreePoint(1, 0);
    auto* rel = Add(new gproportionalpoint(a, b, p, 1.0 / 3.0));
    EXPECT_EQ(FindAfterTaking(rel, rel->second_dependency()), "proportional_point");
    EXPECT_EQ(factory.target, b);
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{p, a, rel}));
    EXPECT_EQ(factory.mode, 1);

    // P lies on a line through A and B: the two others lie on P's carrier.
    auto* line = Add(new gline(s_line(0, 1, 0)));
    auto* onLine = Add(new gincidence(p, line));
    EXPECT_FALSE(rel->others_lie_on(onLine));
    Add(new gincidence(a, line));
    Add(new gincidence(b, line));
    EXPECT_TRUE(rel->others_lie_on(onLine));
}

TEST_F(DerivedVertices, BisectorsMakeTheirLineAndReflect)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    auto* pb = Add(new gperpendicular_bisector(a, b, nullptr));
    ASSERT_NE(pb->derived_part(), nullptr);
    const s_line l = pb->derived_part()->line();
    EXPECT_NEAR(fabs(l.normal.x).value, 1.0, 1e-12);
    EXPECT_NEAR((l.normal.x + l.c).value, 0.0, 1e-12) << "the line x = 1";
    EXPECT_TRUE(pb->derived_part()->state() == object_state::Present);

    EXPECT_EQ(FindAfterTaking(pb, pb->first_dependency()), "reflection");
    EXPECT_EQ(factory.target, a);
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{b, pb->derived_part()}));

    auto* l1 = Add(new gline(s_line(1, 0, 0)));
    auto* l2 = Add(new gline(s_line(0, 1, 0)));
    auto* ab = Add(new gangle_bisector(l1, l2, nullptr, 1, -1));
    ASSERT_NE(ab->derived_part(), nullptr);
    EXPECT_EQ(FindAfterTaking(ab, ab->derived_dependency()), "angle_bisector_mid_line");
    EXPECT_EQ(factory.mode, 10 - 1);
}

TEST_F(DerivedVertices, DeletionIntersectionsAndCopies)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    gpoint* m = FreePoint(1, 0);
    auto* mid = Add(new gmidpoint(a, b, m));
    auto* l1 = Add(new gline(s_line(1, 0, 0)));
    auto* l2 = Add(new gline(s_line(0, 1, 0)));
    auto* x = Add(new gintersection(l1, l2, a));
    EXPECT_EQ(x->point_of(l2, l1), a);
    EXPECT_EQ(x->point_of(l1, l1), nullptr);
    KRGObject handle(a);
    EXPECT_TRUE(x->involves(a, handle));
    EXPECT_FALSE(handle);

    gob_list target;
    auto* copy = dynamic_cast<gmidpoint*>(mid->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->derived_part(), m->counterpart_);

    engine.mark_deleted(b);
    EXPECT_TRUE(mid->is_deleted());
    EXPECT_FALSE(x->is_deleted());
    engine.mark_deleted(l1);
    EXPECT_TRUE(x->is_deleted());
}

} // namespace

}  // namespace file_DerivedVerticesTest
