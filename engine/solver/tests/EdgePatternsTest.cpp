#include "GraphTestObjects.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/EdgePatterns.h"
#include "engine/solver/GobList.h"

#include <gtest/gtest.h>

namespace file_EdgePatternsTest {

namespace {

// A graph and a pattern graph, each held in its own list as the engine holds objects.
class PatternFixture : public testing::Test
{
protected:
    template <class T>
    T* Vertex(gob_list& list, T* object)
    {
        list.append(object);
        return object;
    }
    template <class T>
    T* Edge(gob_list& list, T* e)
    {
        list.append(e);
        e->attach_to_ends();
        return e;
    }
    static void Bind(gobject* patternObject, gobject* graphObject)
    {
        patternObject->match = graphObject;
        graphObject->match = patternObject;
    }
    static void ExpectBound(gobject* patternObject, gobject* graphObject)
    {
        EXPECT_EQ(patternObject->match, graphObject);
        EXPECT_EQ(graphObject->match, patternObject);
    }
    // Every object of the list that has a match.
    static int BoundCount(const gob_list& list)
    {
        int count = 0;
        gob_list_iterator walk(list);
        while (gobject* object = walk.next_raw())
            count += object->match != nullptr;
        return count;
    }

    gob_list graph;
    gob_list pattern;
};

TEST_F(PatternFixture, PatternOfOnlyTheBoundKeyEdgeMatchesAtOnce)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(3, 0));
    auto* ab = Edge(graph, new gdistance(a, b, 3.0));
    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pb = Vertex(pattern, NewTestPoint(0, 0));
    auto* key = Edge(pattern, new gdistance(pa, pb, 1.0));
    Bind(key, ab);
    Bind(pa, a);
    Bind(pb, b);

    EXPECT_EQ(next_unbound_edge(pattern), nullptr);
    EXPECT_TRUE(match_pattern(graph, pattern));
    ExpectBound(key, ab);
    EXPECT_EQ(BoundCount(graph), 3);

    graph.clear_partners();
    pattern.clear_partners();
    EXPECT_EQ(BoundCount(graph), 0);
    EXPECT_EQ(BoundCount(pattern), 0);
}

TEST_F(PatternFixture, CanMatchChecksKindBoundEndsAndFreeEnds)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(1, 0));
    auto* c = Vertex(graph, NewTestPoint(2, 0));
    auto* d = Vertex(graph, NewTestPoint(3, 0));
    auto* ab = Edge(graph, new gdistance(a, b, 1.0));
    auto* cd = Edge(graph, new gdistance(c, d, 1.0));
    auto* bd = Edge(graph, new gdistance(b, d, 2.0));
    auto* abIncidence = Edge(graph, new gincidence(a, b));
    auto* pu = Vertex(pattern, NewTestPoint(0, 0));
    auto* pv = Vertex(pattern, NewTestPoint(0, 0));
    auto* pw = Vertex(pattern, NewTestPoint(0, 0));
    auto* open = Edge(pattern, new gdistance(pu, pv, 1.0));
    auto* halfBound = Edge(pattern, new gdistance(pw, pv, 1.0));
    // a is bound to pw; b, c and d are free.
    Bind(pw, a);

    struct Case
    {
        const char* what;
        edge* graphEdge;
        edge* patternEdge;
        bool expected;
    };
    const Case cases[] = {
        {"two unbound ends on two free graph ends", cd, open, true},
        {"two unbound ends on a graph edge with a bound end", ab, open, false},
        {"bound end on an end of the graph edge", ab, halfBound, true},
        {"bound end on a vertex that is no end of the graph edge", cd, halfBound, false},
        {"bound end elsewhere, even with free ends", bd, halfBound, false},
        {"another kind of edge", abIncidence, halfBound, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(can_match(*c.graphEdge, *c.patternEdge), c.expected) << c.what;
}

TEST_F(PatternFixture, OneEndedEdgeCountsOnlyItsFirstEnd)
{
    auto* circle = Vertex(graph, NewTestCircle(0, 0, 2));
    auto* radius = Edge(graph, new gradius(circle, 2.0));
    auto* pc = Vertex(pattern, NewTestCircle(0, 0, 1));
    auto* pr = Edge(pattern, new gradius(pc, 1.0));

    EXPECT_EQ(bound_end_count(*pr), 0);
    EXPECT_TRUE(can_match(*radius, *pr));
    Bind(pc, circle);
    EXPECT_EQ(bound_end_count(*pr), 1);
    EXPECT_TRUE(can_match(*radius, *pr));
    EXPECT_TRUE(match_pattern(graph, pattern));
    ExpectBound(pr, radius);
}

TEST_F(PatternFixture, BindEndTakesTheSecondEndWhenTheFirstIsBound)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(1, 0));
    auto* line = Vertex(graph, NewTestLine(0, 1, 0));
    auto* ab = Edge(graph, new gdistance(a, b, 1.0));
    auto* onLine = Edge(graph, new gincidence(a, line));
    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pb = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    Bind(pa, a);

    gob_list record;
    // The first end is of the same kind but taken.
    ASSERT_TRUE(bind_end(*ab, *pb, record));
    ExpectBound(pb, b);
    EXPECT_EQ(record.index_of(pb), 0);
    // Both ends taken now.
    EXPECT_FALSE(bind_end(*ab, *pl, record));
    // A line fits only the incidence edge's second end.
    ASSERT_TRUE(bind_end(*onLine, *pl, record));
    ExpectBound(pl, line);
}

TEST_F(PatternFixture, NextUnboundEdgePrefersMostBoundEndsThenListOrder)
{
    auto* a = Vertex(pattern, NewTestPoint(0, 0));
    auto* b = Vertex(pattern, NewTestPoint(0, 0));
    auto* c = Vertex(pattern, NewTestPoint(0, 0));
    auto* d = Vertex(pattern, NewTestPoint(0, 0));
    auto* cd = Edge(pattern, new gdistance(c, d, 1.0));
    auto* ac = Edge(pattern, new gdistance(a, c, 1.0));
    auto* bc = Edge(pattern, new gdistance(b, c, 1.0));
    auto* ab = Edge(pattern, new gdistance(a, b, 1.0));
    auto* graphPoint = Vertex(graph, NewTestPoint(0, 0));
    auto* graphOther = Vertex(graph, NewTestPoint(1, 0));
    auto* graphEdge = Edge(graph, new gdistance(graphPoint, graphOther, 1.0));

    EXPECT_EQ(next_unbound_edge(pattern), cd);
    a->match = graphPoint;
    EXPECT_EQ(next_unbound_edge(pattern), ac);
    b->match = graphOther;
    EXPECT_EQ(next_unbound_edge(pattern), ab);
    ab->match = graphEdge;
    EXPECT_EQ(next_unbound_edge(pattern), ac);
    (void)bc;
}

// A pattern path A-B-C with C on a line, A and B bound. From b two distance edges lead on,
// and only the second reaches a point on a line, so the search must step back.
TEST_F(PatternFixture, SearchStepsBackFromADeadEndAndUndoesIt)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(1, 0));
    auto* lonely = Vertex(graph, NewTestPoint(1, 1));
    auto* c = Vertex(graph, NewTestPoint(2, 0));
    auto* line = Vertex(graph, NewTestLine(0, 1, 0));
    auto* ab = Edge(graph, new gdistance(a, b, 1.0));
    // An incidence list puts a new edge before older ones of its category: b's list starts
    // with the edge to the lonely point.
    auto* bc = Edge(graph, new gdistance(b, c, 1.0));
    auto* toLonely = Edge(graph, new gdistance(b, lonely, 1.0));
    auto* cOnLine = Edge(graph, new gincidence(c, line));

    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pb = Vertex(pattern, NewTestPoint(0, 0));
    auto* pc = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    auto* key = Edge(pattern, new gdistance(pa, pb, 1.0));
    auto* pbc = Edge(pattern, new gdistance(pb, pc, 1.0));
    auto* pcOnLine = Edge(pattern, new gincidence(pc, pl));
    Bind(key, ab);
    Bind(pa, a);
    Bind(pb, b);
    ASSERT_EQ(b->incidence()->first_raw(), toLonely);

    ASSERT_TRUE(match_pattern(graph, pattern));
    ExpectBound(pbc, bc);
    ExpectBound(pc, c);
    ExpectBound(pcOnLine, cOnLine);
    ExpectBound(pl, line);
    EXPECT_EQ(toLonely->match, nullptr);
    EXPECT_EQ(lonely->match, nullptr);
}

TEST_F(PatternFixture, FailedMatchLeavesOnlyTheStartingBindings)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(1, 0));
    auto* c = Vertex(graph, NewTestPoint(2, 0));
    auto* ab = Edge(graph, new gdistance(a, b, 1.0));
    Edge(graph, new gdistance(b, c, 1.0));

    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pb = Vertex(pattern, NewTestPoint(0, 0));
    auto* pc = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    auto* key = Edge(pattern, new gdistance(pa, pb, 1.0));
    Edge(pattern, new gdistance(pb, pc, 1.0));
    // No line in the graph: the last edge never binds.
    Edge(pattern, new gincidence(pc, pl));
    Bind(key, ab);
    Bind(pa, a);
    Bind(pb, b);

    EXPECT_FALSE(match_pattern(graph, pattern));
    EXPECT_EQ(BoundCount(graph), 3);
    EXPECT_EQ(BoundCount(pattern), 3);
    ExpectBound(key, ab);
    ExpectBound(pa, a);
    ExpectBound(pb, b);
}

TEST_F(PatternFixture, EdgeWithNoBoundEndIsSoughtInTheWholeGraph)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* b = Vertex(graph, NewTestPoint(1, 0));
    auto* distant = Vertex(graph, NewTestPoint(5, 5));
    auto* line = Vertex(graph, NewTestLine(1, 0, -5));
    auto* ab = Edge(graph, new gdistance(a, b, 1.0));
    auto* distantOnLine = Edge(graph, new gincidence(distant, line));

    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pb = Vertex(pattern, NewTestPoint(0, 0));
    auto* pp = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    auto* key = Edge(pattern, new gdistance(pa, pb, 1.0));
    auto* apart = Edge(pattern, new gincidence(pp, pl));
    Bind(key, ab);
    Bind(pa, a);
    Bind(pb, b);

    ASSERT_TRUE(match_pattern(graph, pattern));
    ExpectBound(apart, distantOnLine);
    ExpectBound(pp, distant);
    ExpectBound(pl, line);
}

TEST_F(PatternFixture, KnownPatternEdgeIsNeverBound)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* line = Vertex(graph, NewTestLine(0, 1, 0));
    Edge(graph, new gincidence(a, line));
    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    auto* onLine = Edge(pattern, new gincidence(pa, pl));
    onLine->set_plan_flag(plan_flag::Known, true);

    EXPECT_FALSE(match_pattern(graph, pattern));
    EXPECT_EQ(BoundCount(graph), 0);
    EXPECT_EQ(BoundCount(pattern), 0);
}

// Two pattern edges of one kind between the same pair need two graph edges: the one graph
// edge must not be bound to both, which would overwrite its first binding.
TEST_F(PatternFixture, OneGraphEdgeIsNotBoundToTwoPatternEdges)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* line = Vertex(graph, NewTestLine(0, 1, 0));
    auto* first = Edge(graph, new gincidence(a, line));
    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    auto* p1 = Edge(pattern, new gincidence(pa, pl));
    auto* p2 = Edge(pattern, new gincidence(pa, pl));
    Bind(pa, a);
    Bind(pl, line);

    EXPECT_FALSE(match_pattern(graph, pattern));
    EXPECT_EQ(BoundCount(graph), 2);

    auto* second = Edge(graph, new gincidence(a, line));
    ASSERT_TRUE(match_pattern(graph, pattern));
    EXPECT_EQ(first->match->match, first);
    EXPECT_EQ(second->match->match, second);
    EXPECT_NE(first->match, second->match);
    EXPECT_TRUE(p1->match == first || p1->match == second);
    EXPECT_TRUE(p2->match == first || p2->match == second);
}

// A deleted edge stays in the incidence lists until a purge; binding it would let a rule
// rebuild a constraint that was removed.
TEST_F(PatternFixture, DeletedGraphEdgeIsNotBound)
{
    auto* a = Vertex(graph, NewTestPoint(0, 0));
    auto* line = Vertex(graph, NewTestLine(0, 1, 0));
    auto* onLine = Edge(graph, new gincidence(a, line));
    onLine->set_state(object_state::Deleted);
    auto* pa = Vertex(pattern, NewTestPoint(0, 0));
    auto* pl = Vertex(pattern, NewTestLine(0, 1, 0));
    Edge(pattern, new gincidence(pa, pl));
    Bind(pa, a);

    EXPECT_FALSE(match_pattern(graph, pattern));
    EXPECT_EQ(BoundCount(graph), 1);

    onLine->set_state(object_state::Present);
    ASSERT_TRUE(match_pattern(graph, pattern));
    ExpectBound(pl, line);
}

} // namespace

}  // namespace file_EdgePatternsTest
