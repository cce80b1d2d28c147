#include "engine/constructions/CongruenceSteps.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymCongruences.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_SymCongruencesTest {

namespace
{
struct Fixture : ::testing::Test
{
    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    gsegment* Segment(gobject* a, gobject* b) { return Add(new gsegment(a, b)); }

    // The edges the engine took in after the given object, in list order.
    std::vector<edge*> EdgesAfter(const gobject* object)
    {
        std::vector<edge*> found;
        bool after = false;
        gob_list_iterator walk(engine.objects);
        while (gobject* o = walk.next())
        {
            if (after && o->is_edge())
                found.push_back(static_cast<edge*>(o));
            after = after || o == object;
        }
        return found;
    }

    static void ExpectImpliedDistance(const edge* e, const gobject* end, const gobject* congruence)
    {
        const auto* distance = dynamic_cast<const SymDistance*>(e);
        ASSERT_NE(distance, nullptr);
        EXPECT_EQ(distance->first_end, end);
        EXPECT_EQ(distance->second_end, congruence);
        EXPECT_TRUE(distance->GetValue().IsZero());
        EXPECT_FALSE(distance->IsSymbolic());
        // A relay of the steps, never a user's quantity: attaching gives it no vertex.
        VariableEngine variables;
        const_cast<SymDistance*>(distance)->AttachSymbolic(variables);
        EXPECT_FALSE(distance->HasExpressionVertex());
    }

    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;
};

using SymCongruencesTest = Fixture;

TEST_F(SymCongruencesTest, SegmentsFromACommonPointMakeOneIncidenceThenTwoDistances)
{
    gpoint* p = Point(0, 0);
    gpoint* a = Point(1, 0);
    gpoint* b = Point(0, 2);
    gsegment* pa = Segment(p, a);
    gsegment* pb = Segment(b, p);
    auto* congruence = Add(new SymGCongruence3(&algorithms, pa, pb, p));

    const std::vector<edge*> implied = EdgesAfter(congruence);
    ASSERT_EQ(implied.size(), 3u);
    const auto* incidence = dynamic_cast<const SymIncidence*>(implied[0]);
    ASSERT_NE(incidence, nullptr);
    EXPECT_EQ(incidence->first_end, p);
    EXPECT_EQ(incidence->second_end, congruence);
    ExpectImpliedDistance(implied[1], a, congruence);
    ExpectImpliedDistance(implied[2], b, congruence);
    EXPECT_EQ(congruence->common_edge(), implied[0]);
    EXPECT_EQ(congruence->first_free_edge(), implied[1]);
    EXPECT_EQ(congruence->second_free_edge(), implied[2]);
    // The symbolic value waits for the steps.
    EXPECT_EQ(congruence->Kind(), 0);
    EXPECT_EQ(GetSymGeomObj(congruence), static_cast<SymBasicGeomObj*>(congruence));
}

TEST_F(SymCongruencesTest, SeparateSegmentsMakeFourDistancesInEndOrder)
{
    gpoint* ends[4] = {Point(0, 0), Point(1, 0), Point(3, 3), Point(3, 5)};
    gsegment* first = Segment(ends[0], ends[1]);
    gsegment* second = Segment(ends[2], ends[3]);
    auto* congruence = Add(new SymGCongruence4(&algorithms, first, second));

    const std::vector<edge*> implied = EdgesAfter(congruence);
    ASSERT_EQ(implied.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ExpectImpliedDistance(implied[i], ends[i], congruence);
        EXPECT_EQ(congruence->end_edge(i), implied[i]);
    }
}

TEST_F(SymCongruencesTest, ThreePointStepsByTheKnownEdge)
{
    gpoint* p = Point(0, 0);
    gpoint* a = Point(1, 0);
    gpoint* b = Point(0, 2);
    auto* congruence = Add(new SymGCongruence3(&algorithms, Segment(p, a), Segment(p, b), p));
    edge* e0 = congruence->common_edge();
    edge* e1 = congruence->first_free_edge();

    // E0 known wins even with E1 known: C on the bisector of A and B.
    e0->set_plan_flag(plan_flag::Known, true);
    e1->set_plan_flag(plan_flag::Known, true);
    {
        const std::unique_ptr<construction> step(congruence->make_step());
        const auto* midpoint = dynamic_cast<const SymConstructCongruenceMidpoint*>(step.get());
        ASSERT_NE(midpoint, nullptr);
        EXPECT_EQ(midpoint->point_a.Get(), a);
        EXPECT_EQ(midpoint->point_b.Get(), b);
        EXPECT_EQ(midpoint->congruence.Get(), congruence);
        EXPECT_EQ(midpoint->algorithms(), &algorithms);
    }
    struct Case
    {
        const char* name;
        bool e1Known;
        gobject* segmentEnd;
        edge* distance;
    };
    const Case cases[] = {
        {"E1 known", true, b, e1},
        {"none known", false, a, congruence->second_free_edge()},
    };
    e0->set_plan_flag(plan_flag::Known, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        e1->set_plan_flag(plan_flag::Known, c.e1Known);
        const std::unique_ptr<construction> step(congruence->make_step());
        const auto* endpoint = dynamic_cast<const SymConstructCongruenceEndpoint*>(step.get());
        ASSERT_NE(endpoint, nullptr);
        EXPECT_EQ(endpoint->segment_start.Get(), p);
        EXPECT_EQ(endpoint->segment_end.Get(), c.segmentEnd);
        EXPECT_EQ(endpoint->anchor.Get(), p);
        EXPECT_EQ(endpoint->distance_edge.Get(), c.distance);
        EXPECT_EQ(endpoint->congruence.Get(), congruence);
    }
}

TEST_F(SymCongruencesTest, FourPointStepsByTheFirstKnownEdge)
{
    gpoint* a1 = Point(0, 0);
    gpoint* a2 = Point(1, 0);
    gpoint* b1 = Point(3, 3);
    gpoint* b2 = Point(3, 5);
    auto* congruence = Add(new SymGCongruence4(&algorithms, Segment(a1, a2), Segment(b1, b2)));
    struct Case
    {
        const char* name;
        int known;  // the edge marked known; 3 marks none
        gobject* start;
        gobject* end;
        gobject* anchor;
    };
    const Case cases[] = {
        {"D0 known", 0, b1, b2, a2},
        {"D1 known", 1, b1, b2, a1},
        {"D2 known", 2, a1, a2, b2},
        {"none known", 3, a1, a2, b1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i)
            congruence->end_edge(i)->set_plan_flag(plan_flag::Known, i == c.known && c.known < 3);
        const std::unique_ptr<construction> step(congruence->make_step());
        const auto* endpoint = dynamic_cast<const SymConstructCongruenceEndpoint*>(step.get());
        ASSERT_NE(endpoint, nullptr);
        EXPECT_EQ(endpoint->segment_start.Get(), c.start);
        EXPECT_EQ(endpoint->segment_end.Get(), c.end);
        EXPECT_EQ(endpoint->anchor.Get(), c.anchor);
        EXPECT_EQ(endpoint->distance_edge.Get(), congruence->end_edge(c.known));
        EXPECT_EQ(endpoint->algorithms(), &algorithms);
    }
}

TEST_F(SymCongruencesTest, MakeLikeKeepsTheClassAndTheAlgorithms)
{
    gpoint* p = Point(0, 0);
    gsegment* s1 = Segment(p, Point(1, 0));
    gsegment* s2 = Segment(Point(2, 2), Point(2, 3));
    gsegment* s3 = Segment(Point(0, 4), p);
    KRGObject four(SymGCongruence4(&algorithms, s1, s2).make(s2, s1));
    const auto* like4 = dynamic_cast<const SymGCongruence4*>(four.Get());
    ASSERT_NE(like4, nullptr);
    EXPECT_EQ(like4->Algorithms(), &algorithms);
    EXPECT_EQ(like4->first_segment(), s2);

    KRGObject three(SymGCongruence3(&algorithms, s1, s3, p).make(s3, s1));
    const auto* like3 = dynamic_cast<const SymGCongruence3*>(three.Get());
    ASSERT_NE(like3, nullptr);
    EXPECT_EQ(like3->Algorithms(), &algorithms);
    EXPECT_EQ(like3->common_point, p);
}

} // namespace

}  // namespace file_SymCongruencesTest
