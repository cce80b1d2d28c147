#include "EngineTestDoubles.h"
#include "engine/solver/ConstraintEdges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace file_ConstraintEngineFigureTest {

namespace {

void ExpectAt(const gobject* object, double x, double y)
{
    EXPECT_NEAR(object->point().x.value, x, 1e-12);
    EXPECT_NEAR(object->point().y.value, y, 1e-12);
}

int IncidenceCount(const gobject* object)
{
    return object->incidence() ? object->incidence()->Count() : 0;
}

class Figure : public ::testing::Test
{
protected:
    Figure()
    {
        engine.set_transform_handler(std::make_unique<RecordingTransformHandler>(&transformCalls));
    }
    gobject* Point(double x, double y)
    {
        gobject* p = NewTestPoint(x, y);
        EXPECT_TRUE(engine.add(p));
        return p;
    }

    // Points P at (0, 0) and Q at (1, 0), and an edge d between them.
    edge* NamedFigure(gobject*& p, gobject*& q)
    {
        p = Point(0, 0);
        q = Point(1, 0);
        p->set_name(KRName(L"P"));
        q->set_name(KRName(L"Q"));
        auto* e = new ScriptedEdge(p, q);
        e->set_name(KRName(L"d"));
        engine.add(e);
        return e;
    }

    int transformCalls = 0;
    constraint_engine engine;
};

TEST_F(Figure, TheFirstDistanceScalesTheFigureAboutTheFirstPoint)
{
    gobject* p = Point(1, 1);
    gobject* q = Point(5, 1);
    gobject* r = Point(1, 3);
    EXPECT_TRUE(engine.add(new gdistance(p, q, KRReal(6.0))));
    ExpectAt(p, 1, 1);
    ExpectAt(q, 7, 1);
    ExpectAt(r, 1, 4);
    EXPECT_EQ(transformCalls, 1);
    EXPECT_EQ(engine.figure_moved, 1);
    EXPECT_EQ(engine.dimension_count, 1);

    EXPECT_TRUE(engine.add(new gdistance(p, r, KRReal(10.0))));
    ExpectAt(r, 1, 4);
    EXPECT_EQ(transformCalls, 1);
    EXPECT_EQ(engine.dimension_count, 2);
}

// Past the first dimension nothing scales, wherever the first stands among the objects and
// whatever the figure's anchors; a dimension leaving scales only when it is the last.
TEST_F(Figure, OnlyTheFirstDimensionInOrTheLastOutScalesTheFigure)
{
    gobject* p = Point(1, 1);
    gobject* q = Point(5, 1);
    EXPECT_TRUE(engine.add(new gdistance(p, q, KRReal(6.0))));
    ExpectAt(q, 7, 1);
    ASSERT_EQ(transformCalls, 1);
    // Points after the first dimension, then a second dimension.
    gobject* r = Point(1, 3);
    gobject* s = Point(2, 5);
    EXPECT_TRUE(engine.add(new gdistance(r, s, KRReal(20.0))));
    EXPECT_TRUE(engine.add(new gdistance(p, s, KRReal(30.0))));
    EXPECT_EQ(transformCalls, 1);
    EXPECT_EQ(engine.dimension_count, 3);
    // With three present, one leaving is not the last.
    engine.rescale_figure(KRReal(3.0), KRReal(6.0), false);
    EXPECT_EQ(transformCalls, 1);
    EXPECT_EQ(engine.dimension_count, 3);
    ExpectAt(p, 1, 1);
    ExpectAt(q, 7, 1);
    ExpectAt(r, 1, 3);
    ExpectAt(s, 2, 5);
}

TEST_F(Figure, ASignedRequirementScalesByMagnitudesOnly)
{
    Point(1, 1);
    gobject* q = Point(5, 1);
    // A point on the far side of a line asks for -6 where 4 is measured: the figure grows
    // by 1.5 and is not turned over.
    engine.rescale_figure(KRReal(-6.0), KRReal(4.0), true);
    ExpectAt(q, 7, 1);
    EXPECT_EQ(transformCalls, 1);
}

TEST_F(Figure, DegenerateOrUnchangedSizesMoveNothing)
{
    gobject* q = Point(5, 1);
    engine.rescale_figure(KRReal(1e-9), KRReal(4.0), true);
    engine.rescale_figure(KRReal(4.0), KRReal(0.0), true);
    engine.rescale_figure(KRReal(4.0), KRReal(4.0), true);
    ExpectAt(q, 5, 1);
    EXPECT_EQ(transformCalls, 0);
    EXPECT_EQ(engine.dimension_count, 3);
}

TEST_F(Figure, TwoFixedPointsStopTheScaling)
{
    gobject* p = Point(0, 0);
    gobject* q = Point(2, 0);
    p->anchor_flags = anchor_flag::Fixed;
    q->anchor_flags = anchor_flag::Fixed;
    engine.add(new gdistance(p, q, KRReal(4.0)));
    ExpectAt(q, 2, 0);
}

TEST(FigureTranslation, TheFirstCoordinatesMoveAFreeFigureEvenWithoutAHandler)
{
    constraint_engine engine;
    gobject* p = NewTestPoint(1, 2);
    gobject* q = NewTestPoint(3, 2);
    engine.add(p);
    engine.add(q);
    EXPECT_TRUE(engine.add(new gcoordinates(p, KRReal(4.0), KRReal(6.0))));
    ExpectAt(p, 4, 6);
    ExpectAt(q, 6, 6);
    EXPECT_EQ(engine.figure_moved, 1);
}

TEST_F(Figure, AFixedPointKeepsTheFigureWhereItIs)
{
    gobject* fixed = Point(0, 0);
    fixed->anchor_flags = anchor_flag::Fixed;
    gobject* p = Point(1, 2);
    engine.add(new gcoordinates(p, KRReal(4.0), KRReal(6.0)));
    ExpectAt(p, 1, 2);
    EXPECT_EQ(transformCalls, 0);
}

TEST_F(Figure, TrialsNestNeitherWay)
{
    EXPECT_FALSE(engine.end_trial());
    EXPECT_TRUE(engine.begin_trial());
    EXPECT_FALSE(engine.begin_trial());
    EXPECT_TRUE(engine.end_trial());
    EXPECT_FALSE(engine.end_trial());
}

TEST_F(Figure, EndTrialRestoresObjectsPlanAndUnsolved)
{
    StepLog log;
    auto* a = new ScriptedVertex("A", 2, &log);
    engine.add(a);
    ASSERT_EQ(engine.solve(), 0);
    const construction_list* plan = engine.plan_.get();
    ASSERT_TRUE(engine.begin_trial());
    engine.add(new ScriptedVertex("B", -1, &log));
    EXPECT_EQ(engine.solve(), 1);
    EXPECT_TRUE(engine.end_trial());
    EXPECT_EQ(engine.plan_.get(), plan);
    EXPECT_EQ(engine.unsolved, 0);
    EXPECT_EQ(engine.objects.Count(), 1);
    EXPECT_EQ(engine.saved_objects.Count(), 0);
}

TEST_F(Figure, EdgesAddedInATrialLeaveTheOlderObjects)
{
    gobject* p = Point(0, 0);
    gobject* q = Point(1, 0);
    engine.add(new ScriptedEdge(p, q, engine_category::Distance));
    int destroyed = 0;
    ASSERT_TRUE(engine.begin_trial());
    auto* trialEdge = new ScriptedEdge(p, q, engine_category::Angle);
    trialEdge->destroyed = &destroyed;
    engine.add(trialEdge);
    gobject* r = Point(2, 0);
    auto* toNew = new ScriptedEdge(p, r, engine_category::Distance);
    toNew->destroyed = &destroyed;
    engine.add(toNew);
    EXPECT_EQ(IncidenceCount(p), 3);
    EXPECT_TRUE(engine.end_trial());
    // Neither counted nor reachable from the older objects any more: both are gone.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(IncidenceCount(p), 1);
    EXPECT_EQ(IncidenceCount(q), 1);
    engine.reset_planning(false);
    EXPECT_EQ(p->constraint_count, 1);
}

TEST_F(Figure, ObjectsPurgedInATrialComeBackAttached)
{
    gobject* p = Point(0, 0);
    gobject* q = Point(1, 0);
    auto* e = new ScriptedEdge(p, q, engine_category::Distance);
    engine.add(e);
    KRGObject keep(e);
    ASSERT_TRUE(engine.begin_trial());
    engine.mark_deleted(e);
    EXPECT_TRUE(e->is_deleted());
    EXPECT_TRUE(engine.purge());
    EXPECT_EQ(IncidenceCount(p), 0);
    EXPECT_TRUE(engine.end_trial());
    EXPECT_FALSE(e->is_deleted());
    EXPECT_EQ(IncidenceCount(p), 1);
    EXPECT_EQ(IncidenceCount(q), 1);
    EXPECT_EQ(engine.objects.Count(), 3);
    engine.reset_planning(false);
    EXPECT_EQ(q->constraint_count, 1);
}

// A name space that keeps the taken names, as a name generator asks it.
struct RecordingNames : NameSpace
{
    void Release(const KRName& name, const NameGenerator*) override
    {
        released.push_back(name.AsString());
        used.erase(name.AsString());
    }
    void Reserve(const KRName& name, const NameGenerator*) override { used.insert(name.AsString()); }
    bool IsUsed(const KRName& name) const override { return used.count(name.AsString()) > 0; }
    std::vector<std::wstring> released;
    std::set<std::wstring> used;
};

TEST_F(Figure, NamesPurgedInATrialAreTakenAgainByTheRollback)
{
    RecordingNames names;
    engine.set_names(&names);
    gobject* p = nullptr;
    gobject* q = nullptr;
    NamedFigure(p, q);
    for (const wchar_t* name : {L"P", L"Q", L"d"})
        names.Reserve(KRName(name), nullptr);

    ASSERT_TRUE(engine.begin_trial());
    engine.mark_deleted(p);
    EXPECT_TRUE(engine.purge());
    EXPECT_FALSE(names.IsUsed(KRName(L"P")));
    EXPECT_TRUE(engine.end_trial());
    // P and d are back in the figure, so a generator must not hand their names out again.
    EXPECT_EQ(engine.objects.Count(), 3);
    EXPECT_EQ(names.used, (std::set<std::wstring>{L"P", L"Q", L"d"}));
}

TEST_F(Figure, DeletingAVertexDeletesItsEdgesAndPurgeReleasesTheNames)
{
    RecordingNames names;
    engine.set_names(&names);
    gobject* p = nullptr;
    gobject* q = nullptr;
    edge* e = NamedFigure(p, q);
    engine.changed = false;
    EXPECT_EQ(engine.mark_deleted(p), 0);
    EXPECT_TRUE(p->is_deleted());
    EXPECT_TRUE(e->is_deleted());
    EXPECT_FALSE(q->is_deleted());
    EXPECT_TRUE(engine.changed);
    EXPECT_TRUE(engine.purge());
    EXPECT_EQ(names.released, (std::vector<std::wstring>{L"P", L"d"}));
    EXPECT_EQ(engine.objects.Count(), 1);
    EXPECT_EQ(IncidenceCount(q), 0);
    engine.settle();
    EXPECT_EQ(q->state(), object_state::Settled);
    EXPECT_FALSE(engine.purge());
}

TEST_F(Figure, DeleteSelectionAnswersWhetherAnythingWasSelected)
{
    gobject* p = Point(0, 0);
    EXPECT_FALSE(engine.delete_selection());
    p->set_view_flag(view_flag::Selected, true);
    EXPECT_TRUE(engine.delete_selection());
    EXPECT_TRUE(p->is_deleted());
}

TEST_F(Figure, PrepareDragAnchorsTheDraggedObjectAtTheBack)
{
    gobject* p = Point(0, 0);
    gobject* q = Point(1, 0);
    StepLog log;
    auto* line = new ScriptedVertex("L", 2, &log, graph_type::gline, engine_category::LineLike);
    engine.add(line);
    line->anchor_flags = anchor_flag::Anchored;
    q->anchor_flags = anchor_flag::Anchored;
    engine.changed = false;
    engine.MoveToEnd(p);
    EXPECT_FALSE(line->anchor_flags & anchor_flag::Anchored);
    EXPECT_TRUE(q->anchor_flags & anchor_flag::Anchored);
    EXPECT_TRUE(p->anchor_flags & anchor_flag::Anchored);
    EXPECT_EQ(engine.objects.index_of(p), 2);
    EXPECT_TRUE(engine.changed);
}

TEST_F(Figure, ReplaceEdgeTakesTheOldPlacesAndMarksTheGraphChanged)
{
    gobject* p = Point(0, 0);
    gobject* q = Point(1, 0);
    auto* old = new ScriptedEdge(p, q);
    engine.add(old);
    engine.changed = false;
    KRGObject replacement(new ScriptedEdge(p, q, engine_category::Angle));
    KRGObject back = engine.replace_edge(old, static_cast<edge*>(replacement.Get()));
    EXPECT_EQ(back.Get(), old);
    EXPECT_EQ(engine.objects.index_of(replacement.Get()), 2);
    EXPECT_EQ(p->incidence()->index_of(replacement.Get()), 0);
    EXPECT_EQ(q->incidence()->index_of(old), -1);
    EXPECT_TRUE(engine.changed);
}

TEST_F(Figure, ClearDetachesEverything)
{
    gobject* p = Point(0, 0);
    KRGObject keep(p);
    engine.add(new ScriptedEdge(p, Point(1, 0)));
    engine.clear();
    EXPECT_EQ(engine.objects.Count(), 0);
    EXPECT_EQ(IncidenceCount(p), 0);
    EXPECT_EQ(engine.figure_moved, 0);
    EXPECT_EQ(engine.dimension_count, 0);
}

TEST_F(Figure, ClearRecomputedClearsTheMarkEverywhere)
{
    gobject* p = Point(0, 0);
    p->set_plan_flag(plan_flag::Recomputed, true);
    engine.clear_recomputed();
    EXPECT_FALSE(p->plan_flags & plan_flag::Recomputed);
}

} // namespace

}  // namespace file_ConstraintEngineFigureTest
