#include "GraphTestObjects.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_GraphObjectTest {

namespace {

// A small graph held as the engine holds one: every object in one list.
class GraphFixture : public testing::Test
{
protected:
    template <class T>
    T* Add(T* object)
    {
        objects.append(object);
        return object;
    }
    template <class T>
    T* AddEdge(T* e)
    {
        objects.append(e);
        e->attach_to_ends();
        return e;
    }

    gob_list objects;
};

TEST(GraphObject, NewObjectsHaveTheirDefaults)
{
    KRGObject object(new gobject());
    EXPECT_EQ(object->plan_flags, 0x9);
    EXPECT_EQ(object->view_flags, 0x8044);
    EXPECT_EQ(object->anchor_flags, 0);
    EXPECT_EQ(object->state(), 2);
    EXPECT_EQ(object->dof(), 2);
    EXPECT_EQ(object->constraint_count, 0);
    EXPECT_EQ(object->incidence(), nullptr);
    EXPECT_EQ(object->GetRefCount(), 1);  // the handle's

    KRGObject plainEdge(new edge());
    EXPECT_EQ(plainEdge->dof(), 1);
    EXPECT_EQ(plainEdge->plan_flags, 0x5);
    EXPECT_TRUE(plainEdge->is_edge());
    EXPECT_FALSE(object->is_edge());
}

TEST_F(GraphFixture, ConstraintCountSumsEdgesAndAnchor)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* r = Add(NewTestPoint(2, 0));
    AddEdge(new gincidence(p, q));
    AddEdge(new gconcentric(p, r));
    p->anchor_flags |= anchor_flag::Anchored;
    p->recount_constraints();
    EXPECT_EQ(p->constraint_count, 5);
    EXPECT_EQ(p->freedom_status(), -1);
    p->anchor_flags &= ~anchor_flag::Anchored;
    p->recount_constraints();
    EXPECT_EQ(p->constraint_count, 3);
    EXPECT_EQ(p->freedom_status(), 1);
}

TEST_F(GraphFixture, ResetPlanningClearsPlanningMarksAndRecounts)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    AddEdge(new gincidence(p, q));
    p->plan_flags = 0xffff;
    p->constraint_count = 40;
    p->reset_planning();
    EXPECT_EQ(p->plan_flags, 0x6efd);
    EXPECT_EQ(p->constraint_count, 1);
}

TEST_F(GraphFixture, SpreadDeletionMarksOnce)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* e = AddEdge(new gincidence(p, q));
    EXPECT_FALSE(e->spread_deletion());
    p->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(e->spread_deletion());
    EXPECT_TRUE(e->is_marked());
    EXPECT_FALSE(e->spread_deletion());
}

TEST_F(GraphFixture, SettlePendingLeavesTheEndsOfAMarkedEdge)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* e = AddEdge(new gincidence(p, q));
    p->set_plan_flag(plan_flag::Pending, true);
    q->set_plan_flag(plan_flag::Pending, true);
    e->set_plan_flag(plan_flag::Marked, true);
    e->settle_pending();
    EXPECT_TRUE(p->plan_flags & plan_flag::Pending);
    e->set_plan_flag(plan_flag::Marked, false);
    e->settle_pending();
    EXPECT_FALSE(p->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(q->plan_flags & plan_flag::Pending);
}

TEST_F(GraphFixture, MarkPendingFollowsEndsExceptForConcentricAndFocus)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* incidence = AddEdge(new gincidence(p, q));
    auto* concentric = AddEdge(new gconcentric(p, q));
    auto* focus = AddEdge(new gconic_focus(p, q, 0));
    for (gobject* e : {static_cast<gobject*>(incidence), static_cast<gobject*>(concentric),
                       static_cast<gobject*>(focus)})
        e->mark_pending();
    EXPECT_TRUE(incidence->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(concentric->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(focus->plan_flags & plan_flag::Pending);
}

TEST_F(GraphFixture, DragMarkSpreadsWhenBothEndsMove)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* e = AddEdge(new gincidence(p, q));
    auto* radius = AddEdge(new gradius(p, 1.0));
    p->set_view_flag(view_flag::Selected, true);
    e->spread_drag_mark();
    EXPECT_FALSE(e->view_flags & view_flag::Dragged);
    radius->spread_drag_mark();
    EXPECT_TRUE(radius->view_flags & view_flag::Dragged);
    q->set_view_flag(view_flag::Dragged, true);
    e->spread_drag_mark();
    EXPECT_TRUE(e->view_flags & view_flag::Dragged);
}

TEST_F(GraphFixture, IncidenceQueries)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* r = Add(NewTestPoint(2, 0));
    auto* line = Add(NewTestLine(0, 1, 0));
    auto* incidence = AddEdge(new gincidence(p, line));
    auto* distance = AddEdge(new gdistance(p, q, 1.0));
    AddEdge(new gtangency(r, p));

    EXPECT_EQ(p->edge_to(line), incidence);
    EXPECT_EQ(p->edge_of_type_to(q, graph_type::gdistance), distance);
    EXPECT_EQ(p->edge_of_type_to(q, graph_type::gincidence), nullptr);
    EXPECT_EQ(p->edge_to(p), nullptr);
    EXPECT_TRUE(p->is_adjacent(r));
    EXPECT_TRUE(p->is_incident_to(line));
    EXPECT_FALSE(line->is_tangent_to(p));
    EXPECT_TRUE(p->is_tangent_to(r));
    EXPECT_EQ(p->neighbour_of_type(graph_type::gline), line);
    EXPECT_EQ(q->neighbour_of_type(graph_type::gline), nullptr);
    EXPECT_TRUE(p->lies_on(line));
    EXPECT_FALSE(p->lies_on(q));
    EXPECT_TRUE(p->is_linked_to(q));
    distance->set_plan_flag(plan_flag::Known, true);
    EXPECT_FALSE(p->is_linked_to(q));
    EXPECT_TRUE(p->is_adjacent(q));

    // Deleted edges are invisible to every query.
    incidence->set_state(object_state::Deleted);
    EXPECT_EQ(p->edge_to(line), nullptr);
    EXPECT_FALSE(p->is_incident_to(line));

    KRGObject lonely(NewTestPoint(5, 5));
    EXPECT_EQ(lonely->edge_to(p), nullptr);
    EXPECT_EQ(lonely->first_edge(), nullptr);
}

TEST_F(GraphFixture, EdgesAreWalkedInAscendingCategorySkippingDeletedAndKnown)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* count = AddEdge(new gcount(p, 3));
    auto* angleLike = AddEdge(new gradius(p, 1.0));
    auto* distance = AddEdge(new gdistance(p, q, 1.0));
    auto* dependency = AddEdge(new TestCategoryZeroEdge(p, q));
    std::vector<edge*> walked;
    for (edge* e = p->first_edge(); e; e = p->next_edge())
        walked.push_back(e);
    EXPECT_EQ(walked, (std::vector<edge*>{dependency, distance, angleLike, count}));

    distance->set_plan_flag(plan_flag::Known, true);
    count->set_state(object_state::Deleted);
    walked.clear();
    for (edge* e = p->first_open_edge(); e; e = p->next_open_edge())
        walked.push_back(e);
    EXPECT_EQ(walked, (std::vector<edge*>{dependency, angleLike}));
}

TEST_F(GraphFixture, LinesBoundTogetherNeedTwoLinesAndTwoCommonPoints)
{
    auto* l1 = Add(NewTestLine(1, 0, 0));
    auto* l2 = Add(NewTestLine(0, 1, 0));
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(0, 0));
    AddEdge(new gincidence(l1, p));
    AddEdge(new gincidence(p, l2));
    EXPECT_FALSE(l1->lines_bound_together(l2));
    AddEdge(new gincidence(l1, q));
    AddEdge(new gincidence(q, l2));
    EXPECT_TRUE(l1->lines_bound_together(l2));
    // A line and a point are never bound, whatever joins them.
    EXPECT_FALSE(l1->lines_bound_together(p));
    EXPECT_FALSE(p->lines_bound_together(l1));
    // An angle edge binds only when its value is fixed numerically, which gangle's is not.
    auto* l3 = Add(NewTestLine(1, 1, 0));
    AddEdge(new gangle(l1, l3, 0.5, 1, 1));
    EXPECT_FALSE(l1->lines_bound_together(l3));
}

// A finder that walks the incidence list inside an outer walk of the same list must not cut
// the outer walk short.
TEST_F(GraphFixture, QueriesInsideAWalkLeaveTheWalkWhole)
{
    auto* l1 = Add(NewTestLine(1, 0, 0));
    auto* l2 = Add(NewTestLine(0, 1, 0));
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(0, 0));
    AddEdge(new gincidence(l1, p));
    AddEdge(new gincidence(l1, q));
    AddEdge(new gdistance(l1, l2, 1.0));
    AddEdge(new gradius(l1, 1.0));
    int visited = 0;
    for (edge* e = l1->first_edge(); e; e = l1->next_edge())
    {
        ++visited;
        (void)l1->lines_bound_together(l2);
        (void)l1->edge_to(l2);
        (void)l1->neighbour_of_type(graph_type::gpoint);
        l1->recount_constraints();
    }
    EXPECT_EQ(visited, 4);
}

TEST_F(GraphFixture, CommonRecomputedCarrier)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* line = Add(NewTestLine(0, 1, 0));
    AddEdge(new gincidence(p, line));
    AddEdge(new gon_curve(q, line));
    EXPECT_EQ(p->common_recomputed_carrier(q), nullptr);
    line->set_plan_flag(plan_flag::Recomputed, true);
    EXPECT_EQ(p->common_recomputed_carrier(q), line);
    EXPECT_EQ(p->common_recomputed_carrier(p), line);
}

TEST_F(GraphFixture, PointForUsesAnAnimationParameter)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* curve = Add(NewTestPoint(3, 4));
    KRReal parameter(-1.0);
    // No animation edge: the object's point projected onto this object; the base answers
    // its own point and leaves the parameter.
    EXPECT_EQ(p->point_for(curve, parameter), s_point(0, 0));
    EXPECT_EQ(parameter.value, -1.0);
    auto* animation = AddEdge(new ganimation(curve, p, 0.25, 0.0, 1.0));
    animation->SetParameterValue(0.75);
    EXPECT_EQ(curve->point_for(p, parameter), s_point(0, 0));
    EXPECT_EQ(parameter.value, 0.75);
}

TEST_F(GraphFixture, DetachingAnEdgeHeldOnlyByItsEndsFreesItSafely)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(1, 0));
    auto* e = new gincidence(p, q);
    e->attach_to_ends();
    EXPECT_EQ(e->GetRefCount(), 2);
    e->detach();  // the last references go with the second list
    EXPECT_EQ(p->first_edge(), nullptr);
    EXPECT_EQ(q->first_edge(), nullptr);
}

TEST_F(GraphFixture, CounterpartCopiesEdgeWithWordsOnce)
{
    auto* p = Add(NewTestPoint(0, 0));
    auto* q = Add(NewTestPoint(3, 4));
    auto* e = AddEdge(new gdistance(p, q, 5.0));
    e->set_plan_flag(plan_flag::Relaxable, true);
    e->anchor_flags = 0x4;
    gob_list target;
    gobject* copy = e->counterpart(target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(e->counterpart(target), copy);
    auto* copied = static_cast<gdistance*>(copy);
    EXPECT_EQ(copied->value().value, 5.0);
    EXPECT_EQ(copied->plan_flags, e->plan_flags);
    EXPECT_EQ(copied->anchor_flags, 0x4);
    EXPECT_EQ(copied->first_end, p->counterpart_);
    EXPECT_EQ(copied->second_end, q->counterpart_);
    EXPECT_EQ(target.Count(), 3);
    // Radius and count edges are not copied.
    auto* radius = AddEdge(new gradius(p, 1.0));
    EXPECT_EQ(radius->make_copy(p, nullptr), nullptr);
    EXPECT_EQ(radius->counterpart(target), nullptr);
}

TEST(GraphObject, ViewFlagsCopyAndSave)
{
    KRGObject source(new gobject());
    KRGObject target(new gobject());
    source->view_flags = 0xffff;
    target->view_flags = 0x0001;
    target->copy_view_attributes(*source);
    EXPECT_EQ(target->view_flags, 0x0001 | 0x20 | 0x7000 | 0x8000);
    source->view_flags = 0;
    target->copy_view_attributes(*source);
    EXPECT_EQ(target->view_flags, 0x0001);

    target->view_flags = 0x1234;
    target->anchor_flags = 0x5;
    target->save_flags();
    EXPECT_EQ(target->saved_flags, 0x00051234u);
    target->view_flags = 0x8;
    target->anchor_flags = 0x2;
    target->swap_saved_flags();
    EXPECT_EQ(target->view_flags, 0x1234);
    EXPECT_EQ(target->anchor_flags, 0x5);
    EXPECT_EQ(target->saved_flags, 0x00020008u);
}

TEST(GraphObject, BaseReadingsAreFixedShapes)
{
    KRGObject object(new gobject());
    EXPECT_EQ(object->radius().value, 1.0);
    EXPECT_EQ(object->direction(), s_vector(1, 0));
    EXPECT_EQ(object->point(), s_point(0, 0));
    EXPECT_EQ(object->quantity().value, 0.0);
    KRReal parameter(7.0);
    int projectionStatus = 0;
    EXPECT_EQ(object->project_point(s_point(4, 4), parameter, projectionStatus), s_point(0, 0));
    EXPECT_EQ(projectionStatus, 2);
    EXPECT_TRUE(object->same_category_free(*object));
    object->anchor_flags = anchor_flag::Fixed;
    EXPECT_FALSE(object->same_category_free(*object));
}

TEST(KRGObjectViews, TypedViewsFollowTheCodeSets)
{
    struct Case
    {
        int code;
        bool line, segment, circle, curve, parametric, locus;
    };
    const Case cases[] = {
        {0, false, false, false, false, false, false},   {5, false, false, true, false, false, false},
        {6, false, false, false, false, false, false},   {7, true, false, false, false, false, false},
        {11, true, true, false, false, false, false},    {12, true, false, false, false, false, false},
        {14, true, true, false, false, false, false},    {18, false, false, false, true, false, false},
        {19, false, false, false, true, true, false},    {22, false, false, false, true, true, true},
        {24, false, false, false, true, true, true},     {25, false, false, false, true, true, false},
        {26, false, false, false, true, true, false},    {27, false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        KRGObject handle(new TestBasicObject(c.code, 0, 0));
        EXPECT_EQ(handle.as_line() != nullptr, c.line);
        EXPECT_EQ(handle.as_segment() != nullptr, c.segment);
        EXPECT_EQ(handle.as_circle() != nullptr, c.circle);
        EXPECT_EQ(handle.as_curve() != nullptr, c.curve);
        EXPECT_EQ(handle.as_parametric() != nullptr, c.parametric);
        EXPECT_EQ(handle.as_locus() != nullptr, c.locus);
    }
}

TEST(KRGObjectViews, EmptyHandleAnswersNullOriginAndNothing)
{
    KRGObject empty;
    EXPECT_EQ(empty.as_line(), nullptr);
    EXPECT_EQ(empty.as_circle(), nullptr);
    EXPECT_EQ(empty.GetPoint(), s_point(0, 0));
    EXPECT_FALSE(empty.IsSelected());
    empty.SetSelected(true);
    EXPECT_FALSE(empty.IsSelected());

    KRGObject point(NewTestPoint(2, 3));
    EXPECT_EQ(point.GetPoint(), s_point(2, 3));
    point.SetSelected(true);
    EXPECT_TRUE(point.IsSelected());
    EXPECT_EQ(point->view_flags & 0x400, 0x400);
    point.SetSelected(false);
    EXPECT_FALSE(point.IsSelected());
}

TEST(GeomValue, EqualityWithinTheTolerance)
{
    geom_value a;
    geom_value b;
    a.set_circle(s_circle(1, 2, 3));
    b.set_circle(s_circle(1, 2, 3 + 5e-9));
    EXPECT_TRUE(a == b);
    b.set_circle(s_circle(1, 2, 3 + 2e-8));
    EXPECT_FALSE(a == b);
    b.set_point(s_point(1, 2));
    EXPECT_FALSE(a == b);  // codes differ

    geom_value odd;
    odd.code = 9;
    EXPECT_FALSE(odd == odd);
    geom_value unset;
    EXPECT_FALSE(unset == unset);

    geom_value p;
    p.set_point(s_point(1, 2));
    geom_value q = p;
    q.f3 = 100.0;  // not read for points
    EXPECT_TRUE(p == q);
    q.f2 = KRReal().SetKind(KRReal::Indeterminate);
    EXPECT_FALSE(p == q);
    EXPECT_FALSE(q == q);
}

TEST(GeomValue, SettersAndMove)
{
    geom_value v;
    v.set_vector(s_vector(3, 4));
    EXPECT_EQ(v.code, 14);
    EXPECT_EQ(v.f3.value, 0.0);
    v.set_line(s_line(0, 1, -2));
    EXPECT_EQ(v.code, 7);
    EXPECT_EQ(v.f3.value, -2.0);
    v.set_circle(s_circle(1, 1, 5));
    v.move_to(s_point(7, 8));
    EXPECT_EQ(v.code, 5);
    EXPECT_EQ(v.as_circle().center, s_point(7, 8));
    EXPECT_EQ(v.f3.value, 5.0);
}

TEST(GeomValue, TransformByCode)
{
    const transform t = translation_transform(s_vector(1, 1)) * uniform_scaling_transform(2.0);
    geom_value circle;
    circle.set_circle(s_circle(1, 0, 3));
    circle.transform_by(t);
    EXPECT_EQ(circle.as_point(), s_point(3, 1));
    EXPECT_NEAR(circle.f3.value, 6.0, 1e-12);

    geom_value vector;
    vector.set_vector(s_vector(1, 0));
    vector.transform_by(t);
    EXPECT_EQ(vector.as_vector(), s_vector(2, 0));  // no translation

    geom_value line;
    line.set_line(s_line(0, 1, 0));  // y = 0
    line.transform_by(t);
    EXPECT_NEAR(signed_distance(s_point(5, 1), line.as_line()).value, 0.0, 1e-12);

    geom_value odd;
    odd.code = 9;
    odd.f1 = 1.0;
    odd.transform_by(t);
    EXPECT_EQ(odd.f1.value, 1.0);
}

} // namespace

}  // namespace file_GraphObjectTest
