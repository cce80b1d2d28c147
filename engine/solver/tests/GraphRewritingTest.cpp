#include "engine/testing/StepRecordingFactory.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphRewriting.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace file_GraphRewritingTest {

namespace {

// The smallest rule: the pattern is its removed edge, a distance between two points, with
// no distinct pair. It records the host object bound to its first point at each condition
// test (one per orientation that matched), may insist on one, and builds what it is given.
class LengthRule : public edge_replacement_rule
{
public:
    LengthRule()
    {
        first = add_pattern(new gpoint());
        auto* second = add_pattern(new gpoint());
        set_removed_edge(add_pattern(new gdistance(first, second, 0.0)));
    }

    bool conditions_hold() override
    {
        orientations.push_back(first->match);
        return !wanted_first || first->match == wanted_first;
    }

    bool make_replacement() override
    {
        set_replacement_edge(build ? build() : nullptr);
        return true;
    }

    gpoint* first;
    gobject* wanted_first = nullptr;
    std::vector<gobject*> orientations;
    std::function<edge*()> build;
};

class GraphRewritingTest : public RecordingEngineTest<>
{
protected:
    gpoint* Fixed(double x, double y)
    {
        gpoint* p = Add(new gpoint(s_point(x, y)));
        p->anchor_flags = anchor_flag::Fixed;
        return p;
    }
    // Three more distances to fixed points: with three open distances a point is never
    // buildable, anchored or not.
    void Crowd(gpoint* p)
    {
        for (int k = 0; k < 3; ++k)
            Add(new gdistance(p, Fixed(10 + k, 10), 1.0));
    }
    // Objects with a pattern link. A link must not outlive its attempt: the host object it
    // names may be gone by the next one.
    static int Links(const gob_list& list)
    {
        int count = 0;
        gob_list_iterator walk(list);
        while (gobject* object = walk.next_raw())
            count += object->match != nullptr;
        return count;
    }
    std::vector<int> Counts()
    {
        std::vector<int> counts;
        gob_list_iterator walk(engine.objects);
        while (gobject* object = walk.next())
            counts.push_back(object->constraint_count);
        return counts;
    }
};

TEST_F(GraphRewritingTest, NeitherEndBuildableLeavesTheGraphAsItWasAfterBothOrientations)
{
    gpoint* a = Add(new gpoint(s_point(0, 0)));
    gpoint* b = FreePoint(3, 0);
    auto* ab = Add(new gdistance(a, b, 3.0));
    Crowd(a);
    Crowd(b);
    engine.reset_planning(true);
    const std::vector<int> counts = Counts();
    const int objects = engine.objects.Count();

    LengthRule rule;
    EXPECT_FALSE(rule.try_replace(engine, ab));
    EXPECT_EQ(rule.orientations, (std::vector<gobject*>{a, b}));
    EXPECT_FALSE(ab->is_known());
    EXPECT_EQ(Counts(), counts);
    EXPECT_EQ(engine.objects.Count(), objects);
    // a's anchor was released for the test and is back.
    EXPECT_EQ(a->anchor_flags & anchor_flag::Anchored, anchor_flag::Anchored);
    EXPECT_EQ(b->anchor_flags, 0);
    EXPECT_EQ(Links(engine.objects), 0);
    EXPECT_EQ(Links(rule.pattern.objects), 0);
}

// When no edge can be added after the host edge was consumed, the host edge must come
// back: otherwise its constraint silently leaves the plan. The match succeeds only the
// second way round, so the anchor released belongs to the host edge's second end.
TEST_F(GraphRewritingTest, MissingReplacementRestoresTheHostEdgeAndItsAnchor)
{
    struct Case
    {
        const char* name;
        bool duplicate;
    };
    for (const Case& t : {Case{"nothing built", false}, Case{"refused as a duplicate", true}})
    {
        SCOPED_TRACE(t.name);
        constraint_engine host;
        auto add = [&host](auto* object) {
            host.add(object);
            return object;
        };
        auto* a = add(new gpoint(s_point(0, 0)));
        a->anchor_flags = 0;
        auto* b = add(new gpoint(s_point(3, 0)));
        auto* c = add(new gpoint(s_point(3, 4)));
        c->anchor_flags = anchor_flag::Fixed;
        auto* ab = add(new gdistance(a, b, 3.0));
        add(new gdistance(b, c, 4.0));
        for (int k = 0; k < 3; ++k)
        {
            auto* far = add(new gpoint(s_point(10 + k, 10)));
            far->anchor_flags = anchor_flag::Fixed;
            add(new gdistance(a, far, 1.0));
        }
        host.reset_planning(true);
        const int aCount = a->constraint_count;
        const int bCount = b->constraint_count;
        const int objects = host.objects.Count();

        LengthRule rule;
        rule.wanted_first = b;
        if (t.duplicate)
            rule.build = [b, c] { return new gdistance(b, c, 1.0); };
        EXPECT_FALSE(rule.try_replace(host, ab));
        EXPECT_EQ(rule.orientations, (std::vector<gobject*>{a, b}));
        EXPECT_FALSE(ab->is_known());
        EXPECT_EQ(host.objects.Count(), objects);
        EXPECT_EQ(a->constraint_count, aCount);
        EXPECT_EQ(b->constraint_count, bCount);
        EXPECT_EQ(a->anchor_flags, 0);
        EXPECT_NE(b->anchor_flags & anchor_flag::Anchored, 0);
        EXPECT_FALSE(rule.released_anchor_first);
        EXPECT_FALSE(rule.released_anchor_second);
    }
}

TEST_F(GraphRewritingTest, RadiusRuleConsumesTheDistanceAndAddsATemporaryRadius)
{
    gpoint* o = Add(new gpoint(s_point(0, 0)));
    gpoint* r = Add(new gpoint(s_point(2, 0)));
    auto* c = Add(new gcircle(o, r));
    gpoint* p = Add(new gpoint(s_point(0, 2)));
    Add(new gincidence(p, c));
    auto* op = Add(new gdistance(o, p, 2.0));
    engine.reset_planning(true);
    const int oCount = o->constraint_count;
    const int pCount = p->constraint_count;
    const int cCount = c->constraint_count;

    replace_dist_between_center_and_circumference_point rule;
    ASSERT_TRUE(rule.try_replace(engine, op));
    auto* radius = static_cast<edge*>(rule.replacement_edge.Get());
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->type_code(), graph_type::gradius);
    EXPECT_EQ(radius->first_end, c);
    EXPECT_EQ(radius->value(), KRReal(2.0));
    EXPECT_EQ(radius->temporary, 1);
    EXPECT_GE(engine.objects.index_of(radius), 0);
    EXPECT_TRUE(op->is_known());
    EXPECT_EQ(c->constraint_count, cCount + 1);
    EXPECT_EQ(Links(engine.objects), 0);
    EXPECT_EQ(Links(rule.pattern.objects), 0);
    // Both ends are tested, and each can now be built once its anchor is released: P on
    // the circle, O as its centre. Both releases stay.
    EXPECT_TRUE(rule.released_anchor_first);
    EXPECT_TRUE(rule.released_anchor_second);
    for (const auto& [end, count] : {std::pair<gpoint*, int>{o, oCount}, {p, pCount}})
    {
        EXPECT_EQ(end->anchor_flags & anchor_flag::Anchored, 0);
        EXPECT_EQ(end->constraint_count, count - 1 - anchor_flag::PinnedDof);
    }

    engine.reset_planning(true);
    EXPECT_LT(engine.objects.index_of(radius), 0);
    EXPECT_FALSE(op->is_known());
    EXPECT_EQ(c->constraint_count, cCount);
}

TEST_F(GraphRewritingTest, NgonSideCopiesKeepTheirIndicesAndSurviveDeletionOfTheirEnds)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* corner = FreePoint(1, 0);
    auto* ngon = Add(new gngon(centre, corner, 5));
    auto* line = Add(new gline(s_line(0, 1, 0)));
    auto* side = Add(new gngon_side(line, ngon, 3, 4));
    EXPECT_EQ(side->type_code(), graph_type::gngon_side);
    EXPECT_EQ(side->ce_type(), 40);
    EXPECT_EQ(side->dof(), 2);

    auto* otherLine = Add(new gline(s_line(1, 0, 0)));
    kept.emplace_back(side->make_copy(otherLine, ngon));
    auto* copy = dynamic_cast<gngon_side*>(kept.back().Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->first_end, otherLine);
    EXPECT_EQ(copy->second_end, ngon);
    EXPECT_EQ(copy->first_index, 3);
    EXPECT_EQ(copy->second_index, 4);

    side->mark_pending();
    EXPECT_FALSE(side->is_marked());
}

} // namespace

}  // namespace file_GraphRewritingTest
