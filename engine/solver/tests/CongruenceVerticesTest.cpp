#include "EngineTestDoubles.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

namespace file_CongruenceVerticesTest {

namespace {

class CongruenceVertices : public RecordingEngineTest<>
{
protected:
    gsegment* Segment(gobject* a, gobject* b) { return Add(new gsegment(a, b)); }
    std::string Find(gobject* object) { return FindStep(factory, object); }
    // As the planner leaves it: the known edges no longer count.
    std::string FindWithOpen(gobject* object, int openCount)
    {
        object->constraint_count = openCount;
        return FindStep(factory, object, false);
    }
};

TEST_F(CongruenceVertices, FourEndsRelayByTheKnownEdge)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 0);
    gpoint* c = FreePoint(0, 2);
    gpoint* d = FreePoint(3, 2);
    gsegment* ab = Segment(a, b);
    gsegment* cd = Segment(c, d);
    auto* k = Add(new gcongruence4(ab, cd));
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(k->end_edge(i), nullptr);
    EXPECT_EQ(k->end_edge(2)->first_end, c);
    EXPECT_EQ(Find(k), "") << "four open edges";

    // (known edge, measured p, measured q, copied r)
    const struct
    {
        int known;
        gobject* p;
        gobject* q;
        gobject* r;
    } rows[] = {{0, c, d, b}, {1, c, d, a}, {2, a, b, d}, {3, a, b, c}};
    for (const auto& row : rows)
    {
        for (int i = 0; i < 4; ++i)
            k->end_edge(i)->set_plan_flag(plan_flag::Known, i == row.known);
        EXPECT_EQ(FindWithOpen(k, 4), "") << "count 4";
        EXPECT_EQ(FindWithOpen(k, 3), "congruence_endpoint") << row.known;
        ASSERT_EQ(factory.objects.size(), 3u);
        EXPECT_EQ(factory.objects[0], row.p) << row.known;
        EXPECT_EQ(factory.objects[1], row.q) << row.known;
        EXPECT_EQ(factory.objects[2], row.r) << row.known;
        EXPECT_EQ(factory.edges[0], k->end_edge(row.known));
    }

    EXPECT_EQ(k->corresponding_object(a), b);
    EXPECT_EQ(k->corresponding_object(d), c);
    EXPECT_EQ(k->corresponding_object(ab), nullptr);
    EXPECT_TRUE(k->is_segment_pair(d, c));
    EXPECT_FALSE(k->is_segment_pair(a, c));

    k->congruence_update(k->end_edge(1));
    EXPECT_EQ(k->point().x.value, 0.0);
    EXPECT_EQ(k->reference_point, nullptr);
    const geom_value before = k->current_value();
    k->congruence_update(ab);
    EXPECT_TRUE(k->current_value() == before) << "not one of its edges";
}

TEST_F(CongruenceVertices, ThreeEndsShareTheCommonPoint)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* p = FreePoint(2, 0);
    gpoint* q = FreePoint(0, 2);
    gsegment* first = Segment(a, p);
    gsegment* second = Segment(p, q);
    auto* k = Add(new gcongruence3(first, second, p));
    EXPECT_EQ(k->first_free_end, a) << "common point at the first segment's second end";
    EXPECT_EQ(k->second_free_end, q);
    EXPECT_EQ(k->corresponding_object(p), a);
    EXPECT_EQ(k->corresponding_object(q), p);
    ASSERT_NE(k->common_edge(), nullptr);
    EXPECT_EQ(k->common_edge()->type_code(), graph_type::gincidence);

    k->common_edge()->set_plan_flag(plan_flag::Known, true);
    EXPECT_EQ(FindWithOpen(k, 2), "congruence_midpoint");
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{a, q}));

    k->common_edge()->set_plan_flag(plan_flag::Known, false);
    k->first_free_edge()->set_plan_flag(plan_flag::Known, true);
    EXPECT_EQ(FindWithOpen(k, 2), "congruence_endpoint");
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{p, q, p}));

    // The common edge asks for the perpendicular bisector of the free ends: the line y = 1.
    k->congruence_update(k->common_edge());
    EXPECT_EQ(k->current_type(), graph_type::LineValue);
    const s_line bisector = k->line();
    EXPECT_NEAR(bisector.normal.x.value, 0.0, 1e-12);
    EXPECT_NEAR((bisector.normal.y + bisector.c).value, 0.0, 1e-12);
}

TEST_F(CongruenceVertices, DeletionAndGroups)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 0);
    gpoint* c = FreePoint(0, 1);
    gpoint* d = FreePoint(1, 1);
    gpoint* e = FreePoint(5, 5);
    gsegment* ab = Segment(a, b);
    gsegment* cd = Segment(c, d);
    gsegment* de = Segment(d, e);
    gsegment* lone = Segment(a, e);
    gsegment* ac = Segment(a, c);
    gsegment* be = Segment(b, e);
    Add(new gcongruence4(ab, cd));
    Add(new gcongruence3(cd, de, d));
    Add(new gcongruence4(ac, be));
    EXPECT_EQ(ab->congruence_group, 1);
    EXPECT_EQ(cd->congruence_group, 1);
    EXPECT_EQ(de->congruence_group, 1) << "joined through cd";
    EXPECT_EQ(ac->congruence_group, 2) << "compacted";
    EXPECT_EQ(be->congruence_group, 2);
    EXPECT_EQ(lone->congruence_group, 0);

    auto* k = Add(new gcongruence4(lone, ac));
    EXPECT_EQ(lone->congruence_group, 2);
    engine.mark_deleted(lone);
    EXPECT_TRUE(k->is_deleted());
}

TEST_F(CongruenceVertices, CircFinderSeesDistancesRelayedByOneCongruence)
{
    // The point's two distances come from the congruence and from the end the congruence
    // ties it to: they are one constraint twice.
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 0);
    gpoint* c = FreePoint(0, 2);
    gpoint* d = FreePoint(3, 2);
    auto* k = Add(new gcongruence4(Segment(a, b), Segment(c, d)));
    for (int i = 0; i < 4; ++i)
        k->end_edge(i)->set_plan_flag(plan_flag::Known, i >= 2);
    Add(new gdistance(a, b, 1.0));
    for (edge* e = b->first_edge(); e; e = b->next_edge())
        if (e->type_code() == graph_type::gincidence)
            e->set_plan_flag(plan_flag::Known, true);
    k->set_plan_flag(plan_flag::Known, false);
    EXPECT_EQ(FindWithOpen(b, 2), "");
    k->end_edge(0)->set_plan_flag(plan_flag::Known, true);
    EXPECT_EQ(FindWithOpen(b, 2), "c_d_d") << "the congruence no longer leads to a";

    gob_list target;
    auto* copy = dynamic_cast<gcongruence4*>(k->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->first_segment()->first_end(), a->counterpart_);
}

} // namespace

}  // namespace file_CongruenceVerticesTest
