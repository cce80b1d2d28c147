#include "EngineTestDoubles.h"
#include "engine/solver/ConstraintEdges.h"

#include <gtest/gtest.h>

namespace file_ConstraintEnginePlanningTest {

namespace {

class Planning : public ::testing::Test
{
protected:
    ScriptedVertex* Vertex(const std::string& label, int capacity, int ceType = engine_category::Point)
    {
        auto* v = new ScriptedVertex(label, capacity, &log, graph_type::gpoint, ceType);
        EXPECT_TRUE(engine.add(v));
        return v;
    }
    ScriptedEdge* Edge(gobject* a, gobject* b, int ceType = engine_category::Distance)
    {
        auto* e = new ScriptedEdge(a, b, ceType);
        EXPECT_TRUE(engine.add(e));
        return e;
    }

    StepLog log;
    constraint_engine engine;
};

TEST_F(Planning, StepsRunInTheReverseOfThePlanningOrder)
{
    // The ready queue is ordered by category, so X, Y and Z are planned in that order.
    Vertex("Z", 2, 3);
    Vertex("X", 2, 1);
    Vertex("Y", 2, 2);
    EXPECT_EQ(engine.solve(), 0);
    EXPECT_EQ(PlanTargets(*engine.plan_), (std::vector<std::string>{"Z", "Y", "X"}));
    EXPECT_EQ(log, (StepLog{"Z", "Y", "X"}));
    EXPECT_FALSE(engine.changed);
}

TEST_F(Planning, ConsumedEdgesMakeNeighboursBuildable)
{
    // A and C are each built from B through their edge. B carries two constraints and
    // becomes buildable only when planning A and C has consumed both, so it is planned
    // last and runs first.
    ScriptedVertex* a = Vertex("A", 1);
    ScriptedVertex* b = Vertex("B", 0);
    ScriptedVertex* c = Vertex("C", 1);
    Edge(a, b);
    Edge(b, c, engine_category::Angle);
    EXPECT_EQ(engine.solve(), 0);
    const std::vector<std::string> order = PlanTargets(*engine.plan_);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front(), "B");
    EXPECT_TRUE(a->is_known() && b->is_known() && c->is_known());
    EXPECT_EQ(log.front(), "B");
}

TEST_F(Planning, DuplicateCategoryBetweenTheSameEndsIsRefused)
{
    KRGObject p(NewTestPoint(0, 0));
    KRGObject q(NewTestPoint(3, 4));
    ASSERT_TRUE(engine.add(p.Get()));
    ASSERT_TRUE(engine.add(q.Get()));
    KRGObject distance(new gdistance(p.Get(), q.Get(), KRReal(5.0)));
    ASSERT_TRUE(engine.add(distance.Get()));
    KRGObject incidence(new gincidence(q.Get(), p.Get()));
    EXPECT_TRUE(engine.is_duplicate(incidence.Get()));
    EXPECT_FALSE(engine.can_add(incidence.Get()));
    EXPECT_FALSE(engine.add(incidence.Get()));
    KRGObject direction(new gdirection(p.Get(), KRReal(1.0), KRReal(0.0), 0));
    EXPECT_TRUE(engine.add(direction.Get()));
    EXPECT_FALSE(engine.add(nullptr));
    EXPECT_EQ(engine.objects.Count(), 4);
    EXPECT_EQ(engine.find_edge(q.Get(), p.Get(), engine_category::Distance), distance.Get());
}

// The edge between two ends as a walk over the whole object list finds it: the first one in
// list order of the category that is not deleted.
gobject* WalkedEdge(constraint_engine& engine, const gobject* a, const gobject* b, int ceType)
{
    gob_list_iterator walk(engine.objects);
    while (gobject* object = walk.next())
    {
        if (!object->is_edge() || object->ce_type() != ceType)
            continue;
        const auto* e = static_cast<const edge*>(object);
        if ((e->first_end == a && e->second_end == b) || (e->first_end == b && e->second_end == a))
            return object;
    }
    return nullptr;
}

TEST_F(Planning, DuplicatesAreFoundAsTheListIsAfterEveryKindOfChange)
{
    KRGObject p(NewTestPoint(0, 0));
    KRGObject q(NewTestPoint(3, 4));
    KRGObject r(NewTestPoint(6, 0));
    for (const KRGObject& point : {p, q, r})
        ASSERT_TRUE(engine.add(point.Get()));
    KRGObject pq(new gdistance(p.Get(), q.Get(), KRReal(5.0)));
    ASSERT_TRUE(engine.add(pq.Get()));
    KRGObject pr(new gdistance(r.Get(), p.Get(), KRReal(6.0)));
    ASSERT_TRUE(engine.add(pr.Get(), true));
    KRGObject later(new gdistance(q.Get(), p.Get(), KRReal(5.0)));
    KRGObject qr(new gdistance(q.Get(), r.Get(), KRReal(5.0)));

    const auto expectAsWalked = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::pair<const gobject*, const gobject*> pairs[] = {
            {p.Get(), q.Get()}, {q.Get(), p.Get()}, {p.Get(), r.Get()}, {r.Get(), q.Get()}, {p.Get(), p.Get()}};
        for (const auto& [a, b] : pairs)
            for (const int category : {engine_category::Distance, engine_category::Angle})
                EXPECT_EQ(engine.find_edge(a, b, category), WalkedEdge(engine, a, b, category));
    };
    expectAsWalked("added, one at the front");
    EXPECT_EQ(engine.find_edge(p.Get(), r.Get(), engine_category::Distance), pr.Get());
    EXPECT_FALSE(engine.add(later.Get()));

    // A deleted edge is passed over, and the same ends may take a new one.
    pq->set_state(object_state::Deleted);
    expectAsWalked("deleted");
    EXPECT_EQ(engine.find_edge(p.Get(), q.Get(), engine_category::Distance), nullptr);
    ASSERT_TRUE(engine.add(later.Get()));
    expectAsWalked("added beside a deleted one");
    EXPECT_EQ(engine.find_edge(p.Get(), q.Get(), engine_category::Distance), later.Get());
    // Back again, the older one comes first in the list.
    pq->set_state(object_state::Present);
    expectAsWalked("present again");
    EXPECT_EQ(engine.find_edge(p.Get(), q.Get(), engine_category::Distance), pq.Get());

    // An edge added in a trial leaves with it.
    ASSERT_TRUE(engine.begin_trial());
    ASSERT_TRUE(engine.add(qr.Get()));
    EXPECT_FALSE(engine.can_add(qr.Get()));
    expectAsWalked("in a trial");
    ASSERT_TRUE(engine.end_trial());
    expectAsWalked("after the trial");
    EXPECT_EQ(engine.find_edge(r.Get(), q.Get(), engine_category::Distance), nullptr);
    EXPECT_TRUE(engine.can_add(qr.Get()));

    // A removal from the list itself.
    pr->detach();
    engine.objects.remove(pr.Get());
    expectAsWalked("removed from the list");
    EXPECT_EQ(engine.find_edge(p.Get(), r.Get(), engine_category::Distance), nullptr);
    EXPECT_TRUE(engine.add(pr.Get()));
    expectAsWalked("added again");
}

TEST_F(Planning, OverConstrainedFigureKeepsTheOldPlanAndRunsNothing)
{
    ScriptedVertex* a = Vertex("A", 2);
    ScriptedVertex* b = Vertex("B", 2);
    Edge(a, b, engine_category::Distance);
    ASSERT_EQ(engine.solve(), 0);
    const construction_list* before = engine.plan_.get();
    log.clear();

    Edge(a, b, engine_category::Angle);
    Edge(a, b, engine_category::Direction);
    EXPECT_EQ(engine.solve(), 1);
    EXPECT_EQ(engine.plan_.get(), before);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.solve(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Planning, SolveTellsTheContextAndReusesAnUnchangedPlan)
{
    RecordingContext context(&log);
    engine.set_context(&context);
    Vertex("A", 2);
    EXPECT_EQ(engine.solve(), 0);
    EXPECT_EQ(log, (StepLog{"plan made", "refresh", "A"}));
    log.clear();
    EXPECT_EQ(engine.solve(), 0);
    EXPECT_EQ(log, (StepLog{"refresh", "A"}));
}

TEST_F(Planning, PriorityStepsJumpTheQueue)
{
    Vertex("early", 2, 1);
    ScriptedVertex* urgent = Vertex("urgent", 2, 5);
    urgent->priority = true;
    EXPECT_EQ(engine.solve(), 0);
    // Planned first, so it runs last.
    EXPECT_EQ(PlanTargets(*engine.plan_), (std::vector<std::string>{"early", "urgent"}));
}

TEST_F(Planning, AStepThatCannotRunNowWaitsForTheForcedPass)
{
    ScriptedVertex* hesitant = Vertex("H", 2, 1);
    hesitant->can_solve = false;
    Vertex("K", 2, 2);
    EXPECT_EQ(engine.solve(), 0);
    // K is taken by the strict pass, H only by the forced one.
    EXPECT_EQ(PlanTargets(*engine.plan_), (std::vector<std::string>{"H", "K"}));
}

TEST_F(Planning, ReleaseFreesTheTangencyPointBeforeAFreePoint)
{
    ScriptedVertex* free = Vertex("F", 2);
    ScriptedVertex* touch = Vertex("T", 2);
    auto* c1 = new ScriptedVertex("C1", 3, &log, graph_type::gbasic_circle, engine_category::Circle);
    auto* c2 = new ScriptedVertex("C2", 3, &log, graph_type::gbasic_circle, engine_category::Circle);
    engine.add(c1);
    engine.add(c2);
    engine.add(new gtangency(c1, c2));
    engine.add(new gincidence(touch, c1));
    engine.add(new gincidence(touch, c2));
    free->anchor_flags = anchor_flag::Anchored;
    touch->anchor_flags = anchor_flag::Anchored;
    EXPECT_TRUE(engine.is_preferred(touch));
    EXPECT_FALSE(engine.is_preferred(free));
    EXPECT_EQ(engine.solve(), 0);
    const std::vector<std::string> order = PlanTargets(*engine.plan_);
    // The plan's front holds the last planned object.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "F");
    EXPECT_EQ(order[1], "T");
    EXPECT_FALSE(touch->anchor_flags & anchor_flag::Anchored);
}

// The planner releases anchors in the order of find_release's full walk, pass after pass:
// a tangency point first, then the objects carrying constraints of their own, the free ones
// last, and a changed object whose step cannot run now only in the relaxed pass. The same
// figure is planned by the engine and by a loop that asks find_release at every release.
TEST_F(Planning, ReleasesComeInTheOrderOfTheFullWalk)
{
    const auto build = [](constraint_engine& e, StepLog& steps) {
        const auto vertex = [&](const std::string& label, int capacity) {
            auto* v = new ScriptedVertex(label, capacity, &steps);
            EXPECT_TRUE(e.add(v));
            v->anchor_flags = anchor_flag::Anchored;
            return v;
        };
        ScriptedVertex* f1 = vertex("F1", 2);
        ScriptedVertex* a = vertex("A", 1);
        ScriptedVertex* hesitant = vertex("H", 2);
        hesitant->can_solve = false;
        ScriptedVertex* b = vertex("B", 2);
        ScriptedVertex* touch = vertex("T", 2);
        ScriptedVertex* f2 = vertex("F2", 2);
        ScriptedVertex* c = vertex("C", 1);
        auto* c1 = new ScriptedVertex("C1", 3, &steps, graph_type::gbasic_circle, engine_category::Circle);
        auto* c2 = new ScriptedVertex("C2", 3, &steps, graph_type::gbasic_circle, engine_category::Circle);
        e.add(c1);
        e.add(c2);
        e.add(new gtangency(c1, c2));
        e.add(new gincidence(touch, c1));
        e.add(new gincidence(touch, c2));
        e.add(new ScriptedEdge(a, b));
        e.add(new ScriptedEdge(b, c, engine_category::Angle));
        e.add(new ScriptedEdge(hesitant, c, engine_category::Direction));
        (void)f1;
        (void)f2;
    };

    StepLog plannedLog;
    constraint_engine planned;
    build(planned, plannedLog);
    ASSERT_EQ(planned.plan_loop(true, false), 0);

    StepLog walkedLog;
    constraint_engine walked;
    build(walked, walkedLog);
    walked.reset_planning(true);
    walked.queue_all(false);
    const auto drain = [&] {
        KRGObject next;
        while (walked.ready_queue.pop_first_into(next))
            if (!next->is_known() && !next->is_deleted())
                walked.plan_vertex(next.Get(), true);
    };
    drain();
    for (;;)
    {
        if (gobject* v = walked.find_release(false, true))
        {
            walked.plan_vertex(v, true);
            drain();
            continue;
        }
        walked.queue_all(true);
        KRGObject next;
        if (!walked.ready_queue.pop_first_into(next))
            break;
        walked.plan_vertex(next.Get(), true);
        drain();
    }

    const std::vector<std::string> order = PlanTargets(*planned.plan_);
    EXPECT_EQ(order, PlanTargets(*walked.plan_));
    // Read from the back: the circles queued at once, then the tangency point, the objects
    // with constraints of their own as their edges allow, the free ones, and last the changed
    // object the strict passes could not take.
    EXPECT_EQ(order, (std::vector<std::string>{"H", "F2", "F1", "C", "B", "A", "T", "C1", "C2"}));
}

TEST_F(Planning, ReleaseOfAChangedObjectNeedsASolvableStepUntilTheRelaxedPass)
{
    ScriptedVertex* v = Vertex("V", 2);
    v->anchor_flags = anchor_flag::Anchored;
    v->can_solve = false;
    engine.reset_planning(true);
    EXPECT_EQ(engine.try_release(v, false), nullptr);
    EXPECT_TRUE(v->anchor_flags & anchor_flag::Anchored);
    EXPECT_EQ(v->constraint_count, 2);
    EXPECT_EQ(engine.find_release(false, true), v);
    EXPECT_EQ(v->constraint_count, 0);
}

TEST_F(Planning, FixedObjectsAreNeverReleasedAndDraggablesFollowTheSetting)
{
    ScriptedVertex* pinned = Vertex("P", 2);
    pinned->anchor_flags = anchor_flag::Fixed | anchor_flag::Draggable;
    ScriptedVertex* dragged = Vertex("D", 2);
    dragged->anchor_flags = anchor_flag::Draggable;
    engine.set_anchors(true);
    EXPECT_FALSE(pinned->anchor_flags & anchor_flag::Anchored);
    EXPECT_TRUE(dragged->anchor_flags & anchor_flag::Anchored);
    // The fixed point is over its capacity for good: the figure stays unsolved.
    pinned->set_capacity(1);
    EXPECT_EQ(engine.solve(), 1);
    EXPECT_FALSE(pinned->is_known());
    EXPECT_TRUE(dragged->is_known());
}

// Claims like its base and, in claiming, lets the object be built.
class RaisingManager : public ScriptedManager
{
public:
    RaisingManager() : ScriptedManager(true) {}
    bool claims(gobject& object) override
    {
        static_cast<ScriptedVertex&>(object).set_capacity(5);
        return ScriptedManager::claims(object);
    }
};

TEST_F(Planning, OnlyTheFirstClaimingManagerIsAsked)
{
    ScriptedVertex* v = Vertex("V", -1);
    auto* declining = new ScriptedManager(false);
    auto* raising = new RaisingManager();
    auto* second = new ScriptedManager(true);
    engine.managers.append(declining);
    engine.managers.append(raising);
    engine.managers.append(second);
    EXPECT_EQ(engine.solve(), 0);
    EXPECT_EQ(declining->asked, (std::vector<gobject*>{v}));
    EXPECT_EQ(raising->asked, (std::vector<gobject*>{v}));
    EXPECT_TRUE(second->asked.empty());
    EXPECT_EQ(raising->acceptances, 1);
    EXPECT_EQ(second->acceptances, 1);  // every manager hears the notice
    EXPECT_EQ(raising->rejections, 0);
    EXPECT_GE(raising->restarts, 1);
    EXPECT_TRUE(v->is_known());
}

TEST_F(Planning, ARejectedClaimRestoresTheAnchor)
{
    ScriptedVertex* v = Vertex("V", -1);
    v->anchor_flags = anchor_flag::Anchored;
    auto* claiming = new ScriptedManager(true);
    engine.managers.append(claiming);
    engine.reset_planning(true);
    EXPECT_EQ(engine.try_managers(v, false), nullptr);
    EXPECT_EQ(claiming->rejections, 1);
    EXPECT_TRUE(v->anchor_flags & anchor_flag::Anchored);
    EXPECT_EQ(v->constraint_count, 2);
}

TEST_F(Planning, RelaxationGivesUpTheSoftestRelaxableEdge)
{
    ScriptedVertex* a = Vertex("A", 2);
    ScriptedVertex* b = Vertex("B", 2);
    ScriptedEdge* hard = Edge(a, b, engine_category::Distance);
    ScriptedEdge* soft = Edge(a, b, engine_category::Angle);
    ScriptedEdge* fixed = Edge(a, b, engine_category::Direction);
    hard->set_plan_flag(plan_flag::Relaxable, true);
    hard->hardness = 5;
    soft->set_plan_flag(plan_flag::Relaxable, true);
    soft->hardness = 1;
    EXPECT_EQ(engine.solve(), 0);
    EXPECT_TRUE(soft->plan_flags & plan_flag::Relaxed);
    EXPECT_FALSE(hard->plan_flags & plan_flag::Relaxed);
    EXPECT_FALSE(fixed->plan_flags & plan_flag::Relaxed);
}

TEST_F(Planning, RelaxationTakesOnlyFixingStepsUnlessAllowed)
{
    ScriptedVertex* a = Vertex("A", 2);
    ScriptedVertex* b = Vertex("B", 2);
    ScriptedEdge* soft = Edge(a, b, engine_category::Angle);
    Edge(a, b, engine_category::Distance);
    Edge(a, b, engine_category::Direction);
    soft->set_plan_flag(plan_flag::Relaxable, true);
    a->freedom = 1;
    b->freedom = 1;
    engine.reset_planning(true);
    EXPECT_EQ(engine.relax_vertex(a, false, false), nullptr);
    EXPECT_FALSE(soft->is_known());
    EXPECT_EQ(a->constraint_count, 3);
    EXPECT_EQ(engine.relax_vertex(a, false, true), a);
    EXPECT_TRUE(soft->plan_flags & plan_flag::Relaxed);
}

TEST(EdgeHardnessComparison, OrdersByAscendingHardness)
{
    KRGObject soft(new edge());
    KRGObject hard(new edge());
    static_cast<edge*>(hard.Get())->hardness = 3;
    EdgeHardnessComparison compare;
    EXPECT_EQ(compare.Compare(soft.Get(), hard.Get()), Order::Before);
    EXPECT_EQ(compare.Compare(hard.Get(), soft.Get()), Order::After);
    EXPECT_EQ(compare.Compare(soft.Get(), soft.Get()), Order::Equal);
}

TEST_F(Planning, TheRewriterRunsWhenPlanningStallsAndItsObjectsLastOnePass)
{
    ScriptedVertex* stuck = Vertex("S", -1);
    auto rewriter = std::make_unique<ScriptedRewriter>([&](constraint_engine& e) {
        if (stuck->is_known())
            return false;
        stuck->set_capacity(2);
        auto* helper = new ScriptedVertex("helper", -1, &log);
        helper->temporary = 1;
        e.insert(helper);
        return true;
    });
    ScriptedRewriter* rewriterView = rewriter.get();
    engine.set_rewriter(std::move(rewriter));
    EXPECT_EQ(engine.plan(false), 1);  // the helper itself stays unplanned
    EXPECT_TRUE(stuck->is_known());
    EXPECT_EQ(engine.objects.Count(), 2);
    engine.reset_planning(true);
    EXPECT_EQ(engine.objects.Count(), 1);
    EXPECT_GE(rewriterView->calls, 1);
}

TEST_F(Planning, AFruitlessRewriterAndAManagerThatQueuesNothingStillEnd)
{
    Vertex("S", -1);
    engine.set_rewriter(std::make_unique<ScriptedRewriter>([](constraint_engine&) { return true; }));
    engine.managers.append(new ScriptedManager(true));
    EXPECT_EQ(engine.solve(), 1);
}

TEST_F(Planning, DegenerateGraphsFromDocumentsStillPlanToAnEnd)
{
    ScriptedVertex* a = Vertex("A", 2);
    ScriptedVertex* gone = Vertex("gone", -1);
    Edge(a, a);                                     // a loop
    Edge(a, nullptr, engine_category::Angle);       // one end only
    Edge(gone, a, engine_category::Direction);
    gone->set_state(object_state::Deleted);
    ScriptedVertex* over = Vertex("over", 0);
    Edge(over, a, engine_category::Radius);
    Edge(over, a, engine_category::Coordinates);
    EXPECT_EQ(engine.solve(), 1);
    EXPECT_FALSE(gone->is_known());
    EXPECT_EQ(engine.solve(), 1);
}

TEST_F(Planning, APlanWithoutRecordKeepsNoStep)
{
    Vertex("A", 2);
    EXPECT_EQ(engine.plan_loop(false, false), 0);
    EXPECT_EQ(engine.plan_->Count(), 0);
}

} // namespace

}  // namespace file_ConstraintEnginePlanningTest
